#pragma once
// The bot's movement nodes: run or dash away from the target (jumping over it when cornered), get
// behind it, dash into it, keep a short distance, walk up to it, stay inside the expected range and
// walk on to the next room. Each steers the hero's own input handler along x only.

#include "game/battle/bots/BotNodeKit.h"

namespace Framework::Bots {

enum class RunDirection : int { Left = 1, Right = 2, Jump = 4, JumpLeft = 5, JumpRight = 6 };

class DashAwayFromTarget : public BotAction {
public:
    bt::Shared<float> safeDistance = 3.f;
    bt::Shared<float> wallJumpDistance = 1.5f;
    bt::Shared<float> timeBeforeGiveUpRunning = 5.f;
    bt::Shared<bool> useJump = true;
    bt::Shared<float> dashCooldown = 0.3f;
    float decisionMakingTimeStep = 0.5f;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

    RunDirection Direction() const { return direction_; }

protected:
    TaskStatus RunAway(BehaviourTree& tree);

private:
    void Decide(BehaviourTree& tree, Actor& hero, float distance);
    void Face(Actor& hero, float sign) const;
    void DashAlong(BehaviourTree& tree, Actor& hero, IInputHandler& input, float sign);
    void JumpAlong(BehaviourTree& tree, Actor& hero, IInputHandler& input, float sign);
    void TryDash(BehaviourTree& tree, IInputHandler& input);

    TargetPosition target_;
    double nextDecision_ = 0.0;
    double nextDash_ = 0.0;
    double giveUp_ = 0.0;
    RunDirection direction_ = RunDirection::Left;
};

// Runs away only while the target is in its rage ("FighterRage").
class RunAwayFromRage : public DashAwayFromTarget {
public:
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class JumpAndDashBehindTarget : public BotAction {
public:
    float distanceBehindTarget = 1.f;
    float deltaDistance = 0.2f;
    bool useJump = false;
    float jumpAndDashAter = 0.2f;
    float DashCooldown = 0.8f;
    float DashHeight = 1.5f;
    bool StopWhenAlreadyBehindTarget = true;
    bool StopWhenAboveTarget = true;
    float deltaDistanceOnAir = 1.f;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

    float GoalX() const { return gotoPos_; }

private:
    void Dash(IInputHandler& input);
    TargetPosition target_;
    double nextDash_ = 0.0;
    double nextJump_ = 0.0;
    float targetDir_ = 1.f;
    float gotoPos_ = 0.f;
};

class DashIntoTarget : public BotAction {
public:
    float stopDistance = 0.f;
    float deltaDistance = 0.2f;
    bt::Shared<float> dashCooldown;

    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

private:
    double nextDash_ = 0.0;
};

class KeepShortDistanceFromTarget : public BotAction {
public:
    bt::Shared<float> farDistance = 1.f;
    bt::Shared<float> closeDistance = 0.5f;
    TaskStatus ReturnTaskOnClose = TaskStatus::Success;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

class MoveToTarget : public BotAction {
public:
    bt::Shared<float> stopDistance;
    bool returnSuccessOnStop = true;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    TargetPosition target_;
};

// Walks and dashes right while the hero is left of the expected range's left x.
class StayInsideBound : public BotAction {
public:
    bt::Shared<Host::Vector2> ExpectedXBound;
    TaskStatus OnAlreadyInBound = TaskStatus::Success;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

// Walks and dashes right until a target appears.
class GoToNextAdventureStage : public BotAction {
public:
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

}  // namespace Framework::Bots
