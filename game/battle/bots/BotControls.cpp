/*
 * Turns decisions of the behaviour tree into presses on the bot's input handler, and gates skills
 * by their cooldown. OnLoad looks up the input handler or the hero once and keeps a handle, which
 * is checked again on use because the object behind it may be gone. SkillCooldownTracker publishes
 * a control code and a skill state as shared tree variables, so that a node such as ActorUseSkill
 * can press the code that belongs to the state being watched. Waits and cooldowns are absolute
 * deadlines on bt::GameClock().
 */
#include "game/battle/bots/BotControls.h"

#include "game/battle/bots/BotFieldReaders.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/states/BaseSkillState.h"

namespace Framework::Bots {

namespace {
Host::Handle<Character::BehaviourTreeInput> TreeInputOf(const BehaviourTree& tree) {
    return Host::Handle<Character::BehaviourTreeInput>(AIVariableHelper::GetTreeInputHandler(tree));
}

// The state the hero's machine holds under a skill marker, when it is a skill state.
template <class Marker> Character::BaseSkillState* SkillUnderMarker(Actor& hero) {
    // The marker type is just the lookup key; the cast gives null when there is no state under it
    // or the state is not a BaseSkillState, and CanExecute treats null as not ready.
    return dynamic_cast<Character::BaseSkillState*>(hero.GetState(typeid(Marker)));
}
}  // namespace

void ActorJump::OnLoad(BehaviourTree& tree) { input_ = TreeInputOf(tree); }

TaskStatus ActorJump::OnUpdate(BehaviourTree&) {
    // A missing input handler skips the press but still succeeds, so a sequence moves on either
    // way.
    if (auto* input = input_.get()) Press(*input, ControlCode::Jump);
    return TaskStatus::Success;
}

void StopMoving::OnLoad(BehaviourTree& tree) { input_ = TreeInputOf(tree); }

TaskStatus StopMoving::OnUpdate(BehaviourTree&) {
    if (auto* input = input_.get()) ReleaseJoystick(*input);
    return TaskStatus::Success;
}

void ActorUseSkill::OnLoad(BehaviourTree& tree) {
    BotAction::OnLoad(tree);
    input_ = TreeInputOf(tree);
}

void ActorUseSkill::OnStart(BehaviourTree&) {
    // The wait counts from activation, not from the end of the animation. waitEnd_ is left stale
    // without UseTimer, which is fine as OnUpdate then returns before reading it.
    if (UseTimer) waitEnd_ = bt::GameClock() + TimeWait;
}

TaskStatus ActorUseSkill::OnUpdate(BehaviourTree& tree) {
    // Pressing comes before the exit checks, so the code goes out at least once even if the node
    // finishes on its first tick.
    if (auto* input = input_.get()) Press(*input, ButtonCode.Get(tree));
    Actor* hero = Hero();
    // With both flags set, both conditions must hold. If TimeWait is 0.5 and the animation
    // completes after 0.8 seconds, the node ends at 0.8; if it completes after 0.3, the timer
    // holds the node until just past 0.5.
    if (WaitForAnimDone && hero && !hero->AnimationEngine().IsCurrentAnimationComplete()) return TaskStatus::Running;
    if (!UseTimer) return TaskStatus::Success;
    return bt::GameClock() > waitEnd_ ? TaskStatus::Success : TaskStatus::Running;
}

void SkillCooldownTracker::OnLoad(BehaviourTree& tree) {
    bt::Decorator::OnLoad(tree);
    hero_ = AIVariableHelper::GetMyActor(tree);
    auto* hero = dynamic_cast<Character::PlayerActor*>(hero_.get());
    // For a hero that is not a PlayerActor the shared variables keep whatever value they had.
    if (!hero) return;
    Data::SkillSlotType slot = Data::SkillSlotType::Active_1;
    // A skill without a loadout slot is treated as the fourth skill, which has no case in the
    // switch below.
    if (!hero->TryGetLoadoutSkillSlot(weaponId, slot)) {
        skillState.Set(tree, SkillUnderMarker<Character::IFourthSkill>(*hero));
        buttonCode.Set(tree, ControlCode::Skill4);
        return;
    }
    skillSlotType_ = slot;
    // Code and state must be set as a pair: the child presses one while CanExecute reads the
    // cooldown of the other.
    switch (slot) {
        case Data::SkillSlotType::Active_1:
            buttonCode.Set(tree, ControlCode::Skill1);
            skillState.Set(tree, SkillUnderMarker<Character::IFirstSkill>(*hero));
            break;
        case Data::SkillSlotType::Active_2:
            buttonCode.Set(tree, ControlCode::Skill2);
            skillState.Set(tree, SkillUnderMarker<Character::ISecondSkill>(*hero));
            break;
        case Data::SkillSlotType::Active_3:
            buttonCode.Set(tree, ControlCode::Skill3);
            skillState.Set(tree, SkillUnderMarker<Character::IThirdSkill>(*hero));
            break;
    }
}

bool SkillCooldownTracker::CanExecute(BehaviourTree& tree) {
    const Character::BaseSkillState* state = skillState.Get(tree);
    return !stopped_ && state && !state->IsCooldowning;
}

void SkillCooldownTracker::OnChildExecuted(BehaviourTree&, TaskStatus childStatus) {
    // A success leaves the gate open, so the child may run again in the same activation as long as
    // the skill is ready.
    if (childStatus == TaskStatus::Failure) stopped_ = true;
}

void SkillCooldownTracker::OnEnd(BehaviourTree& tree) {
    bt::Decorator::OnEnd(tree);
    stopped_ = false;
}

TaskStatus Cooldown::OnUpdate(BehaviourTree& tree) {
    const double now = bt::GameClock();
    // until_ is not reset between activations, so the cooldown also holds when the tree restarts
    // this node. With cooldownTime 2, a pass at 10 blocks until 12, and a tick at exactly 12
    // passes. Failed ticks do not extend the deadline.
    if (now < until_) return TaskStatus::Failure;
    until_ = now + cooldownTime.Get(tree);
    return TaskStatus::Success;
}

}  // namespace Framework::Bots

HOST_REGISTER_TASK(Framework::Bots::ActorJump, "ActorJump");
HOST_REGISTER_TASK(Framework::Bots::StopMoving, "StopMoving");
// Tree data reaches these members through the quoted names, so a renamed string needs the same
// change in the tree files.
HOST_REGISTER_TASK(Framework::Bots::ActorUseSkill, "ActorUseSkill")
    .Field("ButtonCode", &Framework::Bots::ActorUseSkill::ButtonCode)
    .Field("WaitForAnimDone", &Framework::Bots::ActorUseSkill::WaitForAnimDone)
    .Field("UseTimer", &Framework::Bots::ActorUseSkill::UseTimer)
    .Field("TimeWait", &Framework::Bots::ActorUseSkill::TimeWait);
HOST_REGISTER_TASK(Framework::Bots::SkillCooldownTracker, "SkillCooldownTracker")
    .Field("weaponId", &Framework::Bots::SkillCooldownTracker::weaponId)
    .Field("buttonCode", &Framework::Bots::SkillCooldownTracker::buttonCode)
    .Field("skillState", &Framework::Bots::SkillCooldownTracker::skillState);
HOST_REGISTER_TASK(Framework::Bots::Cooldown, "Cooldown").Field("cooldownTime", &Framework::Bots::Cooldown::cooldownTime);
