#pragma once
// The on-hit effects a DamageDealer runs: before the defender's calculator (BEFORE) or after a
// successful hit (AFTER). Most change one hit through temporary modifiers on the defender's
// calculator (the first modifier per stat name wins until the calculator's next accepted hit);
// others shove the defender, start statuses, fill the attacker's charge or hit back. Each effect
// that rolls its chance stops at a failed roll. Per-hit paths allocate nothing: modifiers are made
// when the effect awakes and only change value on a hit.
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/effects/HitEffectTargets.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Damage {

using Attributes::ModifierData;
using Tallowpine::Stat::StatModifierPtr;

// Adds the listed modifiers to the defender's calculator: the attacker's, then the defender's.
void AddTemporaryModifiers(Character::Actor& defender, const std::vector<ModifierData>& attackerTemp,
                           const std::vector<ModifierData>& defenderTemp);

// Adds `ModData` to the defender's stats for exactly the hits of skill `SkillId` by `Attacker`: on
// "begincal" it goes on, on "damresult" it comes off. A hit's skill is the damage source's SkillId.
class AttributeDamageEffect : public BaseDamageEffect {
public:
    AttributeDamageEffect() = default;
    // A copy gets its own modifier and listens once it is enabled.
    AttributeDamageEffect(const AttributeDamageEffect& other);
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor&, Character::Actor&) override {}

    ModifierData& ModData() { return _defenderModData; }
    void SetModData(ModifierData data) { _defenderModData = std::move(data); }
    Host::Handle<Character::Actor> Attacker;
    int SkillId = -1;

    void OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender, DamageSource& source);
    void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, DamageSource& source, HitResult result);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsOurs(const Character::Actor* attacker, const DamageSource& source) const;
    ModifierData _defenderModData;
    Tallowpine::EventSystem::Subscription _beginCalculation;
    Tallowpine::EventSystem::Subscription _damageResult;
};

// Attacker "Damage" + the attacker's damage × `_healthPercentToDamage`.
class BuffDamageByHealth : public BaseDamageEffect {
public:
    BuffDamageByHealth() = default;
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _healthPercentToDamage = 0.f;

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<StatModifierPtr> _mod;
};

// Makes the hurt roll of this hit succeed ("HurtChance" +1 on the attacker).
class DamageHurtEffect : public BaseDamageEffect {
public:
    DamageHurtEffect() = default;
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<StatModifierPtr> _mod;
};

// Shoves the defender along the attacker's facing by `_pushTargetBackDistance` at 20 units a
// second; bosses, obstacles (the object's tag) and static bodies stay put.
class DamageKnockBack : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _pushTargetBackDistance = 0.f;
};

// Shoves the defender away from the attacker (only sideways when `_horizontalOnly`), easing out.
class DamageKnockBackDirection : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _pushTargetBackDistance = 0.f;
    bool _horizontalOnly = false;
};

// Attacker "Damage" + `_mod` (from data); the defender's statuses are not looked at.
class DamageOnDebuffTarget : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    StatModifierPtr _mod;
};

// A projectile's hit grows with the distance flown: attacker "Damage" PercentAdd of
// `_buffPercentagePerMeter` × the distance from the defender to where the projectile started, on
// the defender's calculator (the one resolving this hit). Apply acts only on a projectile.
class DamageOverDistanceEffect : public BaseDamageEffect {
public:
    DamageOverDistanceEffect() = default;
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    void ApplyAtDistance(Character::Actor& defender, float distance);
    float _buffPercentagePerMeter = 0.f;

protected:
    void Awake() override;

private:
    Host::RuntimeOnly<StatModifierPtr> _mod;
};

// Starts the damage-over-time status on the defender (not forced). A new DamageOvertime gets this
// effect's damage and health share on top of its own; a refresh of one already there gets nothing.
class DamageOvertimeEffect : public BaseDamageEffect {
public:
    DamageOvertimeEffect() = default;
    DamageOvertimeEffect(const DamageOvertimeEffect& other) = default;
    static void DeclareFields(Host::TypeBuilder<DamageOvertimeEffect>& t);
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    DamageDealer _damageDealer;
    Host::Handle<Host::GameObject> _dotEffect;
};

// Fills a hero attacker's charge meter.
class GainChargeOnHitEffect : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _chargeGainPercentage = 0.f;
};

// A summoned unit's hit heals its master by a share of the master's maximum health, through
// "hchange" (the heal relay heals it).
class HealMasterEffect : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    Host::Handle<ISummonedUnit> _minion;
    float _percentage = 0.f;
};

// TemporaryAttributeEffect for the first `_maxUse` hits until Reset.
class LimitUseTempAttribute : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    void Reset() { _count = 0; }
    int _maxUse = 1;
    std::vector<ModifierData> _attackerTemp;
    std::vector<ModifierData> _defenderTemp;
    int _count = 0;
};

// After a successful hit, hits the attacker back with `_damagePercentage` of its own damage (the
// defender as attacker). Its dealer is a REFLECT dealer unless the data says otherwise, so the
// hero's combo and hit sound ignore it.
class ReflectDamageToSelf : public BaseDamageEffect {
public:
    ReflectDamageToSelf();
    ReflectDamageToSelf(const ReflectDamageToSelf& other) = default;
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::AFTER; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _damagePercentage = 0.f;
    DamageDealer _damageDealer;
};

// Hands a damage-over-time status (a template: its later copies start from it) the damage of a
// source dealer as its damage per second.
class SetDamageOvertimeValue : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    Host::Handle<IDamageOvertimeStatus> _damageOvertime;
    DamageDealer* _sourceDamageDealer = nullptr;  // the owner's, which outlives the effect
    static void DeclareFields(Host::TypeBuilder<SetDamageOvertimeValue>& t);
};

// Starts a status on the defender.
class StatusDamageEffect : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    Host::Handle<Host::GameObject> _statusPrefab;
    bool _forced = false;
};

// A shove timed to an animation: `_dist` along the attacker's facing over `_duration`, bosses too.
class SyncedDamageKnockBack : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return _applyOrder; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _dist = 0.f;
    float _duration = 0.f;
    HitEffectApplyOrder _applyOrder = HitEffectApplyOrder::BEFORE;
};

// TemporaryAttributeEffect while the defender's health share is at most the threshold.
class TempAttributeHealthThreshold : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    float _healthPercentageThreshold = 0.f;
    std::vector<ModifierData> _attackerTemp;
    std::vector<ModifierData> _defenderTemp;
};

class TemporaryAttributeEffect : public BaseDamageEffect {
public:
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    void Apply(Character::Actor& attacker, Character::Actor& defender) override;
    std::vector<ModifierData> _attackerTemp;
    std::vector<ModifierData> _defenderTemp;
};

}  // namespace Framework::Damage
