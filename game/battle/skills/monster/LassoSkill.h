#pragma once
// A monster throws a rope loop along an arc at its current target. A loop landing close enough
// catches the target: the caster, strengthened, runs about its bound in dashes with rests,
// dragging the target within a fixed distance until the catch time is over. A miss reels the
// rope back and ends once the loop is in the caster's hand again.

#include <array>
#include <string>

#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Ease.h"
#include "host/math/Vector.h"

namespace Host {
class Transform;
}
namespace Host::Effects {
class LineRenderer;
}
namespace Host::Skeleton {
class SkeletonAnimation;
class TrackEntry;
struct Event;
}  // namespace Host::Skeleton

namespace Framework::Skills {

class LassoSkill : public BaseSkill {
public:
    LassoSkill() = default;

    bool IsThrowing() const { return _isThrowing; }
    bool Caught() const { return _success; }
    bool IsPullingBack() const { return _isPullingStringBack; }
    bool ReachedDestination() const { return _reachDest; }
    bool IsRunning() const { return _isMoving; }
    Host::Vector3 CurrentMoveDestination() const { return _currentMoveDest; }
    const std::array<Host::Vector3, 5>& FlightPath() const { return _pts; }

    void StagehostAwake() override;
    void StagehostStart() override;
    static void DeclareFields(Host::TypeBuilder<LassoSkill>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;
    void OnDestroy() override;

private:
    void OnThrow(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Throw();
    Host::Vector3 HandPosition(Character::Actor& caster);
    void Land(Character::Actor& caster, Character::Actor& target);
    // False once the catch time is over.
    bool Drag(Character::Actor& caster, Character::Actor& target);
    void ShowRope(bool shown);

    std::string _handBoneName;
    Host::Handle<Host::Transform> _rootTrans;
    Host::Handle<Host::Transform> _firePoint;
    Host::Handle<Host::Effects::LineRenderer> _lineRenderer;
    Host::Handle<Host::Transform> _bulletLasso;
    Host::Handle<Host::Skeleton::SkeletonAnimation> _lassoAnim;
    Host::Handle<Host::Transform> _successLasso;
    float _lassoDuration = 3.f;
    float _throwingDuration = 0.5f;
    Host::EaseType _tweeningType = Host::EaseType::Linear;
    float _pullingBackSpeed = 10.f;
    float _maxDistance = 3.f;
    float _allowTargetOffset = 0.5f;
    std::string _eventThrowName = "attack";
    std::string _pullBackAnimationName;
    float _restDuration = 0.5f;
    Attributes::OwnModifierData _modData;

    Host::RuntimeOnly<Host::Handle<Character::Actor>> _target;
    Host::RuntimeOnly<Host::Vector3> _destination;
    Host::RuntimeOnly<bool> _isThrowing;
    Host::RuntimeOnly<bool> _success;
    Host::RuntimeOnly<bool> _isPullingStringBack;
    Host::RuntimeOnly<bool> _reachDest;
    Host::RuntimeOnly<std::array<Host::Vector3, 5>> _pts;
    Host::RuntimeOnly<int> _tweenId;
    Host::RuntimeOnly<Host::Vector3> _currentMoveDest;
    Host::RuntimeOnly<bool> _isMoving;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<float> _restTimer;
    Host::RuntimeOnly<int> _lassoSortingLayer;
    Host::RuntimeOnly<CasterEventListener> _casterEvents;
};

}  // namespace Framework::Skills
