#pragma once
// The states that move a monster in battle when its brain picks them: chasing its target with a
// dash, dashing out of a dangerous area, running from the nearest enemy for a while, attacking
// relentlessly while enraged, and walking into the battlefield from outside it. Cooldowns start
// when a state is left and count in Update whether the state is current or not, so the brain's
// decisions read them.

#include <string>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/ai/AIState.h"
#include "game/core/BaseArea.h"
#include "game/core/engines/LockFields.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {
class BaseSkill;
class Dash;
}  // namespace Framework::Skills

namespace Framework::AI {

// The dash skills the states use: pursuit dashes with 6, dodge plans with 7 and casts 6.
inline constexpr int kPursuitDashSkillId = 6;
inline constexpr int kDodgeDashSkillId = 7;
inline constexpr int kRageSkillId = -1;

// Chases the current target with a dash that must gain ground; a miss of `_successChance` or a
// dash that would not close in returns to the default state at once.
class ActorPursuitState : public AIState {
public:
    float _successChance = 0.75f;
    float _cooldown = 3.f;
    float _endPursuitRange = 6.f;
    float _noiseAngle = 45.f;

    float EndPursuitRange() const { return _endPursuitRange; }
    // Its own cooldown, or its dash cooling down or locked.
    bool IsCoodowning() const;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorPursuitState>& t);

protected:
    void Update() override;

private:
    Host::RuntimeOnly<Host::Handle<Skills::BaseSkill>> _dash;
    Host::RuntimeOnly<Host::EventSubscription> _dashExit;
    Host::RuntimeOnly<bool> _isCooldowning;
    Host::RuntimeOnly<float> _cooldownTimer;
};

// Flees the first dangerous area of the opposing side that holds the monster, by dash when it can
// and on foot, bouncing off the bound's edges, when it cannot. While Lock holds (a taunt) the brain
// never decides to dodge. Counted: a holder takes its own hold, the plain Set (and the data value)
// is the direct holder.
class ActorDodgeState : public AIState {
public:
    static constexpr float HEALTH_THRESHOLD = 0.7f;
    float _dangerousThreshold = -10.f;
    float _cooldown = 3.f;
    float _avoidConnerCooldown = 2.f;
    float _noiseAngle = 60.f;
    Character::CountedLock Lock;

    bool IsCooldowning() const { return _isCooldowning; }
    // At high health only areas scored below `_dangerousThreshold` count; at or below 70 % health
    // the threshold rises linearly to 0.
    float DangerousThreshold() const;

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorDodgeState>& t);

protected:
    void Update() override;

private:
    Host::RuntimeOnly<Host::Handle<Skills::BaseSkill>> _dash;
    Host::RuntimeOnly<Host::EventSubscription> _dashExit;
    Host::RuntimeOnly<Host::Handle<Stages::BaseArea>> _area;
    Host::RuntimeOnly<Host::Vector3> _direction;
    Host::RuntimeOnly<bool> _canDash;
    Host::RuntimeOnly<bool> _cornerBounce;
    Host::RuntimeOnly<float> _cornerTimer;
    Host::RuntimeOnly<bool> _isCooldowning;
    Host::RuntimeOnly<float> _cooldownTimer;
};

// Runs away from the nearest enemy for `_minDuration`, re-aiming every `_changeDirCooldown`.
class ActorKeepDistanceState : public AIState {
public:
    std::string _runAnimation = "run";
    std::string _idleAnimation = "idle";
    float _distance = 3.f;
    float _cooldownDuration = 3.f;
    float _minDuration = 2.f;
    float _changeDirCooldown = 2.f;

    float Distance() const { return _distance; }
    float MinDuration() const { return _minDuration; }
    bool IsCooldowning() const { return _isCooldowning; }
    void SetIsCooldowning(bool on) { _isCooldowning = on; }
    Character::Actor* CurrentThreat() const { return _threat.get(); }
    void SetCurrentThreat(Character::Actor* threat) { _threat = Host::Handle<Character::Actor>(threat); }
    // The nearest live, active enemy other than the monster; the earlier one on a tie.
    Character::Actor* FindPotentialThreat() const;

    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorKeepDistanceState>& t);

protected:
    void Update() override;

private:
    void ComputeRunDirection();

    Host::RuntimeOnly<Host::Handle<Character::Actor>> _threat;
    Host::RuntimeOnly<Host::Vector3> _runDirection;
    Host::RuntimeOnly<float> _durationTimer;
    Host::RuntimeOnly<float> _directionTimer;
    Host::RuntimeOnly<float> _cooldownTimer;
    Host::RuntimeOnly<bool> _isCooldowning;
};

// Entered while the monster holds a rage status: attacks (skill -1) every frame with its cooldown
// halved, walking to the target when it is out of reach.
class ActorRageState : public AIState {
public:
    float _delayIdle = 0.1f;

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorRageState>& t);

private:
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _cooldownModifier;
    Host::RuntimeOnly<float> _sqrRange;
    Host::RuntimeOnly<float> _delayTimer;
};

// A monster placed outside the arena walks to the bound's centre, then switches to `_nextState`.
class ActorEngageBattleState : public AIState {
public:
    std::string _nextState;  // a state class name

    void Enter() override;
    void Execute() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<ActorEngageBattleState>& t);

private:
    Host::RuntimeOnly<Host::Vector3> _destination;
};

// A monster that rushes in once per life, braking past its mark; any skill step's hit anywhere
// ("hittag") sends it to `_nextState` at once.
class FastRunEngagementState : public AIState {
public:
    std::string _nextState;
    std::string _runAnim = "run";
    std::string _brakeAnim = "idle";

    bool Engaged() const { return _engaged; }

    void InitializeStateMachine() override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void Reset() override;
    static void DeclareFields(Host::TypeBuilder<FastRunEngagementState>& t);

protected:
    void OnDestroy() override;

private:
    void OnHitTag(Character::Actor* attacker, Character::Actor* target, int skillId);

    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _hitTagListener;
    Host::RuntimeOnly<Host::Vector3> _destination;
    Host::RuntimeOnly<bool> _engaged;
    Host::RuntimeOnly<bool> _brake;
};

}  // namespace Framework::AI
