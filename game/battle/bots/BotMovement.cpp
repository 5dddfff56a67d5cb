/*
 * Steers the hero relative to its target or the stage by writing to its input handler: joystick
 * direction first, then presses of Move, Jump or Dash. Most nodes take the target in OnStart and
 * measure against its position on each tick, while DashIntoTarget and RunAwayFromRage also ask for
 * the current target each time. Running means keep steering, and a missing hero means Failure in
 * nearly all of them. Dashes are spaced by deadlines on bt::GameClock(). A node that pushes the
 * joystick has to release it, on arrival or in OnEnd, or the hero would keep moving.
 */
#include "game/battle/bots/BotMovement.h"

#include <algorithm>
#include <cmath>

#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"

namespace Framework::Bots {

namespace {
bool NearBoundEdge(Actor& hero, float x, float within) {
    const Host::Bound2D& bound = hero.MovementEngine().MovementBound();
    // True near either end of the stage. With bounds -10 and 10 and within 0.1, x = 9.95 counts as
    // near and x = 9.8 does not.
    return std::fabs(x - bound.XLow) < within || std::fabs(bound.XHigh - x) < within;
}
}  // namespace

// ---- running away ----

void DashAwayFromTarget::OnStart(BehaviourTree& tree) {
    // Just the give-up time restarts here. nextDash_ and nextDecision_ carry over, so restarting
    // the node does not grant an early dash.
    giveUp_ = bt::GameClock() + timeBeforeGiveUpRunning.Get(tree);
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus DashAwayFromTarget::OnUpdate(BehaviourTree& tree) { return RunAway(tree); }

TaskStatus DashAwayFromTarget::RunAway(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    const float distance = HorizontalDistance(PositionOf(*hero), target_.position());
    // Decide changes direction_ at most once per decisionMakingTimeStep; on the ticks between, the
    // hero keeps to the last choice.
    Decide(tree, *hero, distance);
    if (distance > safeDistance.Get(tree)) return TaskStatus::Success;
    switch (direction_) {
        case RunDirection::Left:
            Face(*hero, -1.f);
            DashAlong(tree, *hero, input, -1.f);
            break;
        case RunDirection::Right:
            Face(*hero, 1.f);
            DashAlong(tree, *hero, input, 1.f);
            break;
        case RunDirection::JumpLeft: JumpAlong(tree, *hero, input, -1.f); break;
        case RunDirection::JumpRight: JumpAlong(tree, *hero, input, 1.f); break;
        // Decide does not choose this value; with it no input is given and the node just waits for
        // distance or time.
        case RunDirection::Jump: break;
    }
    // Running out of time is a Success like reaching the safe distance, so a parent cannot tell
    // the two apart.
    if (bt::GameClock() < giveUp_) return TaskStatus::Running;
    if (IsInState<Character::DashState>(*hero) && target_.position().y <= 0.f) hero->ChangeState(typeid(Character::IdleState));
    return TaskStatus::Success;
}

void DashAwayFromTarget::Decide(BehaviourTree& tree, Actor& hero, float distance) {
    const double now = bt::GameClock();
    // The throttle keeps the hero from flickering between directions when the distances hover
    // around a threshold.
    if (now < nextDecision_) return;
    nextDecision_ = now + decisionMakingTimeStep;
    const float x = PositionOf(hero).x;
    const Host::Bound2D& bound = hero.MovementEngine().MovementBound();
    const float left = x - bound.XLow;
    const float right = bound.XHigh - x;
    // One setting serves two tests: how near a wall counts as cornered, and how near the target
    // must be for a jump over it.
    const float wall = wallJumpDistance.Get(tree);
    const bool jump = useJump.Get(tree);
    // Target on the left. With bounds -10 and 10 and wall 3, a hero at 8 has 2 left on the right
    // and jumps left. At 4 with the target at 2, there is more room on the left (14 against 6) and
    // the target is within 3, so it also jumps left; with the target at 0 it runs right.
    if (target_.position().x < x) {
        if (!jump) direction_ = RunDirection::Right;
        else if (right < wall) direction_ = RunDirection::JumpLeft;  // cornered: over the target
        else if (left > right && distance < wall) direction_ = RunDirection::JumpLeft;
        else direction_ = RunDirection::Right;
    } else {
        // A target at exactly the hero's x is handled here, as if on the right. With the same
        // bounds and wall, a hero at -4 and a target at -2 has 6 on the left, 14 on the right and
        // a distance of 2, so with jumping on it leaps right over the target.
        if (jump && left < right && distance < wall) direction_ = RunDirection::JumpRight;
        else if (left < wall) direction_ = RunDirection::JumpRight;
        else direction_ = RunDirection::Left;
    }
}

void DashAwayFromTarget::Face(Actor& hero, float sign) const {
    // The graphic is left alone during a dash. Otherwise it is turned directly, which needs a
    // SimpleMovementEngine; with another engine the call does nothing.
    if (IsInState<Character::DashState>(hero)) return;
    if (auto* engine = dynamic_cast<Character::SimpleMovementEngine*>(&hero.MovementEngine()))
        engine->SyncGraphicRotation({sign, 0.f, 0.f});
}

void DashAwayFromTarget::DashAlong(BehaviourTree& tree, Actor& hero, IInputHandler& input, float sign) {
    input.SetJoystickDirection({sign, 0.f});
    input.SetIsUsingJoystick(true);
    Press(input, ControlCode::Move);
    // No dash while rising in a jump, which can still be under way from an earlier JumpAlong.
    if (!IsInState<Character::JumpState>(hero)) TryDash(tree, input);
}

void DashAwayFromTarget::JumpAlong(BehaviourTree& tree, Actor& hero, IInputHandler& input, float sign) {
    input.SetJoystickDirection({sign, 0.f});
    input.SetIsUsingJoystick(true);
    Face(hero, sign);
    Press(input, ControlCode::Move);
    Press(input, ControlCode::Jump);
    // The dash waits for the falling state, so the jump gains its height before the hero shoots
    // sideways.
    if (IsInState<Character::FallingState>(hero)) TryDash(tree, input);
}

void DashAwayFromTarget::TryDash(BehaviourTree& tree, IInputHandler& input) {
    const double now = bt::GameClock();
    // Running and jumping share this one deadline, so a change of direction does not bring an
    // extra dash. The cooldown starts just when Dash is really pressed.
    if (now <= nextDash_) return;
    Press(input, ControlCode::Dash);
    nextDash_ = now + dashCooldown.Get(tree);
}

void DashAwayFromTarget::OnEnd(BehaviourTree&) {
    // DashAlong and JumpAlong leave the joystick pushed; without this the hero would run on after
    // the node ends.
    if (IInputHandler* input = OwnInput()) ReleaseJoystick(*input);
}

TaskStatus RunAwayFromRage::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    // Having nothing to flee from is a Success, unlike in RunAway, where a missing target is a
    // Failure. The tag is read on each tick, so the flight ends as soon as it is gone.
    if (!target || target->IsDead() || !target->Tags().HasTag("FighterRage")) return TaskStatus::Success;
    return RunAway(tree);
}

// ---- getting behind ----

void JumpAndDashBehindTarget::OnStart(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero) return;
    target_.Take(*hero);
    Actor* target = target_.get();
    if (!target) return;
    const double now = bt::GameClock();
    // Both deadlines start in the future, so neither a jump nor a dash comes within the first
    // jumpAndDashAter seconds.
    nextDash_ = nextJump_ = now + jumpAndDashAter;
    // The target's facing and the goal are fixed for the whole activation; a target that turns
    // round later does not move the goal.
    targetDir_ = FacingSign(*target);
    const Host::Bound2D& bound = hero->MovementEngine().MovementBound();
    // Behind is opposite to the facing. A target at 4 facing right with distanceBehindTarget 2
    // gives 2; facing left it gives 6, or 5 if XHigh is 5. The inner max keeps the upper limit
    // from falling below the lower one, for which std::clamp is undefined.
    gotoPos_ = std::clamp(PositionOf(*target).x - distanceBehindTarget * targetDir_, bound.XLow, std::max(bound.XLow, bound.XHigh));
}

TaskStatus JumpAndDashBehindTarget::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    const Host::Vector3 position = PositionOf(*hero);
    const float x = position.x;
    const float t = target_.position().x;
    const float apart = std::fabs(x - t);
    // At the edge of the stage there may be no room for the full distance, so being close to the
    // target there is enough. The max with 1 keeps this reach usable when distanceBehindTarget is
    // small.
    if (apart < std::max(distanceBehindTarget, 1.f) && NearBoundEdge(*hero, x, 0.1f)) return TaskStatus::Success;
    if (std::fabs(gotoPos_ - x) < deltaDistance) return TaskStatus::Success;
    // Judged by the facing stored in OnStart: a target that faced right has the hero behind it
    // when the hero's x is smaller. At equal x the hero is not behind.
    const bool behind = (t > x && targetDir_ >= 0.f) || (t < x && targetDir_ < 0.f);
    // The small margin keeps rounding in a grounded hero's height from counting as being in the
    // air.
    const bool airborne = position.y > 0.001f;
    if (airborne && StopWhenAboveTarget && apart < deltaDistanceOnAir) return TaskStatus::Success;
    // The flag chooses between two finishes. With distanceBehindTarget 2 and deltaDistance 0.5, a
    // set flag ends the node once the hero is behind and at most 0.5 away; a cleared flag demands
    // that it be at least 1.5 away.
    if (behind && StopWhenAlreadyBehindTarget && apart <= deltaDistance) return TaskStatus::Success;
    if (behind && !StopWhenAlreadyBehindTarget && apart >= distanceBehindTarget - deltaDistance) return TaskStatus::Success;
    // Steers to the stored goal, not to the target, so the hero passes the target on its way
    // behind it.
    MoveAlong(input, SignOf(gotoPos_ - x));
    const double now = bt::GameClock();
    if (useJump && !airborne && now >= nextJump_) {
        Press(input, ControlCode::Jump);
        nextJump_ = now + jumpAndDashAter;
    }
    const bool dashing = IsInState<Character::DashState>(*hero);
    bool airDash = false;
    if (!behind) {
        // The order matters: Dash moves nextDash_ ahead, so airDash on the next line comes out
        // false and one tick does not dash twice.
        if (!useJump && now > nextDash_ && !dashing) Dash(input);
        airDash = now > nextDash_ && !dashing && !IsInState<Character::JumpState>(*hero);
    }
    // In the air the dash also needs the jump state to be over and a height above DashHeight, so
    // that it carries the hero over the target.
    if (airborne && airDash && position.y > DashHeight) Dash(input);
    return TaskStatus::Running;
}

void JumpAndDashBehindTarget::Dash(IInputHandler& input) {
    nextDash_ = bt::GameClock() + DashCooldown;
    Press(input, ControlCode::Dash);
}

void JumpAndDashBehindTarget::OnEnd(BehaviourTree&) {
    if (IInputHandler* input = OwnInput()) ReleaseJoystick(*input);
}

// ---- closing in ----

TaskStatus DashIntoTarget::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    // Asked again on each tick, so the node follows a change of target while it runs.
    Actor* target = hero ? CurrentTarget(*hero) : nullptr;
    if (!target) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    hero->MovementEngine().LookAt(PositionOf(*target));
    MoveTowardFacing(input, *hero);
    const float distance = HorizontalDistance(PositionOf(*hero), PositionOf(*target));
    if (distance < stopDistance) return TaskStatus::Success;
    auto* dash = dynamic_cast<Character::DashState*>(hero->GetState(typeid(Character::DashState)));
    const float length = dash ? dash->DashDistance() : 0.f;
    // Dashes just when the dash would end about stopDistance from the target. With stopDistance 1,
    // deltaDistance 0.5 and a dash length of 4, the window is 4.5 to 5.5, which leaves 0.5 to 1.5
    // after the dash. Outside it the hero walks. Without a dash state the length counts as 0.
    if (stopDistance - deltaDistance + length < distance && distance < stopDistance + deltaDistance + length) {
        const double now = bt::GameClock();
        if (now >= nextDash_) {
            nextDash_ = now + dashCooldown.Get(tree);
            Press(input, ControlCode::Dash);
        }
    }
    return TaskStatus::Running;
}

void DashIntoTarget::OnEnd(BehaviourTree&) {
    if (IInputHandler* input = OwnInput()) ReleaseJoystick(*input);
}

void KeepShortDistanceFromTarget::OnStart(BehaviourTree&) {
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus KeepShortDistanceFromTarget::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    const Host::Vector3 position = PositionOf(*hero);
    const float distance = HorizontalDistance(position, target_.position());
    const float side = SignOf(target_.position().x - position.x);
    const float close = closeDistance.Get(tree);
    const float far = farDistance.Get(tree);
    // Both limits are exclusive. With closeDistance 2 and farDistance 4, the hero stops at 3,
    // backs off at 1 and approaches at 5; at exactly 2 or 4 neither branch below sets a direction
    // and the earlier one stays in force.
    if (close < distance && distance < far) {
        ReleaseJoystick(input);
        return ReturnTaskOnClose;
    }
    // Away from the target: one on the left (negative side) pushes the joystick right.
    if (distance < close) input.SetJoystickDirection({side < 0.f ? 1.f : -1.f, 0.f});
    else if (distance > far) input.SetJoystickDirection({side >= 0.f ? 1.f : -1.f, 0.f});
    input.SetIsUsingJoystick(true);
    Press(input, ControlCode::Move);
    // A hero backed against the edge cannot gain more distance, so the node ends instead of
    // pushing on against the bound.
    if (NearBoundEdge(*hero, position.x, 0.01f)) {
        ReleaseJoystick(input);
        return TaskStatus::Success;
    }
    return TaskStatus::Running;
}

void MoveToTarget::OnStart(BehaviourTree&) {
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus MoveToTarget::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    const Host::Vector3 position = PositionOf(*hero);
    if (HorizontalDistance(position, target_.position()) > stopDistance.Get(tree)) {
        MoveAlong(input, SignOf(target_.position().x - position.x));
        return TaskStatus::Running;
    }
    ReleaseJoystick(input);
    // With returnSuccessOnStop off, the node stays active and sets off again once the target is
    // farther than stopDistance.
    return returnSuccessOnStop ? TaskStatus::Success : TaskStatus::Running;
}

// ---- the stage ----

TaskStatus StayInsideBound::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero) return TaskStatus::Failure;
    // Just the x part is used, as a left limit: a hero left of it runs and dashes right, and there
    // is no check on the other side.
    if (PositionOf(*hero).x < ExpectedXBound.Get(tree).x) {
        IInputHandler& input = hero->InputHandler();
        MoveRight(input);
        Press(input, ControlCode::Dash);
        return TaskStatus::Running;
    }
    return OnAlreadyInBound;
}

void GoToNextAdventureStage::OnStart(BehaviourTree&) {
    if (Actor* hero = Hero()) TurnToward(*hero, {1.f, 0.f, 0.f});
}

TaskStatus GoToNextAdventureStage::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || hero->IsDead()) return TaskStatus::Failure;
    IInputHandler& input = hero->InputHandler();
    // Having no target is taken as the sign to move on: the hero runs and dashes right until one
    // appears, then lets go of the joystick.
    if (!CurrentTarget(*hero)) {
        MoveRight(input);
        Press(input, ControlCode::Dash);
        return TaskStatus::Running;
    }
    ReleaseJoystick(input);
    return TaskStatus::Success;
}

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::DashAwayFromTarget, "DashAwayFromTarget")
    .Field("safeDistance", &Framework::Bots::DashAwayFromTarget::safeDistance)
    .Field("wallJumpDistance", &Framework::Bots::DashAwayFromTarget::wallJumpDistance)
    .Field("timeBeforeGiveUpRunning", &Framework::Bots::DashAwayFromTarget::timeBeforeGiveUpRunning)
    .Field("useJump", &Framework::Bots::DashAwayFromTarget::useJump)
    .Field("dashCooldown", &Framework::Bots::DashAwayFromTarget::dashCooldown)
    .Field("decisionMakingTimeStep", &Framework::Bots::DashAwayFromTarget::decisionMakingTimeStep);
// The inherited fields are listed again because registration goes by type; a field added to
// DashAwayFromTarget has to be added here too.
HOST_REGISTER_TASK(Framework::Bots::RunAwayFromRage, "RunAwayFromRage")
    .Field("safeDistance", &Framework::Bots::RunAwayFromRage::safeDistance)
    .Field("wallJumpDistance", &Framework::Bots::RunAwayFromRage::wallJumpDistance)
    .Field("timeBeforeGiveUpRunning", &Framework::Bots::RunAwayFromRage::timeBeforeGiveUpRunning)
    .Field("useJump", &Framework::Bots::RunAwayFromRage::useJump)
    .Field("dashCooldown", &Framework::Bots::RunAwayFromRage::dashCooldown)
    .Field("decisionMakingTimeStep", &Framework::Bots::RunAwayFromRage::decisionMakingTimeStep);
// The quoted names, "jumpAndDashAter" included, have to match the spelling used in the tree files.
HOST_REGISTER_TASK(Framework::Bots::JumpAndDashBehindTarget, "JumpAndDashBehindTarget")
    .Field("distanceBehindTarget", &Framework::Bots::JumpAndDashBehindTarget::distanceBehindTarget)
    .Field("deltaDistance", &Framework::Bots::JumpAndDashBehindTarget::deltaDistance)
    .Field("useJump", &Framework::Bots::JumpAndDashBehindTarget::useJump)
    .Field("jumpAndDashAter", &Framework::Bots::JumpAndDashBehindTarget::jumpAndDashAter)
    .Field("DashCooldown", &Framework::Bots::JumpAndDashBehindTarget::DashCooldown)
    .Field("DashHeight", &Framework::Bots::JumpAndDashBehindTarget::DashHeight)
    .Field("StopWhenAlreadyBehindTarget", &Framework::Bots::JumpAndDashBehindTarget::StopWhenAlreadyBehindTarget)
    .Field("StopWhenAboveTarget", &Framework::Bots::JumpAndDashBehindTarget::StopWhenAboveTarget)
    .Field("deltaDistanceOnAir", &Framework::Bots::JumpAndDashBehindTarget::deltaDistanceOnAir);
HOST_REGISTER_TASK(Framework::Bots::DashIntoTarget, "DashIntoTarget")
    .Field("stopDistance", &Framework::Bots::DashIntoTarget::stopDistance)
    .Field("deltaDistance", &Framework::Bots::DashIntoTarget::deltaDistance)
    .Field("dashCooldown", &Framework::Bots::DashIntoTarget::dashCooldown);
HOST_REGISTER_TASK(Framework::Bots::KeepShortDistanceFromTarget, "KeepShortDistanceFromTarget")
    .Field("farDistance", &Framework::Bots::KeepShortDistanceFromTarget::farDistance)
    .Field("closeDistance", &Framework::Bots::KeepShortDistanceFromTarget::closeDistance)
    .Field("ReturnTaskOnClose", &Framework::Bots::KeepShortDistanceFromTarget::ReturnTaskOnClose);
HOST_REGISTER_TASK(Framework::Bots::MoveToTarget, "MoveToTarget")
    .Field("stopDistance", &Framework::Bots::MoveToTarget::stopDistance)
    .Field("returnSuccessOnStop", &Framework::Bots::MoveToTarget::returnSuccessOnStop);
HOST_REGISTER_TASK(Framework::Bots::StayInsideBound, "StayInsideBound")
    .Field("ExpectedXBound", &Framework::Bots::StayInsideBound::ExpectedXBound)
    .Field("OnAlreadyInBound", &Framework::Bots::StayInsideBound::OnAlreadyInBound);
HOST_REGISTER_TASK(Framework::Bots::GoToNextAdventureStage, "GoToNextAdventureStage");
