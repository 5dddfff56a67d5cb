#pragma once
// The treasure chest of the monster-chest event: a body outside every team that shows its
// interaction button while a hero stands at it, glows in its rarity's colour, wears the skin of
// its chest row, and tells its event when the opening animation reaches "open".

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/util/MulticastEvent.h"
#include "game/battle/actors/Actor.h"
#include "game/data/tables/GameEnums.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Host::UI {
class Button;
}

namespace Framework::Stages {

struct ChestSkinData {
    Host::Color chestColor = Host::Color::white();
    std::string skinName;
};

class ChestActor : public Character::Actor,
                   public Host::Physics::ITriggerListener2D,
                   public Host::Skeleton::ISkeletonListener {
public:
    static constexpr int kPlayerLayer = 8;
    static constexpr float kGlowSizeMultiplier = 7.5f;

    // Set in the template.
    Host::Handle<Host::GameObject> interactCanvas;
    Host::Handle<Host::UI::Button> interactButton;
    Host::Handle<Host::GameObject> glowEffect;
    Host::Handle<Host::Skeleton::SkeletonAnimation> skeletonAnimation;
    std::vector<ChestSkinData> ChestSkins;
    // What the glow particle is started with (the rarity's colour, the row's skin colour).
    float glowStartSizeMultiplier = 1.f;
    Host::Color glowStartColor = Host::Color::white();
    Host::Color glowParticleColor = Host::Color::white();

    Data::ItemRarity ChestRarity() const { return _chestRarity; }
    // Normal hides the glow; a higher rarity shows it at 7.5 times in the database's rarity colour.
    void SetChestRarity(Data::ItemRarity rarity);
    int WaveId = 0;
    bool Interacted() const { return _interacted.get(); }

    // Raised when "open-2" reaches its "open" event.
    Host::RuntimeOnly<Host::MulticastEvent<>> OnOpening;

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    // Skin and glow-particle colour of that skin index; an index out of range changes nothing.
    void SetupChestSkin(int id);
    void RunSpawnMonsterAnimation();
    // "open-2" once, then "idle-2" looping 2.8 s later.
    void RunOpenAnimation();
    void DisableInteract();
    // The button's step: once, broadcasting "openChest" with the chest.
    void Interact();

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override { ShowCanvasFor(contact, true); }
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override { ShowCanvasFor(contact, false); }
    void OnAnimationEvent(Host::Skeleton::SkeletonAnimation& skeleton, Host::Skeleton::TrackEntry& entry,
                          const Host::Skeleton::Event& e) override;

    static void DeclareFields(Host::TypeBuilder<ChestActor>& builder);

protected:
    void Awake() override;

private:
    void ShowCanvasFor(const Host::Physics::Contact2D& contact, bool show);
    void SetCanvasShown(bool shown);
    void OnEndGame();

    Data::ItemRarity _chestRarity = Data::ItemRarity::Normal;
    Host::RuntimeOnly<bool> _interacted;
    Host::RuntimeOnly<bool> _hasOpenEvent;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _endGameListener;
    Host::RuntimeOnly<Host::RoutineHandle> _idleCall;
};

}  // namespace Framework::Stages
