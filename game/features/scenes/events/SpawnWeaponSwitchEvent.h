#pragma once
// The "WeaponSwitch" event: a Warrior finds a second weapon lying at (4, 0.3). At set-up the event
// picks another weapon type, prepares a whole second hero with that weapon's mastery, skills and
// look and hides it; picking the drop up gives the pad a switch button that swaps the visible hero
// for the hidden one in place (position, motion, facing, health, stats, pet, camera and action).
// Before the tutorial stage is done, the spawner waits for an in-stage tutorial on the button.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/core/Hook.h"
#include "game/core/engines/CountedLock.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "game/features/scenes/events/StageEvents.h"
#include "host/core/Component.h"
#include "host/core/TypeLookup.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/physics/Contact2D.h"
#include "host/ui/Renderer.h"

namespace Framework::AI {
class BaseMonsterSpawner;
}
namespace Framework::Character {
class PlayerActor;
}
namespace Framework::Controls {
class ControlViewPresenter;
}
namespace Framework::Items {
class ItemFactory;
}
namespace Framework::Monsters {
class AIBehaviorDatabase;
}
namespace Framework::Progression {
class WeaponMasteryDatabase;
class WeaponMasteryRuntime;
}  // namespace Framework::Progression
namespace Framework::Save {
struct TutorialSave;
}
namespace Tallowpine::SceneManagement {
class AssetPreloader;
}

namespace Framework::Stages {

class GameplayScene;
class WeaponSwitchTutorial;

// The weapon lying in the map: a hero walking into it picks it up.
class WeaponSwitchDropObject : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Host::Handle<Host::SpriteRenderer> itemIcon;
    int detectLayer = 1 << 8;  // a layer mask: the heroes' layer
    Host::RuntimeOnly<std::function<void()>> OnHit;

    // Broadcasts "pickupNewWeaponTut" with the drop, raises OnHit, goes back to its pool.
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void PickUp();
    static void DeclareFields(Host::TypeBuilder<WeaponSwitchDropObject>& builder);
};

// What the scene hands its weapon-switch creator; the hooks stand for the hub's services.
struct WeaponSwitchSources {
    GameplayScene* scene = nullptr;
    const Progression::WeaponMasteryDatabase* masteryDatabase = nullptr;
    AI::BaseMonsterSpawner* spawner = nullptr;
    Controls::ControlViewPresenter* controlPad = nullptr;
    // Where the pad is found when none was given: a scene builds its screens after its events.
    OptionalHook<Controls::ControlViewPresenter*()> findControlPad{
        "findControlPad", [] { return static_cast<Controls::ControlViewPresenter*>(nullptr); }};
    Items::ItemFactory* itemFactory = nullptr;
    Save::TutorialSave* tutorialSave = nullptr;
    const Monsters::AIBehaviorDatabase* aiBehaviorDatabase = nullptr;
    bool canAutoPlay = false;  // the VIP level's auto-fight
    // The scene's preloader as it is when asked (the scene manager makes one per scene load); the
    // second hero's auto-fight trees go through it. The tutorial's lesson has none.
    OptionalHook<Tallowpine::SceneManagement::AssetPreloader*()> preloader{
        "preloader", [] { return static_cast<Tallowpine::SceneManagement::AssetPreloader*>(nullptr); }};
    // The profile's current equipment (the local battle data's list at creation).
    std::vector<Items::ItemPtr> currentEquipment;
    // The icon database's item icon by name, as a sprite key; empty when there is none.
    Hook<std::string(const std::string& iconName)> itemIcon{"itemIcon"};
    // The local player's battle data built for a mastery.
    Hook<Host::Task<PlayerGameplayData>(std::shared_ptr<Progression::WeaponMasteryRuntime>)>
        createLocalPlayerData{"createLocalPlayerData"};
    // Loads what the scene was asked for since it entered (none: the requests load at once).
    Hook<Host::Task<void>()> loadNewRequestedAssets{"loadNewRequestedAssets"};
};

class SpawnWeaponSwitchEvent : public BaseStageEvent, public std::enable_shared_from_this<SpawnWeaponSwitchEvent> {
public:
    static constexpr float kDropX = 4.f, kDropY = 0.3f;
    static constexpr float kFallingPush = 5.f;

    SpawnWeaponSwitchEvent(WeaponSwitchSources sources, std::shared_ptr<Progression::WeaponMasteryRuntime> secondaryMastery);
    ~SpawnWeaponSwitchEvent() override;

    // Listens to "pickupNewWeaponTut" and "inputSwitchWeapon", lays the drop, prepares the hero.
    void Build(Host::GameObject* dropTemplate, std::string icon);

    void StartStage() override;
    void Execute(int waveId, int turnId) override;

    Character::PlayerActor* PrimaryActor() const;
    Character::PlayerActor* SecondaryActor() const;
    bool IsUsingAlterWeapon() const { return _isUsingAlterWeapon; }
    WeaponSwitchDropObject* Drop() const { return _drop.get(); }
    const std::shared_ptr<Progression::WeaponMasteryRuntime>& SecondaryMastery() const { return _secondarySkillMastery; }

    // Swaps the visible hero; a press before the second hero exists is ignored.
    void ToggleWeapon();
    // Moves control, placement, motion, pet, camera, stats, health and action from one hero to the
    // other. An invincible source makes the dest invincible through a hold of `invincibility`'s,
    // which first gives back the one it put on the source at the switch before.
    static void SyncPlayerState(GameplayScene* scene, Character::PlayerActor& source, Character::PlayerActor& dest,
                                Character::LockHolds* invincibility = nullptr);

private:
    Host::Task<void> PreloadResources();
    Host::Task<Character::PlayerActor*> CreateCopyPlayerActor(std::shared_ptr<Progression::WeaponMasteryRuntime> mastery);
    Host::Task<void> LoadNewWeaponResources(const std::string& playerId, const PlayerGameplayData& data);
    void OnPickupWeaponSwitch(WeaponSwitchDropObject* drop);
    void OnPlayerPickupWeapon();
    void EndTutorial();
    Character::PlayerActor* LocalPlayer() const;
    Controls::ControlViewPresenter* ControlPad() const;
    void ShowButtonIcon(const Progression::WeaponMasteryRuntime* mastery) const;
    void ShowSwitchButton();

    WeaponSwitchSources _sources;
    std::shared_ptr<Progression::WeaponMasteryRuntime> _secondarySkillMastery;
    Host::Handle<Character::PlayerActor> _primaryActor, _secondaryActor;
    Host::LifeHandle<WeaponSwitchDropObject> _drop;
    bool _isUsingAlterWeapon = false;
    bool _pickedUp = false;
    std::int64_t _lastToggleFrame = -1;
    Character::LockHolds _carriedInvincibility;
    Tallowpine::EventSystem::Subscription _pickupListener, _switchListener;
    Host::RoutineHandle _preload, _resume;
};

class SpawnWeaponSwitchCreator : public IEventCreator {
public:
    explicit SpawnWeaponSwitchCreator(WeaponSwitchSources sources) : _sources(std::move(sources)) {}
    const std::string& Id() const override;
    std::shared_ptr<IStageEvent> Create(const std::vector<std::string>& parameters) override;

private:
    WeaponSwitchSources _sources;
};

}  // namespace Framework::Stages
