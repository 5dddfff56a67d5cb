/*
 * Turns the hero's situation into button presses and joystick directions on its input handler, one
 * behaviour-tree tick at a time. Where a node has an OnStart, that call fixes what the run is
 * judged by, such as a deadline, a trigger height, a side or the target, and OnUpdate then
 * compares it with the current clock, distance or state until an end condition holds. Deadlines
 * are absolute bt::GameClock() times. The charged blow also acts between ticks, through a
 * scheduled callback that reports back by way of a shared status box.
 */
#include "game/battle/bots/BotAttacks.h"

#include <algorithm>
#include <cmath>

#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/BaseSkillState.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/moves/BasicAttackState.h"
#include "game/battle/moves/HeldMoves.h"
#include "game/battle/moves/JumpAttackStates.h"
#include "host/deferred/Scheduler.h"
#include "host/random/Random.h"

namespace Framework::Bots {

// ---- the basic attack ----

void BasicAttackCombo::OnReset(BehaviourTree& tree) { TargetGetOutOfRange.Set(tree, false); }

// Despite its name this is a deadline: started at clock 10 with a comboTime of 1.5, the node may
// end from 11.5 on.
void BasicAttackCombo::OnStart(BehaviourTree& tree) { LastComboTime = bt::GameClock() + comboTime.Get(tree); }

TaskStatus BasicAttackCombo::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    if (!target) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    lastDistance_ = HorizontalDistance(PositionOf(*hero), PositionOf(*target));
    // Attack is both held and pressed on each tick in range. Out of range with the flag off,
    // nothing is pressed and the node simply waits for its deadline.
    if (lastDistance_ < effectiveAttackRange.Get(tree)) {
        input.SetIsHoldingAttackButton(true);
        Press(input, ControlCode::Attack);
    } else if (ReturnFailureWhenTargetGetOutofRange) {
        // Lets the tree tell this failure from the one for a missing target. It stays true until
        // OnReset clears it; OnStart does not.
        TargetGetOutOfRange.Set(tree, true);
        input.SetIsHoldingAttackButton(false);
        return TaskStatus::Failure;
    }
    // Checked after the press, so the tick that reaches the deadline still attacks before the
    // button is let go.
    if (bt::GameClock() < LastComboTime) return TaskStatus::Running;
    input.SetIsHoldingAttackButton(false);
    return TaskStatus::Success;
}

TaskStatus FullBasicAttack::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || !CurrentTarget(*hero)) return TaskStatus::Failure;
    Press(hero->InputHandler(), ControlCode::Attack);
    // The end is read from the hero's state, not from a clock: presses go on until the last
    // animation of the combo is playing. In any other state the node stays Running.
    const auto* combo = dynamic_cast<const Character::BasicAttackState*>(hero->CurrentState());
    return combo && combo->IsLastComboAnim() ? TaskStatus::Success : TaskStatus::Running;
}

// ---- in the air ----

void AirAttack::OnLoad(BehaviourTree& tree) {
    BotAction::OnLoad(tree);
    input_ = AIVariableHelper::GetTreeInputHandler(tree);
}

void AirAttack::OnStart(BehaviourTree&) {
    Actor* hero = Hero();
    // Cleared first, so that a run without a hero or target cannot go on with the target of the
    // run before; OnUpdate fails on an empty one.
    target_.Clear();
    if (hero) target_.Take(*hero);
    if (!target_) return;
    height_ = attackAtHeight;
    if (isRandom) height_ = Host::Random::Range(attackAtHeightMin, attackAtHeightMax);
    // Applied last, so it overrides the random height when both flags are set.
    if (isBasedOnTargetDistance) {
        // Maps a distance of 0 to 10 linearly onto the height range. With heights 1 to 3 and a
        // target 5 away, the result is 1 + 0.5 * 2 = 2; anything beyond 10 gives the maximum.
        const float d = std::clamp(HorizontalDistance(PositionOf(*hero), target_.position()), 0.f, 10.f);
        height_ = attackAtHeightMin + d / 10.f * (attackAtHeightMax - attackAtHeightMin);
    }
}

TaskStatus AirAttack::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    Character::BehaviourTreeInput* input = input_.get();
    if (!target_ || !hero || !input) return TaskStatus::Failure;
    // The rise is waited out here, before the landing test below could end the node.
    if (IsInState<Character::JumpState>(*hero)) return TaskStatus::Running;
    const float height = PositionOf(*hero).y;
    const double now = bt::GameClock();
    // The flag makes this a one-time trigger: without it burstEnd_ would be pushed forward on
    // every falling tick and the burst would not run out.
    if (!StartAirAttack && IsInState<Character::FallingState>(*hero) && height < height_) {
        StartAirAttack = true;
        burstEnd_ = now + comboTime;
    }
    if (StartAirAttack) {
        if (now >= burstEnd_) return TaskStatus::Success;
        Press(*input, ControlCode::Attack);
    }
    // Reached during the burst as well, so touching down early ends the node with OnTouchGround. A
    // landing attack still counts as running although the hero is already on the ground, and 0.001
    // absorbs small height errors.
    if (CurrentStateAs<Character::BaseLandingAttackState>(*hero) || height > 0.001f) return TaskStatus::Running;
    return OnTouchGround;
}

void AirAttack::OnEnd(BehaviourTree&) {
    // OnStart does not reset this flag, so clearing it here is what makes the next run wait for
    // its height again.
    StartAirAttack = false;
    if (auto* input = input_.get()) input->SetIsHoldingAttackButton(false);
}

// ---- the fighter ----

TaskStatus FighterChaseAttack::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero || hero->IsDead()) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    Actor* target = CurrentTarget(*hero);
    if (!target) {
        input.SetJoystickDirection({1.f, 0.f});
        return TaskStatus::Running;
    }
    hero->MovementEngine().LookAt(PositionOf(*target));
    MoveTowardFacing(input, *hero);
    // The distance gates only the attack press; the hero keeps moving when closer. The comparison
    // is strict, so a stopDistance of 0 gives no attack.
    if (HorizontalDistance(PositionOf(*hero), PositionOf(*target)) < stopDistance) Press(input, ControlCode::Attack);
    const double now = bt::GameClock();
    // Dashes are pressed at any distance. The time is kept between runs, so restarting the node
    // does not shorten the cooldown: a dash at 20 with a cooldown of 3 blocks the next until 23.
    if (now >= nextDash_) {
        nextDash_ = now + dashCooldown.Get(tree);
        Press(input, ControlCode::Dash);
    }
    return TaskStatus::Running;
}

// OnUpdate never reports Success, so the stick is released here, however the run ends.
void FighterChaseAttack::OnEnd(BehaviourTree&) {
    if (IInputHandler* input = OwnInput()) ReleaseJoystick(*input);
}

// ---- the charged blow ----

void ChargedBlowAction::OnLoad(BehaviourTree& tree) { _blow = dynamic_cast<Character::ChargedBlow*>(skill.Get(tree)); }

void ChargedBlowAction::OnStart(BehaviourTree& tree) {
    if (Character::BehaviourTreeInput* input = InputHandler.Get(tree)) Press(*input, ButtonCode.Get(tree));
    IsPlayerInRange_ = isPlayerGetOutOfMaxRange = false;
    // A new box: releases scheduled by an earlier run keep theirs and cannot end this one.
    status_ = std::make_shared<TaskStatus>(TaskStatus::Running);
    // OnUpdate reads a set flag outside the charge as a finished blow, so one left from an earlier
    // use would end this run at once.
    if (Character::ChargedBlow* blow = _blow.get()) blow->SetReleaseAttack(false);
    idleCount_ = 0;
    target_.Clear();
    if (Actor* hero = m_actor.Get(tree)) target_.Take(*hero);
}

TaskStatus ChargedBlowAction::OnUpdate(BehaviourTree& tree) {
    Character::ChargedBlow* blow = _blow.get();
    Actor* hero = m_actor.Get(tree);
    Character::BehaviourTreeInput* input = InputHandler.Get(tree);
    if (!blow || !hero || !input) return TaskStatus::Failure;
    // Compares identity: the hero must be in this very skill state, not just in one of the same
    // type.
    const bool charging = hero->CurrentState() == blow;
    if (IsInState<Character::IdleState>(*hero)) {
        // Idle means the press has not taken effect, so it is repeated. Three idle ticks are
        // allowed over the whole run, not in a row; the fourth fails.
        if (++idleCount_ > 3) return TaskStatus::Failure;
        Press(*input, ButtonCode.Get(tree));
    }
    if (blow->ReleaseAttack() && !charging) return TaskStatus::Success;
    // A lost target is treated like one that escaped, which releases the blow just below.
    if (!target_) {
        IsPlayerInRange_ = false;
        isPlayerGetOutOfMaxRange = true;
    } else {
        const Host::Transform* own = m_transform.Get(tree);
        const Host::Vector3 from = own ? own->position() : PositionOf(*hero);
        const float d = HorizontalDistance(from, target_.position());
        // Must come before the next line, as it needs the previous tick's answer. With a range of
        // 1 to 3, going from 2.5 to 3.2 is an escape, while a target that starts at 5 is not and
        // the charge goes on.
        if (IsPlayerInRange_ && d > maxRange) isPlayerGetOutOfMaxRange = true;
        IsPlayerInRange_ = minRange < d && d < maxRange;
    }
    if (isPlayerGetOutOfMaxRange) {
        Press(*input, ControlCode::Attack);
        *status_ = TaskStatus::Success;
        return TaskStatus::Success;
    }
    const bool targetOnGround = !target_ || target_.position().y <= 0.f;
    if (IsPlayerInRange_ && blow->ChargeCounterPercentage() >= useChargAttackAtPercentage && targetOnGround)
        ScheduleRelease(*input);
    // The charge state outranks the box: even after a scheduled release the node runs until the
    // hero leaves the state, and only then does the box decide.
    return charging ? TaskStatus::Running : *status_;
}

void ChargedBlowAction::ScheduleRelease(Character::BehaviourTreeInput& input) {
    // The callback captures a handle and the box, not the node, so it can run after either the
    // node or the input handler is gone. The status is set even when there is no handler left to
    // press.
    Host::Scheduler::CallDelayed(finalChargeDelayTiming, [input = Host::Handle<Character::BehaviourTreeInput>(&input), status = status_] {
        if (auto* handler = input.get()) Press(*handler, ControlCode::Attack);
        *status = TaskStatus::Success;
    });
}

// ---- the blade vortex ----

void BladeVortexAction::OnStart(BehaviourTree& tree) {
    vortex_ = dynamic_cast<Character::BladeVortex*>(skillBladeVortex.Get(tree));
    if (IInputHandler* input = OwnInput()) Press(*input, ButtonCode.Get(tree));
    Character::BladeVortex* vortex = vortex_.get();
    if (!vortex) return;
    const double now = bt::GameClock();
    // On cooldown the deadline is already reached, so the first update steers once and reports
    // Success. Otherwise a start at 30 with a duration of 4 ends at 34.
    endTime_ = vortex->IsCooldowning ? now : now + vortex->Duration();
    side_ = SignOf(Host::Random::Range(-1.f, 1.f));
}

TaskStatus BladeVortexAction::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (hero) {
        IInputHandler& input = hero->InputHandler();
        // Losing the target only releases the stick; the node still waits for endTime_.
        if (const Actor* target = CurrentTarget(*hero)) Zigzag(*hero, input, *target);
        else ReleaseJoystick(input);
    }
    return bt::GameClock() >= endTime_ ? TaskStatus::Success : TaskStatus::Running;
}

void BladeVortexAction::Zigzag(Actor& hero, IInputHandler& input, const Actor& target) {
    // The goal lies to one side of the target and follows it. With the target at 5, a distance of
    // 1 and side 1 it is 6; a hero at 5.95 flips the side and heads for 4 from the next tick. The
    // edges flip it too, because a goal beyond them could not be reached.
    const float point = PositionOf(target).x + DistanceAroundTarget * side_;
    const float x = PositionOf(hero).x;
    const Host::Bound2D& bound = hero.MovementEngine().MovementBound();
    // The flip steers from the next tick; this one still heads for the old point.
    if (std::fabs(x - point) < 0.1f || std::fabs(x - bound.XLow) < 0.1f || std::fabs(bound.XHigh - x) < 0.1f) side_ = -side_;
    input.SetJoystickDirection({point - x >= 0.f ? 1.f : -1.f, 0.f});
    input.SetIsUsingJoystick(true);
    Press(input, ControlCode::Move);
}

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::BasicAttackCombo, "BasicAttackCombo")
    .Field("effectiveAttackRange", &Framework::Bots::BasicAttackCombo::effectiveAttackRange)
    .Field("comboTime", &Framework::Bots::BasicAttackCombo::comboTime)
    .Field("TargetGetOutOfRange", &Framework::Bots::BasicAttackCombo::TargetGetOutOfRange)
    .Field("ReturnFailureWhenTargetGetOutofRange", &Framework::Bots::BasicAttackCombo::ReturnFailureWhenTargetGetOutofRange);
HOST_REGISTER_TASK(Framework::Bots::FullBasicAttack, "FullBasicAttack");
// attackAtHeight counts only while isRandom and isBasedOnTargetDistance are both off; otherwise
// the Min and Max pair sets the height.
HOST_REGISTER_TASK(Framework::Bots::AirAttack, "AirAttack")
    .Field("comboTime", &Framework::Bots::AirAttack::comboTime)
    .Field("attackAtHeight", &Framework::Bots::AirAttack::attackAtHeight)
    .Field("isRandom", &Framework::Bots::AirAttack::isRandom)
    .Field("attackAtHeightMin", &Framework::Bots::AirAttack::attackAtHeightMin)
    .Field("attackAtHeightMax", &Framework::Bots::AirAttack::attackAtHeightMax)
    .Field("isBasedOnTargetDistance", &Framework::Bots::AirAttack::isBasedOnTargetDistance)
    .Field("OnTouchGround", &Framework::Bots::AirAttack::OnTouchGround);
HOST_REGISTER_TASK(Framework::Bots::FighterChaseAttack, "FighterChaseAttack")
    .Field("stopDistance", &Framework::Bots::FighterChaseAttack::stopDistance)
    .Field("dashCooldown", &Framework::Bots::FighterChaseAttack::dashCooldown);
// The skill must hold a ChargedBlow when the node loads, or every update fails.
HOST_REGISTER_TASK(Framework::Bots::ChargedBlowAction, "ChargedBlowAction")
    .Field("m_actor", &Framework::Bots::ChargedBlowAction::m_actor)
    .Field("InputHandler", &Framework::Bots::ChargedBlowAction::InputHandler)
    .Field("ButtonCode", &Framework::Bots::ChargedBlowAction::ButtonCode)
    .Field("skill", &Framework::Bots::ChargedBlowAction::skill)
    .Field("m_transform", &Framework::Bots::ChargedBlowAction::m_transform)
    .Field("minRange", &Framework::Bots::ChargedBlowAction::minRange)
    .Field("maxRange", &Framework::Bots::ChargedBlowAction::maxRange)
    .Field("useChargAttackAtPercentage", &Framework::Bots::ChargedBlowAction::useChargAttackAtPercentage)
    .Field("finalChargeDelayTiming", &Framework::Bots::ChargedBlowAction::finalChargeDelayTiming);
HOST_REGISTER_TASK(Framework::Bots::BladeVortexAction, "BladeVortexAction")
    .Field("ButtonCode", &Framework::Bots::BladeVortexAction::ButtonCode)
    .Field("skillBladeVortex", &Framework::Bots::BladeVortexAction::skillBladeVortex)
    .Field("DistanceAroundTarget", &Framework::Bots::BladeVortexAction::DistanceAroundTarget);
