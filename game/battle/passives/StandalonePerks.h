#pragma once
// Hero perks with no shared base: each mixes its own modifiers, listening and polling. One-hit
// damage bonuses go through the defender's calculator as the condition perks' do.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/passives/HitPassives.h"
#include "game/battle/passives/PassiveSupport.h"
#include "host/deferred/RoutineHandle.h"

namespace Framework::Character {
class FighterBasicAttack;
class PlayerActor;
}  // namespace Framework::Character
namespace Framework::Status {
class BaseStatus;
}

namespace Framework {

// Every socketed rune stat raised by a share of itself, with the rune's own modifier type.
class RuneMaster : public Passive::OwnedPassive {
public:
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override {
        _buffPercentage = Passive::UpgradeShare(values);
    }
    static void DeclareFields(Host::TypeBuilder<RuneMaster>& t);

private:
    float _buffPercentage = 0.f;
    Host::RuntimeOnly<std::map<std::string, std::vector<Passive::StatModifierPtr>, std::less<>>> _buffModifiers;
};

// "CritChance" while on, and "CritDamageMul" lowered on every enemy in range; the hero's own
// "CritDamageMul" rises by a share per enemy in range, at most +1. Checked every 0.3 s.
class SerialKiller : public Passive::OwnedPassive {
public:
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    double CheckEnemies();
    const Passive::StatModifierPtr& CritDamageModifier() const { return _critDamageModifier; }
    const Passive::StatModifierPtr& DebuffModifier() const { return _debuffCritDamageModifier.value(); }
    static void DeclareFields(Host::TypeBuilder<SerialKiller>& t);

private:
    float _range = 0.f;
    float _critDamagePercentagePerEnemy = 0.f;
    Tallowpine::Stat::OwnModifierPtr _critChanceModifier;
    Tallowpine::Stat::OwnModifierPtr _debuffCritDamageModifier;
    Host::RuntimeOnly<Host::RoutineHandle> _updateCor;
    Host::RuntimeOnly<Passive::StatModifierPtr> _critDamageModifier;
    // The enemies holding the debuff now: Remove takes it off them, wherever they went meanwhile.
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _debuffed;
};

// Damage, move speed and attack speed by whole gaps of charge points, every frame.
class Frenzy : public Passive::OwnedPassive {
public:
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;  // three values: a charge skill
    double FollowCharge();
    const Passive::StatModifierPtr& DamageModifier() const { return _damageModifier; }
    static void DeclareFields(Host::TypeBuilder<Frenzy>& t);

private:
    float _chargeGap = 20.f;
    float _damagePerCharge = 0.f;
    float _movementSpeedPerCharge = 0.f;
    float _attackSpeedPerCharge = 0.f;
    Host::RuntimeOnly<Host::RoutineHandle> _updateCor;
    Host::RuntimeOnly<Passive::StatModifierPtr> _damageModifier;
    Host::RuntimeOnly<Passive::StatModifierPtr> _moveSpeedModifier;
    Host::RuntimeOnly<Passive::StatModifierPtr> _atkSpeedModifier;
};

// The first computed hit after a skill-state entry is boosted and buffs the hero.
class IronGrip : public Passive::OwnedPassive {
public:
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    void OnCastSkill(Character::Actor* owner, Character::BaseSkillState* skillState);
    void BeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource);
    static void DeclareFields(Host::TypeBuilder<IronGrip>& t);

private:
    Host::Handle<Host::GameObject> _buffStatus;
    Tallowpine::Stat::OwnModifierPtr _damageModifier;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<Passive::Subscription> _castListener;
    Host::RuntimeOnly<Passive::Subscription> _beginListener;
};

// Attack speed while on; by chance a charge point on a kill and another on hitting a Rare or
// Legendary monster.
class Poacher : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override { _chanceGainChargeOnHit = Passive::UpgradeShare(values); }
    void AfterHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    static void DeclareFields(Host::TypeBuilder<Poacher>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _attackSpeedModifier;
    float _chanceGainChargeOnKill = 0.f;
    float _chanceGainChargeOnHit = 0.f;
    Host::RuntimeOnly<Passive::Subscription> _resultListener;
};

// Crowd control on the hero lasts differently; a stun or knockdown may heal it.
class ColdHeart : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override { _healingPercentage = Passive::UpgradeShare(values); }
    void OnAddStatus(Character::Actor* source, Character::Actor* target, Status::BaseStatus* status);
    static void DeclareFields(Host::TypeBuilder<ColdHeart>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _ccDurationModifier;
    float _healingChance = 0.f;
    float _healingPercentage = 0.f;
    Host::RuntimeOnly<Passive::Subscription> _addStatusListener;
};

// A one-hit bonus against Legendary monsters; reflected damage does not reach the hero while on.
class Lucidity : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    void BeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource);
    static void DeclareFields(Host::TypeBuilder<Lucidity>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _damageModifier;
    Host::RuntimeOnly<Passive::Subscription> _beginListener;
};

// A one-hit bonus against a target under crowd control.
class Heartbreaker : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    void BeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource);
    static void DeclareFields(Host::TypeBuilder<Heartbreaker>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _damageModifier;
    Host::RuntimeOnly<Passive::Subscription> _beginListener;
};

// Less damage taken from elites, bosses and mini-elites: one modifier on the three stats.
class Headhunter : public Passive::OwnedPassive {
public:
    void Initialize(Character::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    const Passive::StatModifierPtr& Modifier() const { return _damReductionModifier; }

private:
    Host::RuntimeOnly<Passive::StatModifierPtr> _damReductionModifier;
};

// The Fighter's basic attack carries an authored on-hit effect whose chance is the upgrade share.
class PassiveFighterAddStunRate : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    Damage::BaseDamageEffect* Effect() const { return _effect.get(); }
    static void DeclareFields(Host::TypeBuilder<PassiveFighterAddStunRate>& t);

private:
    Host::Handle<Damage::BaseDamageEffect> _effect;  // on the perk's object or below it
    Host::RuntimeOnly<Host::Handle<Host::Component>> _atkState;
};

// "CritChance" by the share of health lost, checked on every 30th frame, applied or not.
class PassiveFighterCritRatePerLossHp : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override { critRatePerHpDrop = Passive::UpgradeShare(values); }
    const Passive::StatModifierPtr& Modifier() const { return _statModifier.value(); }
    static void DeclareFields(Host::TypeBuilder<PassiveFighterCritRatePerLossHp>& t);

    float PerHpLoss = 0.01f;
    float critRatePerHpDrop = 0.f;

protected:
    void Update() override;

private:
    Tallowpine::Stat::OwnModifierPtr _statModifier;
    Host::RuntimeOnly<float> lastHealth;
};

}  // namespace Framework
