#pragma once
// The common base of the hero's states: keeps the hero on the ground line (y = 0), sends it to
// death once its health is gone, turns "move" animation events into small shoves, switches the
// body between kinematic (on the ground) and dynamic (in the air), and offers one request per
// state the hero can go to. Requests only take effect at the machine's next step, and the last
// one made before it wins.

#include <string_view>

#include "framework/state_machine/State.h"
#include "game/core/engines/IInputHandler.h"
#include "host/math/Vector.h"

namespace Host::Skeleton {
struct Event;
class TrackEntry;
}  // namespace Host::Skeleton

namespace Framework::Character {

class Actor;

// Plays a named sound once at full volume; an empty name (no sound set for this hero) plays nothing.
void PlayStateSound(std::string_view sound);

class BaseCharacterState : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    // Each state keeps its own flag, refreshed only by its own step.
    bool IsOnGround() const { return _isOnGround; }
    // Writing true over false lands first (OnLanding sees the flag still false).
    void SetIsOnGround(bool onGround);

    // The ground snap and the death check; every character state runs this first.
    void Execute() override;
    // The step found the hero on the ground after it last found it in the air.
    virtual void OnLanding() {}

    // Stop, kinematic, gravity 1 / stop, dynamic, gravity 2.
    void ChangeToRigidBody();
    void ChangeToDynamicBody();
    void SetPositionOnGround();

    // Shoves the hero along its facing by the event's distance (animation units) over its frames;
    // returns the tween id. The second form ends at height `y`.
    int AnimateMovement(const Host::Skeleton::Event& e);
    int AnimateMovement(const Host::Skeleton::Event& e, float y);

    // Requests, usable as control callbacks.
    void ToIdleState();
    void ToMoveState();
    void ToQuickTurnState();
    void ToJumpState();
    void ToFallingState();
    void ToLandingToIdleState();
    void ToLandingToRunState();
    void ToHurtState();
    void ToDeathState();
    void ToBasicAttackState();
    void ToJumpAttackState();
    void ToLandingAttackState();
    void ToDashState();  // refused while the dash cools down
    void ToFirstSkillState();
    void ToSecondSkillState();
    void ToThirdSkillState();
    void ToFourthSkillState();
    // The run-out of a weapon move: to running while the stick is held, else to standing.
    void ToSheathWeaponState();

protected:
    // The hero this state drives (the machine); only called while it lives.
    Actor& Hero() const { return *Machine(); }
    IInputHandler& Input() const;
    bool IsUsingJoystick() const;
    Host::Vector3 JoystickDirection3() const;

    // The standard control set: Jump, Attack, HoldingAttack (when asked), Dash and the four skills.
    void SubscribeStandardControls(bool withHoldingAttack);
    void UnsubscribeStandardControls(bool withHoldingAttack);
    void SubscribeControl(ControlCode code, const ControlAction& action);
    void UnsubscribeControl(ControlCode code, const ControlAction& action);

    // The animation-event subscription of states that listen to them; dropped when the state dies.
    void SubscribeAnimationEvents();
    void UnsubscribeAnimationEvents();
    virtual void OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void OnDestroy() override;

    bool _isOnGround = false;

private:
    // A skill slot's request: nothing while its state cools down.
    template <class Marker> void ToSkillState(bool needsSkillState);
    bool _listensToAnimation = false;
};

}  // namespace Framework::Character
