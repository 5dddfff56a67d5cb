#pragma once
// The nodes that only press: a jump, letting go of the joystick, a skill's code (with its wait),
// the skill gate that finds a skill's slot and lets its child run while the skill is ready, and a
// conditional that passes at most once per cooldown.

#include "game/battle/bots/BotNodeKit.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Bots {

// Presses Jump on "Input" and succeeds.
class ActorJump : public bt::Action {
public:
    void OnLoad(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::Handle<Character::BehaviourTreeInput> input_;
};

// Lets go of the joystick of "Input" and succeeds.
class StopMoving : public bt::Action {
public:
    void OnLoad(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::Handle<Character::BehaviourTreeInput> input_;
};

// Presses ButtonCode on every tick it runs, until the animation is done or the wait is over.
class ActorUseSkill : public BotAction {
public:
    SharedControlCode ButtonCode;
    bool WaitForAnimDone = false;
    bool UseTimer = false;
    float TimeWait = 0.f;

    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::Handle<Character::BehaviourTreeInput> input_;
    double waitEnd_ = 0.0;
};

// Finds the slot of skill `weaponId` once per load and writes its code and state; its child runs
// while that skill is not cooling down, and not again in one activation once it failed.
class SkillCooldownTracker : public bt::Decorator {
public:
    int weaponId = 0;
    SharedControlCode buttonCode;
    SharedBaseStateSkill skillState;

    void OnLoad(BehaviourTree& tree) override;
    bool CanExecute(BehaviourTree& tree) override;
    void OnChildExecuted(BehaviourTree& tree, TaskStatus childStatus) override;
    void OnEnd(BehaviourTree& tree) override;

    Data::SkillSlotType SkillSlotType() const { return skillSlotType_; }

private:
    Host::Handle<Actor> hero_;
    Data::SkillSlotType skillSlotType_ = Data::SkillSlotType::Active_1;
    bool stopped_ = false;
};

// Passes on its first tick and then at most once per cooldownTime seconds.
class Cooldown : public bt::Conditional {
public:
    bt::Shared<float> cooldownTime;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    double until_ = 0.0;
};

}  // namespace Framework::Bots
