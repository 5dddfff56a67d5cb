/*
 * Implements the per-frame logic of the utility states on top of the accessors AIState supplies
 * (Movement, Animation, SkillsOf, Self). One-off work sits in Enter, steering and the test for
 * being finished in Execute, and clean-up in Exit. A state that finishes by itself leaves through
 * BackToDefaultState or ChangeState; the others stay current until something else switches them.
 * Faint, win and fall change the actor itself through locks, collider or body type, and their Exit
 * hands that back, so Exit has to run for the actor to work normally again. Coming home and
 * looting also count a cooldown in Update.
 */
#include "game/battle/ai/UtilityStates.h"

#include "framework/tasks/TaskRunner.h"
#include "game/core/ISkillEngine.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/Transform.h"
#include "host/physics/Rigidbody2D.h"
#include "host/time/Time.h"

namespace Framework::AI {

using Character::Actor;
using Character::LockKind;

namespace {

// Compares squared lengths, which avoids a square root; a distance exactly on the limit counts as
// arrived.
bool ArrivedAt(Host::Vector3 from, Host::Vector3 to) { return (to - from).sqrMagnitude() <= Character::kArrivedSqrDistance; }

// Clears the flag once the timer reaches the length but leaves the timer as it is, so whoever sets
// the flag must also zero the timer. With a length of 3 and updates of 0.5 s, the flag drops on
// the sixth update; a length of 0 ends on the first.
void CountUtilityCooldown(Host::RuntimeOnly<bool>& on, Host::RuntimeOnly<float>& timer, float length) {
    if (!on) return;
    timer = timer + Host::Time::deltaTime();
    if (timer >= length) on = false;
}

}  // namespace

// ---- idle ----

void ActorIdleState::Enter() {
    // There is no Execute here, so the stop and the animation are requested once per entry.
    Movement().SetIsMoving(false);
    if (forceAnim) Animation().ForceChangeAnimation(_idleAnimation, true, false);
    else Animation().ChangeAnimation(_idleAnimation, true, false);
}

void ActorIdleState::DeclareFields(Host::TypeBuilder<ActorIdleState>& t) {
    t.Field("_idleAnimation", &ActorIdleState::_idleAnimation).Field("forceAnim", &ActorIdleState::forceAnim);
}

// ---- follow ----

void ActorFollowState::Enter() { _stop = false; }

// Alternates between running and waiting. With a radius of 2, a squared distance of 4 or less ends
// the run. Without a target nothing happens: neither animation nor timer advances.
void ActorFollowState::Execute() {
    const Host::Transform* target = Target.get();
    if (!target) return;
    const float d2 = (target->position() - Position()).sqrMagnitude();
    const float r2 = _radius * _radius;
    if (!_stop) {
        Animation().ChangeAnimation("run", true, false);
        Movement().MoveTo(target->position());
        if (d2 <= r2) _stop = true;
        return;
    }
    Animation().ChangeAnimation("idle", true, false);
    // The wait is counted even while the target is still inside the radius. A target that stays
    // near for over a second is therefore followed on the first frame it steps out, while one that
    // leaves after 0.3 s is followed only once the full second is up.
    _stopTimer = _stopTimer + Delta();
    if (_stopTimer >= 1.f && d2 > r2) {
        _stop = false;
        _stopTimer = 0.f;
    }
}

// Target is a plain handle, not a RuntimeOnly one, so it goes through the remap after the base
// class's own. Another plain handle added to a state needs the same treatment.
void ActorFollowState::RemapHandles(const Host::HandleRemap& remap) {
    AIState::RemapHandles(remap);
    remap.Remap(Target);
}

void ActorFollowState::DeclareFields(Host::TypeBuilder<ActorFollowState>& t) { t.Field("_radius", &ActorFollowState::_radius); }

// ---- move to target ----

void ActorMoveToTargetState::Enter() { Animation().EnsureSetAnimation(animationName, true, false); }

// Does not test for arrival: the target's current position is requested again each frame until
// another state takes over. A target that is gone leads to the idle state rather than the default
// one.
void ActorMoveToTargetState::Execute() {
    if (const Host::Transform* target = _target.get()) Movement().MoveTo(target->position());
    else Self().ChangeState<ActorIdleState>();
}

void ActorMoveToTargetState::Exit() { Movement().SetIsMoving(false); }

void ActorMoveToTargetState::RemapHandles(const Host::HandleRemap& remap) {
    AIState::RemapHandles(remap);
    remap.Remap(_target);
}

void ActorMoveToTargetState::DeclareFields(Host::TypeBuilder<ActorMoveToTargetState>& t) {
    t.Field("animationName", &ActorMoveToTargetState::animationName);
}

// ---- come home ----

void ActorComeHomeState::Enter() {
    // Ends running skills before the walk starts, so a cast does not carry on while the actor runs
    // home.
    SkillsOf().InterrupAllSkills();
    IsCoodowning = true;
    _cooldownTimer = 0.f;
}

// Measures against home's current position, so a home that moves is still reached. With the
// default radius of 3, the run ends at a squared distance of 9 or less. A home that no longer
// exists ends the state at once.
void ActorComeHomeState::Execute() {
    const Actor* home = _homeActor.get();
    if (!home) return BackToDefaultState();
    const Host::Vector3 homePosition = home->CachedTransform().position();
    Animation().ChangeAnimation("run", true, false);
    Movement().MoveTo(homePosition);
    if ((homePosition - Position()).sqrMagnitude() <= _interruptRadius * _interruptRadius) BackToDefaultState();
}

void ActorComeHomeState::Exit() {
    // Facing away from home: the guard turns back towards the fight.
    if (const Actor* home = _homeActor.get()) Movement().SyncGraphicRotation(Position() - home->CachedTransform().position());
}

void ActorComeHomeState::Update() { CountUtilityCooldown(IsCoodowning, _cooldownTimer, _cooldown); }

void ActorComeHomeState::RemapHandles(const Host::HandleRemap& remap) {
    AIState::RemapHandles(remap);
    remap.Remap(_homeActor);
}

void ActorComeHomeState::DeclareFields(Host::TypeBuilder<ActorComeHomeState>& t) {
    t.Field("_cooldown", &ActorComeHomeState::_cooldown).Field("_interruptRadius", &ActorComeHomeState::_interruptRadius);
}

// ---- loot ----

void ActorLootState::InitializeStateMachine() { _itemQueue.Clear(); }

// The priority is fixed here from where the actor stands now; walking on does not reorder the
// queue. An item added at distance 2 gets 4 and comes before one added at distance 3, which gets
// 9.
void ActorLootState::AddItem(Host::Transform& item) {
    _itemQueue.Push(Host::Handle<Host::Transform>(&item), (item.position() - Position()).sqrMagnitude());
}

// Handles that no longer resolve are dropped first, so the Pop below can be dereferenced. Only the
// position is kept, so an item that vanishes or moves after being chosen is still walked to at its
// old spot. An empty queue ends the state, also when called from Enter.
void ActorLootState::NextPoint() {
    while (!_itemQueue.Empty() && !_itemQueue.Top().get()) _itemQueue.Pop();
    if (_itemQueue.Empty()) return BackToDefaultState();
    _currentPoint = _itemQueue.Pop().get()->position();
}

void ActorLootState::Enter() { NextPoint(); }

void ActorLootState::Execute() {
    Animation().ChangeAnimation("run", true, false);
    Movement().MoveTo(_currentPoint);
    if (!ArrivedAt(Position(), _currentPoint)) return;
    Animation().ChangeAnimation("idle", true, false);
    NextPoint();
}

// Starts the cooldown on every way out, finished or interrupted. The queue is not cleared, so
// points not yet visited remain for the next entry.
void ActorLootState::Exit() {
    IsLooting = false;
    _isCooldowning = true;
    _timer = 0.f;
    Animation().ChangeAnimation("idle", true, false);
}

void ActorLootState::Update() { CountUtilityCooldown(_isCooldowning, _timer, _cooldown); }

void ActorLootState::DeclareFields(Host::TypeBuilder<ActorLootState>& t) { t.Field("_cooldown", &ActorLootState::_cooldown); }

// ---- one-shot animation ----

void ActorRunAnimationState::Enter() { _onEnter.Invoke(); }

void ActorRunAnimationState::Execute() {
    if (_complete) return;
    Character::IAnimationEngine& animation = Animation();
    animation.EnsureSetAnimation(_animation, false, false);
    // The name is checked before completion, so the end of some other animation is not taken for
    // the end of this one.
    if (!animation.IsPlaying(_animation) || !animation.IsCurrentAnimationComplete()) return;
    // Set before the switch because Exit clears it again for the next entry. When no next state is
    // found, the flag keeps Execute quiet and the state stays current.
    _complete = true;
    if (auto next = StateClassNamed(_nextState)) Self().ChangeState(*next);
}

void ActorRunAnimationState::Exit() {
    _onExit.Invoke();
    _complete = false;
}

void ActorRunAnimationState::DeclareFields(Host::TypeBuilder<ActorRunAnimationState>& t) {
    t.Field("_animation", &ActorRunAnimationState::_animation)
        .Field("_nextState", &ActorRunAnimationState::_nextState);
    Host::EventField(t, "_onEnter", &ActorRunAnimationState::_onEnter);
    Host::EventField(t, "_onExit", &ActorRunAnimationState::_onExit);
}

// ---- faint ----

void ActorFaintState::Enter() {
    _onEnter.Invoke();
    Actor& self = Self();
    // Without the option, any invincibility hold this state still has is given up, so only the
    // movement and skill locks below apply.
    if (_invincible) _holds.Take(self.Lock(LockKind::Invincible));
    else _holds.Release(self.Lock(LockKind::Invincible));
    _holds.Take(self.Lock(LockKind::Movement));
    Movement().SetIsMoving(false);
    _holds.Take(self.Lock(LockKind::Skill));
    SkillsOf().ResetAllSkills();
    // Revives the actor: the dead flag is cleared first, then health is filled to its maximum.
    // With the option off, both stay as they were.
    if (_resetHealth) {
        self.SetIsDead(false);
        self.Health().SetCurrentHealth(self.Health().MaxHealth());
    }
    if (Tallowpine::TaskManagement::TaskRunner* runner = _taskRunner.get()) runner->RunTask();
}

void ActorFaintState::Exit() {
    _onExit.Invoke();
    // Gives up every hold taken in Enter at once, whichever were taken; holds that others have on
    // the same locks are not touched.
    _holds.Release();
    if (Tallowpine::TaskManagement::TaskRunner* runner = _taskRunner.get()) runner->StopTask();
}

void ActorFaintState::RemapHandles(const Host::HandleRemap& remap) {
    AIState::RemapHandles(remap);
    remap.Remap(_taskRunner);
}

void ActorFaintState::DeclareFields(Host::TypeBuilder<ActorFaintState>& t) {
    t.Field("_invincible", &ActorFaintState::_invincible)
        .Field("_resetHealth", &ActorFaintState::_resetHealth)
        .Field("_taskRunner", &ActorFaintState::_taskRunner);
    Host::EventField(t, "_onEnter", &ActorFaintState::_onEnter);
    Host::EventField(t, "_onExit", &ActorFaintState::_onExit);
}

// ---- win ----

void ActorWinState::Enter() {
    Actor& self = Self();
    Movement().SetIsMoving(false);
    // The holds are taken before skills are interrupted and statuses cleared, so the locks are
    // already in force while that clean-up runs.
    self.HoldLocks(_holds, {LockKind::Movement, LockKind::Invincible, LockKind::Input, LockKind::Skill, LockKind::Status});
    // Puts the animation speed back to normal, so an earlier slowdown or speed-up does not carry
    // into the win animation.
    Animation().SetTimeScale(1.f);
    self.SetActiveCollider(false);
    SkillsOf().InterrupAllSkills();
    self.StatusEngine().ClearAllStatus(false);
}

void ActorWinState::Execute() { Animation().EnsureSetAnimation(_animation, true, false); }

void ActorWinState::Exit() {
    // Switches the collider on whatever its state was before Enter.
    Self().SetActiveCollider(true);
    _holds.Release();
}

void ActorWinState::DeclareFields(Host::TypeBuilder<ActorWinState>& t) { t.Field("_animation", &ActorWinState::_animation); }

// ---- fall ----

void ActorFallState::Enter() {
    Animation().ChangeAnimation(_animation, false, false);
    // A dynamic body is moved by gravity, which is what brings the actor down; Exit must make it
    // kinematic again.
    if (Host::Physics::Rigidbody2D* body = Self().Rigidbody()) body->SetBodyType(Host::Physics::RigidbodyType2D::Dynamic);
}

void ActorFallState::Execute() {
    // Still coming down: the body falls under gravity until it reaches the bound's floor.
    if (Self().Rigidbody() && Position().y > Movement().MovementBound().YLow + 1e-3f) return;
    // The body can pass the floor between two frames, so the position is brought back into the
    // bound before leaving.
    Movement().Teleport(Movement().Bound(Position()));
    BackToDefaultState();
}

void ActorFallState::Exit() {
    if (Host::Physics::Rigidbody2D* body = Self().Rigidbody()) {
        body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        // A kinematic body still moves by its velocity, so the remaining fall speed has to be
        // zeroed or the actor would keep sinking.
        body->SetVelocity({0.f, 0.f});
    }
}

void ActorFallState::DeclareFields(Host::TypeBuilder<ActorFallState>& t) { t.Field("_animation", &ActorFallState::_animation); }

}  // namespace Framework::AI

HOST_REGISTER_TYPE(Framework::AI::ActorIdleState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorFollowState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorMoveToTargetState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorComeHomeState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorLootState, Tallowpine::StateMachine::State);
// Names the loot state as its parent, matching the C++ base class, where the other states here
// name State.
HOST_REGISTER_TYPE(Framework::AI::ActorAutoLootState, Framework::AI::ActorLootState);
HOST_REGISTER_TYPE(Framework::AI::ActorRunAnimationState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorFaintState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorWinState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorFallState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::AI::ActorCastSkillState, Tallowpine::StateMachine::State);
