#pragma once
// Small nodes that pace a bot: turn to the target at once or after a reaction delay, wait for the
// idle state or a take-off, and wait for a new target.

#include "game/battle/bots/BotNodeKit.h"

namespace Framework::Bots {

class FaceToTarget : public BotAction {
public:
    TaskStatus StatusReturnOnUpdate = TaskStatus::Success;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

// Turns only after the target has been behind the hero for ReactionTime; never succeeds.
class FaceToTargetDelayReact : public BotAction {
public:
    bt::Shared<float> ReactionTime = 0.33f;
    bool WaitForEndOfAnim = false;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
    bool lookingAtTarget_ = false;
    bool changingDirection_ = false;
    double turnTime_ = 0.0;
};

class WaitForIdleState : public BotAction {
public:
    float MaxWaitTime = 2.f;
    TaskStatus OutOfTimeStatus = TaskStatus::Success;
    bool keepOnAirDirection = true;
    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    Host::Handle<Character::BehaviourTreeInput> input_;
    double waitEnd_ = 0.0;
};

class WaitForJumpState : public BotAction {
public:
    float MaxWaitTime = 2.f;
    TaskStatus OutOfTimeStatus = TaskStatus::Success;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    double waitEnd_ = 0.0;
};

class WaitForNextTarget : public BotAction {
public:
    TaskStatus OnHaveNewTarget = TaskStatus::Success;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

}  // namespace Framework::Bots
