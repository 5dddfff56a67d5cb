/*
 * Runs a grave that heroes can use while they stand at it. The trigger handlers keep the list of
 * heroes nearby and move the button in and out; Interact broadcasts the grave with those heroes
 * and then fills the ring over the cooldown. AttachToActor ties the grave to an ally, whose death
 * moves the grave there, resets it and counts towards maxReviveCount. The _interacted flag is the
 * shared gate: while it is set, the trigger handlers ignore everyone. PlayerGrave is a separate
 * marker that goes back to the pool on "resurrectAd".
 */
#include "game/features/scenes/events/GraveActor.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "host/core/Serialization.h"
#include "host/core/TypeRegistry.h"
#include "host/tween/Tween.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Screen.h"
#include "host/ui/Selectable.h"
#include "host/ui/Text.h"

namespace Framework::Stages {

using Tallowpine::EventSystem::Messenger;
using Tallowpine::EventSystem::Subscription;

void GraveActor::InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) {
    Actor::InitializeActor(std::move(teamModel));
    // Puts the flags, the ring and the button back to their starting state, in case the grave was
    // used before.
    ResetAnim();
    // The camera is a scene object, so the canvas is given the current main camera each time the
    // grave is initialised.
    if (Host::GameObject* canvasObject = interactCanvas.get())
        if (auto* canvas = canvasObject->GetComponent<Host::UI::Canvas>()) canvas->worldCamera = Host::Handle<Host::Camera>(Host::Camera::main());
    if (Host::UI::Button* button = interactBtn.get()) {
        // Removing the old handlers keeps a grave initialised twice from running Interact twice
        // for one press.
        button->onClick.RemoveAllListeners();
        KeepListener(button->onClick.AddListener([this] { Interact(); }));
    }
}

void GraveActor::ResetAnim() {
    _interacted = false;
    _completeAnimProgress = false;
    if (Host::UI::Image* ring = cooldownImg.get()) ring->SetFillAmount(0.f);
    ZoomOutButton();
}

// Moves and scales the button to match a placement object, so the two end states are set by
// transforms and not by numbers in code. Without a button or a placement nothing changes.
void GraveActor::ZoomButtonTo(const Host::Transform* placement, float seconds) {
    Host::Transform* button = zoomTransform.get();
    if (!button || !placement) return;
    // Tweens still running on the button are stopped first. A hero who steps in and straight out
    // again would otherwise have two moves pulling it in opposite directions.
    Host::Tweens::KillTarget(*button);
    Host::Tweens::Move(*button, placement->position(), seconds);
    Host::Tweens::Scale(*button, placement->localScale(), seconds);
}

void GraveActor::ZoomInButton() { ZoomButtonTo(zoomInTrans.get(), kZoomInSeconds); }
void GraveActor::ZoomOutButton() { ZoomButtonTo(zoomOutTrans.get(), kZoomOutSeconds); }

void GraveActor::SetButtonInteractable(bool interactable) {
    if (Host::UI::Button* button = interactBtn.get()) button->SetInteractable(interactable);
}

// Gives null for a used grave, a body on another layer, or a body with no PlayerActor on it or
// above it.
Character::PlayerActor* GraveActor::PlayerOf(const Host::Physics::Contact2D& contact) const {
    if (_interacted.get() || contact.otherLayer != kPlayerLayer) return nullptr;
    Host::GameObject* other = contact.otherGameObject.get();
    return other ? other->GetComponentInParent<Character::PlayerActor>() : nullptr;
}

void GraveActor::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (_interacted.get() || contact.otherLayer != kPlayerLayer) return;
    // Each entry adds one handle and each exit removes one matching handle, so the list follows
    // the trigger events.
    if (Character::PlayerActor* player = PlayerOf(contact)) _players.emplace_back(*player);
    ZoomInButton();
    SetButtonInteractable(true);
}

void GraveActor::OnTriggerExit2D(const Host::Physics::Contact2D& contact) {
    if (_interacted.get() || contact.otherLayer != kPlayerLayer) return;
    if (Character::PlayerActor* player = PlayerOf(contact)) {
        const auto found = std::find(_players.begin(), _players.end(), Host::Handle<Character::PlayerActor>(*player));
        if (found != _players.end()) _players.erase(found);
    }
    ZoomOutButton();
    SetButtonInteractable(false);
}

void GraveActor::Interact() {
    // A press with nobody listed is ignored and does not use up the grave.
    if (_players.empty()) return;
    // Set before the broadcast so that a listener can clear it again through ResetAnim. Setting it
    // afterwards would overwrite that answer, and the test below would always pass.
    _interacted = true;
    // Listeners get this separate list, so a change to _players during the broadcast does not
    // disturb what they are reading.
    std::vector<Character::PlayerActor*> near;
    near.reserve(_players.size());
    for (const auto& player : _players) near.push_back(player.get());
    Messenger::Broadcast<GraveActor*, const std::vector<Character::PlayerActor*>&>("InteractGrave", this, near);
    if (_interacted.get()) DoProgressAnimation();  // a grave its event gave back stays empty
}

void GraveActor::DoProgressAnimation() {
    Host::UI::Image* ring = cooldownImg.get();
    if (!ring) {
        // With no ring to fill there is nothing to wait for, so the progress counts as complete at
        // once.
        _completeAnimProgress = true;
        return;
    }
    // The tween can outlast both the grave and the image, so its callbacks hold handles and check
    // them before use.
    Host::Handle<GraveActor> self(this);
    Host::Handle<Host::UI::Image> image(*ring);
    Host::Tweens::To(ring->fillAmount(), 1.f, cooldownTimer,
                     [image](float fill) {
                         if (Host::UI::Image* target = image.get()) target->SetFillAmount(fill);
                     })
        .SetEase(Host::EaseType::Linear)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (GraveActor* grave = self.get()) grave->_completeAnimProgress = true;
        });
}

void GraveActor::AttachToActor(Character::Actor& actor) {
    _attachedActor = Host::Handle<Character::Actor>(actor);
    // The id is stored beside the handle because the death event carries only an id, and it can
    // still be compared once the actor is gone. Attaching to another actor replaces both, and the
    // existing listener then follows the new one.
    _attachedId = actor.gameObject().GetInstanceID();
    // One listener per grave: each death of the ally counts once, however often it was raised.
    if (!_endDieListener.active())
        _endDieListener = Subscription(Character::Events::EndDieAnimation, Host::Callback<int>::Bind<&GraveActor::OnEndDieAnimation>(*this));
}

void GraveActor::OnEndDieAnimation(int instanceId) {
    // The event is raised with the id of whichever actor died, so other deaths are filtered out
    // here.
    if (instanceId != _attachedId.get()) return;
    if (Character::Actor* ally = _attachedActor.get()) transform().SetPosition(ally->CachedTransform().position());
    // The reset has to come before the count: it clears _interacted, and IncreaseDeadCount may set
    // it again to close the grave for good. In the other order a spent grave would open again.
    ResetAnim();
    IncreaseDeadCount();
    gameObject().SetActive(true);
}

void GraveActor::IncreaseDeadCount() {
    _deadCount = _deadCount.get() + 1;
    // With maxReviveCount at 2, deaths one and two leave the grave usable; the third makes the
    // count 3, so the grave is locked and its canvas hidden.
    if (_deadCount.get() <= maxReviveCount) return;
    _interacted = true;
    if (Host::GameObject* canvas = interactCanvas.get()) canvas->SetActive(false);
}

void GraveActor::DeclareFields(Host::TypeBuilder<GraveActor>& builder) {
    builder.Field("interactCanvas", &GraveActor::interactCanvas)
        .Field("interactBtn", &GraveActor::interactBtn)
        .Field("cooldownImg", &GraveActor::cooldownImg)
        .Field("cooldownTimer", &GraveActor::cooldownTimer)
        .Field("playerName", &GraveActor::playerName)
        .Field("maxReviveCount", &GraveActor::maxReviveCount)
        .Field("zoomTransform", &GraveActor::zoomTransform)
        .Field("zoomInTrans", &GraveActor::zoomInTrans)
        .Field("zoomOutTrans", &GraveActor::zoomOutTrans);
}

// ---- the marker under a dead actor

void PlayerGrave::Awake() {
    // The search starts at the parent, so the owner is an actor above the marker. A marker without
    // a parent has no owner.
    Host::Transform* parent = transform().parent();
    _owner = parent ? Host::Handle<Character::Actor>(parent->gameObject().GetComponentInParent<Character::Actor>()) : nullptr;
    _resurrectListener = Subscription("resurrectAd", Host::Callback<float>::Bind<&PlayerGrave::OnResurrect>(*this));
}

void PlayerGrave::OnResurrect(float) { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::GraveActor, Framework::Character::Actor);
HOST_REGISTER_TYPE(Framework::Stages::PlayerGrave, Host::Behaviour);
