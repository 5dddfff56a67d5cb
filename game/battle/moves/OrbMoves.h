#pragma once
// The orb's summoning and field moves and the demon hand: a guarded beam that explodes ahead and
// plants a lightning tower, a blizzard that calls a trident at the hero, a gravity field thrown
// ahead whose upgrade deepens its vulnerability, and a long reach strike swept ahead.

#include <memory>
#include <string>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/MoveMechanics.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"

namespace Framework::Character {

class LazeBeam : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kExplosionAhead = 0.8f;
    static constexpr float kTowerAhead = 2.2f;
    static constexpr float kBlastRadius = 3.f;
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<LazeBeam>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    Host::Handle<Host::GameObject> _tower;
    Host::Handle<Host::GameObject> _explosion;
    float _chargePointGain = 0.f;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _summonEventData;
    Host::RuntimeOnly<DamageGuard, 1> _damageReductionMod;
};

class Blizzard : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    static void DeclareFields(Host::TypeBuilder<Blizzard>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event&) override {}

    Host::Handle<Host::GameObject> _trident;
    float _chargeGainPercentage = 0.f;  // authored, unused by the move
};

class GravityAncession : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    // Writes −v/100 into the vulnerability template every field's statuses are copied from.
    void SetUpgradeValue(float value) override;
    static void DeclareFields(Host::TypeBuilder<GravityAncession>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;

    Host::Handle<Host::GameObject> _bullet;
    float _chargeGainPercentage = 0.f;
    float _range = 3.f;
    Host::Handle<Host::GameObject> _vulnerableStatus;
};

class DemonHand : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kSweepRadius = 2.f;
    void InitializeStateMachine() override;
    void Exit() override;
    static void DeclareFields(Host::TypeBuilder<DemonHand>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    float _chargeGainPercentage = 0.f;
    float _range = 4.f;
    Host::RuntimeOnly<std::unique_ptr<AttackCircleCast2D>> _areaDamage;
};

}  // namespace Framework::Character
