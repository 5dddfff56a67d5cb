#pragma once
// Named moves whose character lies in how they hit: a flurry whose counted strike carries a status
// effect, a guarded dash blow that knocks down on critical hits, an earthquake strike followed by a
// roar with a dealer each, and a cry that drags nearby enemies in before an explosion.

#include <memory>
#include <string>

#include "game/battle/combat/detection/AttackDetectors.h"
#include "game/battle/moves/NamedMove.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"

namespace Framework::Damage {
class StatusDamageEffect;
}

namespace Framework::Character {

// One strike per "attack" event in a circle of radius 2 ahead; only the strike numbered
// `_numberOfAttackEvent` in a cast carries the status effect.
class Multistrike : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    static constexpr float kStrikeRadius = 2.f;

    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    int AttackEventCount() const { return _attackEventCount; }

    static void DeclareFields(Host::TypeBuilder<Multistrike>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnAttack(const Host::Skeleton::Event& e) override;

    std::string _sound;
    float _chargeGainPercentage = 0.f;
    float _range = 2.f;
    int _numberOfAttackEvent = 8;
    Host::Handle<Damage::StatusDamageEffect> _statusDamageEffect;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<int> _attackEventCount;
};

// A dash blow over a box centred on the hero from a quarter of its height below its centre; a
// critical hit knocks the target down. Guarded and deaf to its skeleton outside a cast.
class BlitzAttack : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;

    static void DeclareFields(Host::TypeBuilder<BlitzAttack>& builder);

protected:
    bool HearsEventsForLife() const override { return false; }
    // Any travel is the animation's own; the blow shakes nothing.
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnCameraShake(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;

    std::string _dashSound;
    float _chargePointGain = 0.f;
    Host::Vector2 _areaSize{2.f, 2.f};
    Host::Handle<Host::GameObject> _knockdown;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapArea>> _areaDamage;
    Host::RuntimeOnly<DamageGuard, 10> _damageReductionMod;
};

// An earthquake strike ahead ("attack1", its own unscaled dealer), then a roar around the hero
// ("attack2", the dealer the upgrade scales) whose sound plays once a cast. A critical hit of
// either hurts the target.
class Sunder : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;
    void Exit() override;
    Damage::DamageDealer& RoarDamageDealer() { return _damageDealer; }
    Damage::DamageDealer& EarthquakeDamageDealer() { return _earthquakeDamageDealer; }

    static void DeclareFields(Host::TypeBuilder<Sunder>& builder);

protected:
    void OnMove(const Host::Skeleton::Event& e) override { KeepMoveTween(e); }
    void OnOtherEvent(const Host::Skeleton::Event& e) override;
    void OnAttackSuccess(Actor& target, bool critical, Host::Vector3 hitPoint);
    void OnDestroy() override;

    std::string _earthquakeSound;
    std::string _roarSound;
    float _chargePointGain = 0.f;
    float _earthquakeRadius = 1.f;
    float _earthquakeRange = 1.f;
    float _roarRadius = 2.f;
    Host::Handle<Host::GameObject> _hurtStatus;
    Damage::DamageDealer _earthquakeDamageDealer;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _earthquakeDamage;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _roarDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _earthquakeEventData;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _roarEventData;
    Host::RuntimeOnly<bool> _roar;
    Host::RuntimeOnly<bool> _earthquakeDealerFollowsHero;
};

// A cry: "hut" drags every enemy within `_range` of the hero (bosses excepted) toward it, then
// "attack" ends the hero's drags on every enemy and explodes around the hero.
class Provoke : public SharedNamedMove, public IFirstSkill, public ISecondSkill, public IThirdSkill {
public:
    void InitializeStateMachine() override;
    void Enter() override;

    static void DeclareFields(Host::TypeBuilder<Provoke>& builder);

protected:
    void OnMove(const Host::Skeleton::Event&) override {}
    void OnAttack(const Host::Skeleton::Event& e) override;
    void OnOtherEvent(const Host::Skeleton::Event& e) override;

    std::string _screamExplodeSound;
    std::string _explodeSound;
    float _chargePointGain = 0.f;
    float _radius = 2.f;
    float _range = 5.f;
    Host::Handle<Host::GameObject> _pullStatus;
    Host::RuntimeOnly<std::unique_ptr<AttackOverlapCircle>> _areaDamage;
    Host::RuntimeOnly<const Host::Skeleton::EventData*> _hutEventData;
};

}  // namespace Framework::Character
