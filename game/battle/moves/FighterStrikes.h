#pragma once
// The Fighter's named strikes, each paid for in health on entry: a guarded slam that ends
// standing, a run of kicks whose counted one carries a status effect, a flurry of punches each with
// its own reach and sound (the last carrying the effect), and a punch whose wave runs along a ray.

#include <memory>
#include <string>
#include <vector>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/NamedMove.h"
#include "host/math/Vector.h"

namespace Framework::Damage {
class StatusDamageEffect;
}

namespace Framework::Character {

// A slam in a circle 0.2 below the hero's centre, guarded by "DmgReduction" + 10; its step
// outlives it, and it ends in the idle state, not through the sheathing states.
class FighterSlam : public FighterNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kCentreDrop = 0.2f;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<FighterSlam>& builder);

protected:
    void Finish() override { ToIdleState(); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    float _chargePointGain = 0.f;
    float _range = 1.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<DamageGuard, 10> _damageReductionMod;
};

// A kick per "attack" event in a circle `offsetX` ahead; the kick numbered `_numberOfAttackEvent`
// (from 1) carries the status effect.
class FuryKick : public FighterNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    int AttackEventCount() const { return _attackEventCount; }

    static void DeclareFields(Host::TypeBuilder<FuryKick>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    float _chargeGainPercentage = 0.f;
    float offsetX = 1.f;
    float radius = 1.f;
    int _numberOfAttackEvent = 4;
    Host::Handle<Damage::StatusDamageEffect> _statusDamageEffect;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _voiceEventData;
    Host::RuntimeOnly<int> _attackEventCount;
};

// A punch per "attack" event from the `attacks` list, in order: a flat box along the hero's centre
// line reaching the entry's `_range` ahead, then the entry's sound; the last entry's punch carries
// the status effect. An event past the list's end does nothing (logged once a cast).
class FistOfFury : public FighterNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    struct AttackData {
        std::string _attackSound = "SFX_Fighter_Normal Attack Free hit";
        float _range = 1.f;
    };

    void InitializeStateMachine() override;
    void Enter() override;
    int AttackEventCount() const { return _attackEventCount; }

    static void DeclareFields(Host::TypeBuilder<FistOfFury>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;

    std::vector<AttackData> attacks;
    float _chargeGainPercentage = 0.f;
    Host::Handle<Damage::StatusDamageEffect> _statusDamageEffect;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaDamage;
    Host::RuntimeOnly<int> _attackEventCount;
    Host::RuntimeOnly<bool> _warnedPastList;
};

// A punch whose wave runs along a ray from `attackRange` x to `attackRange` y ahead of the hero's
// centre; shakes with the camera's first preset.
class FighterAirWavePunch : public FighterNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;

    static void DeclareFields(Host::TypeBuilder<FighterAirWavePunch>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnCameraShake(const Host::Skeleton::Event&) override { ShakeCamera(0); }
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    float _chargePointGain = 0.f;
    Host::Vector2 attackRange{0.f, 1.f};
    Host::RuntimeOnly<std::unique_ptr<AttackRaycast2D>> _meleeAttack;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _voiceEventData;
};

}  // namespace Framework::Character
