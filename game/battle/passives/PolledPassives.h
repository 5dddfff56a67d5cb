#pragma once
// Hero perks whose bonus follows a condition tested over time (the charge meter's share, enemies
// around), stacks on kills, grows until a critical hit, or lowers a stat of each target hit. The
// bases own the timing (a scheduler routine or an event); the perks name the stat and numbers.
// Remove stops a polling routine without switching the bonus off, and a stack series survives it.

#include <span>
#include <string_view>

#include "framework/stat/StatModifier.h"
#include "game/battle/passives/HitPassives.h"
#include "host/deferred/RoutineHandle.h"

namespace Framework::Status {
class StatStatus;
}

namespace Framework::Passive {

using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;

// A modifier of its own on one stat of the owner, put on by OnActive and taken off by OnDeactive.
class ToggledStatPassive : public OwnedPassive {
protected:
    virtual std::string_view StatName() const = 0;
    virtual const StatModifierPtr& BonusModifier() const = 0;
    void OnActive();
    void OnDeactive();
};

class ApplyOnChargeThreshold : public ToggledStatPassive {
public:
    void Initialize(Actor& owner) override;  // the owner is a hero with a charge meter
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    double Poll();
    bool IsActive() const { return _active; }
    static void DeclareFields(Host::TypeBuilder<ApplyOnChargeThreshold>& t);

protected:
    const StatModifierPtr& BonusModifier() const override { return _statModifier; }

private:
    float _chargeThreshold = 0.f;
    bool _above = false;
    Host::RuntimeOnly<Host::RoutineHandle> _updateCor;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<StatModifierPtr> _statModifier;
};

class ApplyOnEnemyAround : public ToggledStatPassive {
public:
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    double Poll();  // every 0.3 s
    bool IsActive() const { return _active; }
    static void DeclareFields(Host::TypeBuilder<ApplyOnEnemyAround>& t);

protected:
    const StatModifierPtr& BonusModifier() const override { return _modifier.value(); }

private:
    int _numberOfEnemies = 0;
    float _distance = 0.f;
    bool _greaterThan = false;
    Tallowpine::Stat::OwnModifierPtr _modifier;
    Host::RuntimeOnly<Host::RoutineHandle> _updateCor;
    Host::RuntimeOnly<bool> _active;
};

class ApplyStackableOnKill : public OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    int CurrentStack() const { return _currentStack; }
    void OnKilled(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    double Tick();
    static void DeclareFields(Host::TypeBuilder<ApplyStackableOnKill>& t);

protected:
    virtual void OnKill(int currentStack, Actor* attacker, Actor* defender, Damage::DamageSource& damageSource,
                        Damage::HitResult hitResult) = 0;
    virtual void OnExpire() = 0;

private:
    float _duration = 0.f;
    int _maxStack = 20;
    Host::RuntimeOnly<int> _currentStack;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Host::RoutineHandle> _timingCor;
    Host::RuntimeOnly<Subscription> _killListener;
};

class ApplyStatOvertime : public OwnedPassive {
public:
    void Initialize(Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;
    void AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    double Grow();
    const StatModifierPtr& Modifier() const { return _mod; }
    static void DeclareFields(Host::TypeBuilder<ApplyStatOvertime>& t);

protected:
    virtual std::string_view StatName() const = 0;
    virtual StatModType ModifierType() const = 0;

private:
    float _buffPercentage = 0.f;
    float _period = 1.f;
    Host::RuntimeOnly<StatModifierPtr> _mod;
    Host::RuntimeOnly<Host::RoutineHandle> _growthCor;
    Host::RuntimeOnly<Subscription> _resultListener;
};

class ApplyStatStatusOnHit : public OwnedPassive {
public:
    void Initialize(Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override { _upgradeValue = values.empty() ? 0.f : values[0]; }
    void AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);
    Host::GameObject* StatusTemplate() const { return _status.get(); }
    static void DeclareFields(Host::TypeBuilder<ApplyStatStatusOnHit>& t);

protected:
    virtual void OnApplyStatus(Status::StatStatus& status, float upgradeValue) = 0;

private:
    Host::Handle<Host::GameObject> _status;
    float _upgradeValue = 0.f;
    Host::RuntimeOnly<Subscription> _resultListener;
};

}  // namespace Framework::Passive

namespace Framework {

#define FRAMEWORK_CHARGE_PERK(Name, Stat)                                       \
    class Name : public Passive::ApplyOnChargeThreshold {                       \
    protected:                                                                  \
        std::string_view StatName() const override { return Stat; }             \
    };
FRAMEWORK_CHARGE_PERK(Escape, "Evasion")
FRAMEWORK_CHARGE_PERK(Hothead, "Damage")
FRAMEWORK_CHARGE_PERK(PassiveFighterAttackSpeedCharge, "AttackSpeed")
FRAMEWORK_CHARGE_PERK(Skillful, "SkillDamage")
#undef FRAMEWORK_CHARGE_PERK

class Besieged : public Passive::ApplyOnEnemyAround {
protected:
    std::string_view StatName() const override { return "Damage"; }
};
class Brawler : public Passive::ApplyOnEnemyAround {
protected:
    std::string_view StatName() const override { return "Damage"; }
};

// "Armor" raised by a share per kill, for a while after the last counted kill.
class Fortify : public Passive::ApplyStackableOnKill {
public:
    void Initialize(Passive::Actor& owner) override;
    void Apply() override;
    void Remove() override;
    void SetUpgradeValues(std::span<const float> values) override;  // seconds, not hundredths
    const Passive::StatModifierPtr& Modifier() const { return _modifier; }
    static void DeclareFields(Host::TypeBuilder<Fortify>& t);

protected:
    void OnKill(int currentStack, Passive::Actor*, Passive::Actor*, Damage::DamageSource&, Damage::HitResult) override;
    void OnExpire() override;

private:
    float _buffPercentage = 0.f;
    Host::RuntimeOnly<Passive::StatModifierPtr> _modifier;
};

class Deadeye : public Passive::ApplyStatOvertime {
protected:
    std::string_view StatName() const override { return "CritChance"; }
    Passive::StatModType ModifierType() const override { return Passive::StatModType::Flat; }
};

// Each target hit gets the status with its modifier at upgrade / -100: a lowered stat.
class Atrophy : public Passive::ApplyStatStatusOnHit {
protected:
    void OnApplyStatus(Status::StatStatus& status, float upgradeValue) override;
};

}  // namespace Framework
