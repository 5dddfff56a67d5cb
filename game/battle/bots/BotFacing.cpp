/*
 * Paces a bot by turning the hero or holding the tree in Running until something has happened. The
 * facing nodes take the target in OnStart and compare its position with the hero's on each update.
 * The waiting nodes set a deadline in OnStart and poll the hero's state; reaching the awaited
 * state is checked before the deadline, so it wins when both occur on one tick. In all of them a
 * missing hero means Failure.
 */
#include "game/battle/bots/BotFacing.h"

#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/core/engines/IAnimationEngine.h"

namespace Framework::Bots {

namespace {
Host::Vector3 UnitToward(Host::Vector3 from, Host::Vector3 to) {
    // A zero distance gives the zero vector instead of a division by zero. An offset of {3, 4, 0}
    // has length 5 and gives {0.6, 0.8, 0}.
    const Host::Vector3 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return length > 0.f ? Host::Vector3{d.x / length, d.y / length, d.z / length} : Host::Vector3{0.f, 0.f, 0.f};
}
}  // namespace

void FaceToTarget::OnStart(BehaviourTree&) {
    // Clearing first keeps a target from an earlier activation from surviving when there is no
    // hero to take a new one from.
    target_.Clear();
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus FaceToTarget::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    TurnToward(*hero, UnitToward(PositionOf(*hero), target_.position()));
    // A configured Running keeps the node active, so the hero goes on turning toward the target
    // tick after tick.
    return StatusReturnOnUpdate;
}

void FaceToTargetDelayReact::OnStart(BehaviourTree&) {
    // A reaction interrupted in an earlier activation must not count toward this one, so the delay
    // starts afresh.
    changingDirection_ = false;
    turnTime_ = 0.0;
    target_.Clear();
    if (Actor* hero = Hero()) target_.Take(*hero);
}

TaskStatus FaceToTargetDelayReact::OnUpdate(BehaviourTree& tree) {
    Actor* hero = Hero();
    if (!hero || !target_) return TaskStatus::Failure;
    const Host::Vector3 position = PositionOf(*hero);
    // Once the target is on the faced side, a pending turn is dropped; if it slips behind again,
    // the full reaction time is due again.
    if (SameSide(target_.position().x - position.x, FacingSign(*hero))) {
        lookingAtTarget_ = true;
        changingDirection_ = false;
        return TaskStatus::Running;
    }
    lookingAtTarget_ = false;
    const double now = bt::GameClock();
    // The deadline is set just on the first tick with the target behind; setting it each tick
    // would push it ahead forever. With ReactionTime 0.33, a target that gets behind at 5.00 is
    // turned to from 5.33 on.
    if (!changingDirection_) {
        changingDirection_ = true;
        turnTime_ = now + ReactionTime.Get(tree);
    }
    if (now < turnTime_) return TaskStatus::Running;
    // changingDirection_ stays set while an animation blocks the turn, so it is retried on the
    // next tick without a second delay.
    if (!WaitForEndOfAnim || hero->AnimationEngine().IsCurrentAnimationComplete())
        TurnToward(*hero, UnitToward(position, target_.position()));
    return TaskStatus::Running;
}

void WaitForIdleState::OnLoad(BehaviourTree& tree) {
    BotAction::OnLoad(tree);
    input_ = AIVariableHelper::GetTreeInputHandler(tree);
}

void WaitForIdleState::OnStart(BehaviourTree&) { waitEnd_ = bt::GameClock() + MaxWaitTime; }

TaskStatus WaitForIdleState::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero) return TaskStatus::Failure;
    if (IsInState<Character::IdleState>(*hero)) return TaskStatus::Success;
    Character::BehaviourTreeInput* input = input_.get();
    // These are the states in which steering would keep the hero from settling into idle. A jump
    // keeps its direction if keepOnAirDirection is set, but falling is stopped regardless. Other
    // states, such as a skill, are simply waited out.
    const bool stop = IsInState<Character::MoveState>(*hero) || IsInState<Character::FallingState>(*hero) ||
                      (IsInState<Character::JumpState>(*hero) && !keepOnAirDirection);
    if (stop && input) input->StopMovement();
    // With OutOfTimeStatus left at Success, the parent cannot tell a timeout from a hero that
    // became idle.
    return bt::GameClock() > waitEnd_ ? OutOfTimeStatus : TaskStatus::Running;
}

void WaitForJumpState::OnStart(BehaviourTree&) { waitEnd_ = bt::GameClock() + MaxWaitTime; }

TaskStatus WaitForJumpState::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero) return TaskStatus::Failure;
    // Nothing here presses Jump; the take-off has to come from another node.
    if (IsInState<Character::JumpState>(*hero)) return TaskStatus::Success;
    return bt::GameClock() > waitEnd_ ? OutOfTimeStatus : TaskStatus::Running;
}

TaskStatus WaitForNextTarget::OnUpdate(BehaviourTree&) {
    Actor* hero = Hero();
    if (!hero) return TaskStatus::Failure;
    if (CurrentTarget(*hero)) return OnHaveNewTarget;
    // Released on each waiting tick, so a direction left over from an earlier node does not carry
    // the hero on. On the tick a target is found, the joystick is left as it is.
    ReleaseJoystick(hero->InputHandler());
    return TaskStatus::Running;
}

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::FaceToTarget, "FaceToTarget")
    .Field("StatusReturnOnUpdate", &Framework::Bots::FaceToTarget::StatusReturnOnUpdate);
HOST_REGISTER_TASK(Framework::Bots::FaceToTargetDelayReact, "FaceToTargetDelayReact")
    .Field("ReactionTime", &Framework::Bots::FaceToTargetDelayReact::ReactionTime)
    .Field("WaitForEndOfAnim", &Framework::Bots::FaceToTargetDelayReact::WaitForEndOfAnim);
HOST_REGISTER_TASK(Framework::Bots::WaitForIdleState, "WaitForIdleState")
    .Field("MaxWaitTime", &Framework::Bots::WaitForIdleState::MaxWaitTime)
    .Field("OutOfTimeStatus", &Framework::Bots::WaitForIdleState::OutOfTimeStatus)
    .Field("keepOnAirDirection", &Framework::Bots::WaitForIdleState::keepOnAirDirection);
HOST_REGISTER_TASK(Framework::Bots::WaitForJumpState, "WaitForJumpState")
    .Field("MaxWaitTime", &Framework::Bots::WaitForJumpState::MaxWaitTime)
    .Field("OutOfTimeStatus", &Framework::Bots::WaitForJumpState::OutOfTimeStatus);
HOST_REGISTER_TASK(Framework::Bots::WaitForNextTarget, "WaitForNextTarget")
    .Field("OnHaveNewTarget", &Framework::Bots::WaitForNextTarget::OnHaveNewTarget);
