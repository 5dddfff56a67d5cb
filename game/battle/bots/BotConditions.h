/*
 * Conditionals answer once per OnUpdate call; guarding decorators derive from
 * BotConditionDecorator and supply just a Condition. In a decorator the tree asks CanExecute,
 * which consults Condition, then OnChildExecuted closes the gate and Decorate maps the child's
 * answer, and OnEnd opens the gate again for the next activation. What a node keeps between calls,
 * such as a target position or a weapon, lives in its private members, so a node object carries
 * state for one bot's tree.
 */
#pragma once
// The bot's questions: about itself (dead, in the air, its weapon, a status) and its target (close,
// dead, in the air, tagged, using a skill, health compared), and, against another hero, whether it
// has just started a given skill, answered after a reaction delay and with a chance. Decorators
// guard one child with such a condition and map its answer.

#include <optional>
#include <typeindex>
#include <vector>

#include "game/battle/bots/BotNodeKit.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Bots {

class IsDead : public bt::Conditional {
public:
    SharedActor m_actor;
    bool PlayDeadAnimation = false;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class IsTargetDead : public BotConditional {
public:
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class IsTargetClose : public BotConditional {
public:
    float Distance = 3.f;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

class IsTargetOnAir : public BotConditional {
public:
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

class IsFacingActorTarget : public BotConditional {
public:
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

class IsHealthDifferentOk : public BotConditional {
public:
    float healthPercentageDiff = 0.15f;
    bool OnlyAgainstPlayer = true;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

// Derives from bt::Conditional directly and takes its target through the shared target_actor, so
// it depends on the tree's variables being bound.
class IsTargetUsingSkill : public bt::Conditional {
public:
    SharedActor target_actor;
    SharedBaseStateSkill target_lastSkill;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class IsTargetUsingSkillDelayReact : public bt::Conditional {
public:
    SharedType checkSkillType;
    SharedActor target_actor;
    bt::Shared<float> DelayReactTime;
    bt::Shared<bool> useRandomDelay;
    bt::Shared<float> min_reactTime;
    bt::Shared<float> max_reactTime;
    SharedBaseStateSkill target_lastSkill;
    bt::Shared<float> SuccessChance = 0.5f;

    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    void Forget(BehaviourTree& tree);
    double reactEnd_ = 0.0;
    bool justEntered_ = false;
    bool rolledSuccess_ = false;
};

class TargetHasStatus : public BotConditional {
public:
    std::string tag;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class TargetHasTag : public BotConditional {
public:
    std::string tag;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

// A status of exactly the class `statusType` names (resolved once, at load).
class HasStatus : public bt::Conditional {
public:
    SharedActor m_actor;
    std::string statusType;
    void OnLoad(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    // An optional because std::type_index has no default constructor: the node exists before
    // OnLoad has a class to store, and "no class" needs a value of its own.
    std::optional<std::type_index> statusClass_;
};

class HasWeapon : public BotConditional {
public:
    std::vector<Data::ItemType> itemTypes;
    bool UseLocalActor = true;
    SharedActor targetActor;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    // Optional so that having no weapon stays distinct from all ItemType values, including one
    // numbered zero.
    std::optional<Data::ItemType> weapon_;
};

class Failure : public bt::Conditional {
public:
    TaskStatus OnUpdate(BehaviourTree&) override { return TaskStatus::Failure; }
    // A constant far below zero, which matters just to a parent that compares the priorities of
    // its children.
    float Priority() const override { return -999.f; }
};

// The pattern of the guarding decorators: the child runs once per activation while the condition
// holds, and its answer becomes ReturnStatus.
class BotConditionDecorator : public bt::Decorator {
public:
    // Replaces the child's final answer whether it succeeded or failed, so with the default a
    // failing child still yields Success.
    TaskStatus ReturnStatus = TaskStatus::Success;
    // stopped_ is tested first, so once the child has executed, Condition is not evaluated again
    // in this activation, even if it would still hold.
    bool CanExecute(BehaviourTree& tree) override { return !stopped_ && Condition(tree); }
    // The child's status is ignored on purpose of the pattern: a failure closes the gate just as a
    // success does. SkillCooldownTracker differs here, as it closes on Failure alone.
    void OnChildExecuted(BehaviourTree&, TaskStatus) override { stopped_ = true; }
    // Without this reset the gate would stay shut after the first run and the child could not
    // start in a later activation.
    void OnEnd(BehaviourTree& tree) override {
        bt::Decorator::OnEnd(tree);
        stopped_ = false;
    }
    // Running must pass through unchanged, or the parent would take the node as finished while its
    // child is still at work. With ReturnStatus set to Failure, a child's Success becomes Failure,
    // but Running stays Running.
    TaskStatus Decorate(TaskStatus status) const override {
        return status == TaskStatus::Running ? status : ReturnStatus;
    }

protected:
    // Called from CanExecute, possibly several times before the child has executed, so an override
    // should answer from current state and not count its calls.
    virtual bool Condition(BehaviourTree& tree) = 0;

private:
    bool stopped_ = false;
};

class NotHaveThisWeapon : public BotConditionDecorator {
public:
    Data::ItemType itemType = Data::ItemType::GreatSword;
    void OnStart(BehaviourTree& tree) override;

protected:
    bool Condition(BehaviourTree& tree) override;

private:
    // Empty means no weapon is known, which an ItemType alone could not express.
    std::optional<Data::ItemType> weapon_;
};

class OnAir : public BotConditionDecorator {
public:
    void OnLoad(BehaviourTree& tree) override;

protected:
    bool Condition(BehaviourTree& tree) override;

private:
    Host::Handle<Actor> hero_;
};

class TargetClose : public BotConditionDecorator {
public:
    SharedActor myActor;
    float distanceFromTarget = 3.f;
    void OnStart(BehaviourTree& tree) override;

protected:
    bool Condition(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

class TargetUseWeapon : public BotConditionDecorator {
public:
    SharedActor targetActor;
    Data::ItemType itemType = Data::ItemType::GreatSword;
    void OnStart(BehaviourTree& tree) override;

protected:
    bool Condition(BehaviourTree& tree) override;

private:
    std::optional<Data::ItemType> weapon_;
};

}  // namespace Framework::Bots
