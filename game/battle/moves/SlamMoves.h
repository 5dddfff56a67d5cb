#pragma once
// Named moves that hit once or twice from one animation after a short forward step: the guarded
// ground slam with its self-buff, the leap ending in a circle cast with a critical bonus, the
// upward slash over a box ahead, and the rolling smash whose critical hits heal the hero.

#include <memory>
#include <string>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/MoveMechanics.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Framework::Character {

// A slam in a circle just below the hero's centre; the hero takes less damage while it lasts and
// carries its buff status from the first moment. Its forward step outlives the move.
class GroundSlam : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kCentreDrop = 0.2f;  // the circle's centre below the hero's centre

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<GroundSlam>& builder);

protected:
    void ApplySelfStatuses() override;
    void OnAttack(const Host::Skeleton::Event& e) override;

    float _chargePointGain = 0.f;
    float _range = 1.f;
    Host::Handle<Host::GameObject> _buffStatus;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<DamageGuard, 10> _damageReductionMod;
};

// A forward leap ending in a circle swept ahead; the hero's critical chance is raised by 1 while
// the move runs, whichever way it ends.
class LeapSlam : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<LeapSlam>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    float _chargePointGain = 0.f;
    float _radius = 0.5f;
    float _range = 2.f;
    Host::RuntimeOnly<std::unique_ptr<AttackCircleCast2D>> _areaDamage;
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _critMod;
};

// An upward slash over a box from half a unit behind the hero's centre to `_areaSize` x ahead and
// `_areaSize` y above it; shakes with the camera's first preset. Its forward step outlives it.
class SkySlash : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kRearReach = 0.5f;

    void InitializeStateMachine() override;
    void Enter() override;

    static void DeclareFields(Host::TypeBuilder<SkySlash>& builder);

protected:
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnCameraShake(const Host::Skeleton::Event&) override { ShakeCamera(0); }

    float _chargePointGain = 0.f;
    Host::Vector2 _areaSize{10.f, 3.f};
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaDamage;
};

// A roll that hits around the hero on "attack" and once more on the landing blow ("attack2"),
// which also silences the rolling sound. The first five critical hits of a cast heal the hero.
class RollingSmash : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr int kMaxHealsPerCast = 5;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    int HealingCount() const { return _healingCount; }

    static void DeclareFields(Host::TypeBuilder<RollingSmash>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;
    void OnAttackSuccess(bool critical, Host::Vector3 hitPoint);

    std::string _screamLandingSound;
    std::string _landingSound;
    float _chargeGainPercentage = 0.f;
    float _radius = 1.f;
    float _healingPercentagePerCrit = 0.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _landingAttackEventData;
    Host::RuntimeOnly<int> _healingCount;
};

}  // namespace Framework::Character
