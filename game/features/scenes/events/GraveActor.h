#pragma once
// The grave of the "GraveResurrection" event: a body outside every team that offers its raise
// button while a hero stands at it, fills its progress ring when pressed, and after the ally it
// raised dies stands again where the ally fell, until it has been used up. PlayerGrave is the
// marker a dead actor leaves, gone when the player is revived from the defeat screen.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/Actor.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Contact2D.h"

namespace Host::UI {
class Button;
class Image;
class Text;
}  // namespace Host::UI
namespace Framework::Character {
class PlayerActor;
}

namespace Framework::Stages {

class GraveActor : public Character::Actor, public Host::Physics::ITriggerListener2D {
public:
    static constexpr int kPlayerLayer = 8;
    static constexpr float kZoomInSeconds = 0.6f, kZoomOutSeconds = 0.2f;

    // Set in the template.
    Host::Handle<Host::GameObject> interactCanvas;
    Host::Handle<Host::UI::Button> interactBtn;
    Host::Handle<Host::UI::Image> cooldownImg;
    float cooldownTimer = 2.f;
    Host::Handle<Host::UI::Text> playerName;
    int maxReviveCount = 2;
    Host::Handle<Host::Transform> zoomTransform;
    Host::Handle<Host::Transform> zoomInTrans;
    Host::Handle<Host::Transform> zoomOutTrans;

    bool Interacted() const { return _interacted.get(); }
    bool CompleteAnimProgress() const { return _completeAnimProgress.get(); }
    int DeadCount() const { return _deadCount.get(); }
    Character::Actor* AttachedActor() const { return _attachedActor.get(); }
    const std::vector<Host::Handle<Character::PlayerActor>>& Players() const { return _players; }

    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    void ResetAnim();
    // Remembers the raised ally and, once per grave, listens for the end of its deaths.
    void AttachToActor(Character::Actor& actor);
    void ZoomInButton();
    void ZoomOutButton();
    // Past maxReviveCount deaths the grave stays but can no longer be used.
    void IncreaseDeadCount();
    void DoProgressAnimation();
    // The raise button's step: with a hero in range, announces "InteractGrave" and fills the ring.
    void Interact();

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;

    static void DeclareFields(Host::TypeBuilder<GraveActor>& builder);

private:
    Character::PlayerActor* PlayerOf(const Host::Physics::Contact2D& contact) const;
    void ZoomButtonTo(const Host::Transform* placement, float seconds);
    void SetButtonInteractable(bool interactable);
    void OnEndDieAnimation(int instanceId);

    Host::RuntimeOnly<bool> _interacted;
    Host::RuntimeOnly<bool> _completeAnimProgress;
    Host::RuntimeOnly<int> _deadCount;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _attachedActor;
    Host::RuntimeOnly<int, -1> _attachedId;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::PlayerActor>>> _players;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _endDieListener;
};

// Placed under an actor: it remembers the actor above it and goes back to the pool when the player
// is revived from the defeat screen ("resurrectAd").
class PlayerGrave : public Host::Behaviour {
public:
    Character::Actor* Owner() const { return _owner.get(); }

protected:
    void Awake() override;

private:
    void OnResurrect(float hpPercentage);

    Host::RuntimeOnly<Host::Handle<Character::Actor>> _owner;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _resurrectListener;
};

}  // namespace Framework::Stages
