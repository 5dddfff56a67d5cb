/*
 * Declares nodes that keep their tunable fields public, where the registrations can reach them,
 * and the state of a run private. Shared fields are read through the tree when needed, while plain
 * ones belong to the node itself. Skills and input handlers are kept as handles, which are checked
 * before use because their objects may be gone.
 */
#pragma once
// The bot's attack nodes: the basic-attack combo, the air attack after a jump, the fighter's
// chasing attack, and the two moves that need steering while they last: the charged blow, held
// and released at the right moment, and the blade vortex, zigzagging around the target.

#include <memory>

#include "game/battle/bots/BotNodeKit.h"

namespace Framework::Character {
class BladeVortex;
class ChargedBlow;
}  // namespace Framework::Character

namespace Framework::Bots {

class BasicAttackCombo : public BotAction {
public:
    bt::Shared<float> effectiveAttackRange = 0.8f;
    bt::Shared<float> comboTime = 1.5f;
    bt::Shared<bool> TargetGetOutOfRange;
    // When false, a target out of range does not end the node, which then waits until comboTime is
    // over.
    bool ReturnFailureWhenTargetGetOutofRange = true;

    void OnReset(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    // Clock time from which the node may succeed, set by OnStart.
    double LastComboTime = -1.0;
    float lastDistance_ = 0.f;
};

class FullBasicAttack : public BotAction {
public:
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

class AirAttack : public BotAction {
public:
    float comboTime = 1.5f;
    // Height under which a falling hero begins its burst; a value as high as 99 in effect starts
    // it with the fall.
    float attackAtHeight = 99.f;
    bool isRandom = false;
    float attackAtHeightMin = 99.f;
    float attackAtHeightMax = 99.f;
    bool isBasedOnTargetDistance = false;
    // Result when the hero is on the ground before the burst has run its time.
    TaskStatus OnTouchGround = TaskStatus::Success;

    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

    float AttackHeight() const { return height_; }

private:
    Host::Handle<Character::BehaviourTreeInput> input_;
    TargetPosition target_;
    float height_ = 99.f;
    // True from the first press of the burst until OnEnd.
    bool StartAirAttack = false;
    double burstEnd_ = 0.0;
};

class FighterChaseAttack : public BotAction {
public:
    float stopDistance = 0.f;
    bt::Shared<float> dashCooldown;

    TaskStatus OnUpdate(BehaviourTree& tree) override;
    void OnEnd(BehaviourTree& tree) override;

private:
    // Earliest clock time of the next dash; 0 allows one on the first tick with a target.
    double nextDash_ = 0.0;
};

class ChargedBlowAction : public bt::Action {
public:
    SharedActor m_actor;
    SharedBehaviourInputHandler InputHandler;
    SharedControlCode ButtonCode;
    SharedBaseStateSkill skill;
    SharedTransform m_transform;
    // Both limits are exclusive: at exactly 1 or 3 the target is not in range.
    float minRange = 1.f;
    float maxRange = 3.f;
    // On the same scale as ChargeCounterPercentage(), so 66 and not 0.66.
    float useChargAttackAtPercentage = 66.f;
    float finalChargeDelayTiming = 0.33f;

    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

    bool IsPlayerInRange() const { return IsPlayerInRange_; }
    bool IsPlayerGetOutOfMaxRange() const { return isPlayerGetOutOfMaxRange; }

private:
    void ScheduleRelease(Character::BehaviourTreeInput& input);

    // Empty when the configured skill is not a ChargedBlow.
    Host::Handle<Character::ChargedBlow> _blow;
    bool IsPlayerInRange_ = false;
    bool isPlayerGetOutOfMaxRange = false;
    TargetPosition target_;
    // Shared with the scheduled releases, which may outlive the node.
    std::shared_ptr<TaskStatus> status_ = std::make_shared<TaskStatus>(TaskStatus::Running);
    // Idle ticks seen in this run, which limit the repeated presses.
    int idleCount_ = 0;
};

class BladeVortexAction : public BotAction {
public:
    SharedControlCode ButtonCode;
    SharedBaseStateSkill skillBladeVortex;
    float DistanceAroundTarget = 1.f;

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

    float Side() const { return side_; }

private:
    void Zigzag(Actor& hero, IInputHandler& input, const Actor& target);
    Host::Handle<Character::BladeVortex> vortex_;
    double endTime_ = 0.0;
    // Either 1 or -1: the side of the target that the hero is heading for.
    float side_ = 1.f;
};

}  // namespace Framework::Bots
