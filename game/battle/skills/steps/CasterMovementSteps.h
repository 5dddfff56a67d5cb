#pragma once
// Steps that move or turn the caster through its movement engine: chase the target until in range
// and lined up, charge at the target or straight ahead, wander to a random point and stand, and
// face the target.

#include <string>

#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Framework::Skills {

// Runs to the current target (or the first ally) until within `_range` horizontally, then lines
// up vertically; the skill engine lets a more urgent skill stop a chain while this exact step runs.
class RunningToTargetTask : public SkillTask {
public:
    RunningToTargetTask() = default;

    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void Run() override;
    void Interrupt() override;

    bool ReachTarget() const { return _reachTarget; }
    float CurrentOffsetY() const { return _currentOffsetY; }

    static void DeclareFields(Host::TypeBuilder<RunningToTargetTask>& t);

private:
    void StopRunning();
    bool LineUp(Character::Actor& caster, const Character::Actor& target, float dx);

    float _timeOut = 0.f;
    Host::Handle<Host::Transform> _aimPoint;
    std::string _movingAnimation = "run";
    std::string _idleAnimation = "idle";
    bool _loopAnimation = true;
    bool _follow = false;
    bool followAlly = false;
    float _range = 1.f;
    bool _completeIfInRange = false;
    float _offsetY = 0.f;
    float _yRandomOffset = 0.5f;
    Attributes::OwnModifierData _speedMod;

    Host::RuntimeOnly<bool> _reachTarget;
    Host::RuntimeOnly<float> _currentOffsetY;
    Host::RuntimeOnly<float> _aimHeight;
    Host::RuntimeOnly<Host::Vector3> _dest;
    Host::RuntimeOnly<float> _timeOutTimer;
    Host::RuntimeOnly<bool> _speedModAdded;
};

// Charges along the begin-time offset to the target (not normalised) until the bound; a charge
// that checks obstacles stops before a blocked grid cell and plays its hit animation.
class ChargeToTargetTask : public SkillTask {
public:
    ChargeToTargetTask() = default;

    void Begin() override;
    void Run() override;

    bool BlockByObstacle() const { return _blockByObstacle; }

    static void DeclareFields(Host::TypeBuilder<ChargeToTargetTask>& t);

private:
    bool NextStepBlocked(Character::Actor& caster) const;

    Host::Handle<Host::Transform> _aimPoint;
    float _speed = 1.f;
    bool _checkingObstacle = false;
    std::string _hitAnimation = "hit1";

    Host::RuntimeOnly<Host::Vector3> _chargeDir;
    Host::RuntimeOnly<bool> _blockByObstacle;
};

// Charges `_distance` along the caster's facing, or to an edge of its bound when asked.
class ChargeCurrentDirectionTask : public SkillTask {
public:
    ChargeCurrentDirectionTask() = default;

    void Begin() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<ChargeCurrentDirectionTask>& t);

private:
    float _speed = 1.f;
    float _distance = 1.f;
    bool _checkBoundH = false;
    bool _checkBoundV = false;

    Host::RuntimeOnly<Host::Vector3> _chargeDir;
    Host::RuntimeOnly<Host::Vector3> _startPos;
};

// Walks to a random point of the caster's bound (or around it) and stands there a while.
class RandomMovementTask : public SkillTask {
public:
    RandomMovementTask() = default;

    void Begin() override;
    void End() override;
    void Run() override;
    void Interrupt() override;

    Host::Vector3 Destination() const { return _destination; }

    static void DeclareFields(Host::TypeBuilder<RandomMovementTask>& t);

private:
    std::string _runAnimation = "run";
    std::string _idleAnimation = "idle";
    bool _global = true;
    float _standingDuration = 1.f;
    Host::Bound2D _localBound;

    Host::RuntimeOnly<Host::Vector3> _destination;
    Host::RuntimeOnly<bool> _reachTarget;
    Host::RuntimeOnly<float> _standingTimer;
};

// Faces the current target once at begin, or every frame (then it never completes by itself).
class FacingTargetTask : public SkillTask {
public:
    FacingTargetTask() = default;

    void Begin() override;
    void Run() override;

    static void DeclareFields(Host::TypeBuilder<FacingTargetTask>& t);

private:
    bool _once = false;
};

}  // namespace Framework::Skills
