#pragma once
// Statuses that act on a period while they run: damage to the target or to the enemies around it,
// heals (announced as "hchange"; the heal relay applies them), a hurt flag, another status handed
// out, a stat stolen, or a damage shield. Hits go through a DamageDealer, so they pass the
// defender's calculator like any other hit.

#include "framework/events/Subscription.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/effects/HitEffectTargets.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Damage {
class StealthAttributeEffect;
}

namespace Framework::Status {

// The family's model: hits its target every `_period` seconds for the template's damage plus
// `_damagePerSec` (and a share of the defender's maximum health), credited to its source.
// A pooled copy starts each life from its template's values, so reuse never compounds them.
class DamageOvertime : public BaseStatus, public Damage::IDamageOvertimeStatus {
public:
    DamageOvertime();

    float Damage() const { return _damagePerSec; }
    void SetDamage(float damage) override { _damagePerSec = damage; }
    float DamagePercentage() const { return _healthPercentagePerSec; }
    void SetDamagePercentage(float share) { _healthPercentagePerSec = share; }
    float Period() const { return _period; }
    void SetPeriod(float period) { _period = period; }
    Damage::DamageDealer& DamageDealer() override { return _damageDealer; }
    Host::RuntimeOnly<int> TargetId;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<DamageOvertime>& t);

protected:
    // A copy remembers the object it was copied from (or that one's template) and the values it
    // copied, so each life starts from them.
    void RemapHandles(const Host::HandleRemap& remap) override;
    void OnEnable() override;
    void Execute() override;

private:
    // Back to what the template holds now (or held when this copy was made, once it is gone).
    void RestoreTemplateValues();

    float _damagePerSec = 0.f;
    float _healthPercentagePerSec = 0.f;
    float _period = 1.f;
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Host::Handle<Actor>> _owner;

    // Its own id, copied as is: until RemapHandles a copy's names the object it was copied from.
    Host::Handle<DamageOvertime> _self;
    Host::Handle<DamageOvertime> _template;
    float _templateDamagePerSec = 0.f;
    float _templateHealthPercentagePerSec = 0.f;
    float _templatePeriod = 1.f;
    float _templateDealerDamage = 0.f;
    float _templateDealerHealthShare = 0.f;
};

// A bleed: the source's "Damage" × 0.7 × "BleedingDamageMul", spread over the duration (at least
// one second's worth), once at the start and then every period.
class Bleeding : public BaseStatus {
public:
    Bleeding();
    float _period = 1.f;
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Bleeding>& t);

protected:
    void RemapHandles(const Host::HandleRemap& remap) override { _damageDealer.RemapEffects(remap); }
    void Execute() override;
    void End() override;

private:
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<float> _periodTimer;
};

// Sets its actor hurt every period (while it is not hurt already); interrupts its skills at start.
class PeriodicHurt : public BaseStatus {
public:
    float _period = 0.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<PeriodicHurt>& t);

protected:
    void Execute() override;
    void End() override;

private:
    Host::Handle<Actor> _actor;
    float _timer = 0.f;
};

// Heals its actor by a share of its maximum health every period.
class PeriodicalHealing : public BaseStatus {
public:
    float _healingPercentage = 0.f;
    float _period = 0.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<PeriodicalHealing>& t);

protected:
    void Execute() override;

private:
    Host::Handle<Actor> _actor;
    float _periodTimer = 0.f;
};

// Heals its actor by a flat amount plus a share of its maximum health every period. The timer is
// not reset at start: a reused copy goes on from where its last life left it.
class Healing : public BaseStatus {
public:
    float HealthFlat() const { return _healthFlat; }
    void SetHealthFlat(float flat) { _healthFlat = flat; }
    float HealthPercentage() const { return _healthPercentage; }
    void SetHealthPercentage(float share) { _healthPercentage = share; }
    float _period = 1.f;
    int TargetId = 0;
    float HealthBuff() const { return _healthBuff; }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Healing>& t);

protected:
    void Execute() override;

private:
    float _healthFlat = 0.f;
    float _healthPercentage = 0.f;
    float _timer = 0.f;
    Host::Handle<Actor> _actor;
    float _healthBuff = 0.f;
};

// Hands its actor another status every period (the actor as source, not forced).
class PeriodicalStatus : public BaseStatus {
public:
    Host::Handle<Host::GameObject> _status;  // a status template
    float _period = 0.f;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<PeriodicalStatus>& t);

protected:
    void Execute() override;

private:
    Host::Handle<Actor> _actor;
    float _periodTimer = 0.f;
};

// Applies a stat steal from its actor every period; gives everything back at the end.
class PeriodicalStealAttribute : public BaseStatus {
public:
    float _period = 1.f;
    Damage::StealthAttributeEffect* StealEffect() const;
    void SetStealEffect(Damage::StealthAttributeEffect* effect);
    // The actor that gains; the status's source when nobody set one.
    Actor* Owner() const;
    void SetOwner(Actor* owner);

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<PeriodicalStealAttribute>& t);

protected:
    void OnEnable() override;
    void Execute() override;
    void End() override;

private:
    Host::Handle<Damage::StealthAttributeEffect> _stealthAttribute;
    float _timer = 0.f;
    Host::Handle<Actor> _actor;
    Host::Handle<Actor> _owner;
};

// Heals its source every second by a share of the source's maximum health plus a flat amount,
// while source and target stay within `_maxDistance` and both live. The target loses nothing.
class LifeStealOvertime : public BaseStatus {
public:
    LifeStealOvertime() = default;
    Host::Handle<Host::GameObject> _linkEffect;  // kept with the data; nothing shows it yet
    float _lifeStealPercentagePerSec = 0.f;
    float _lifeStealPerSec = 0.f;
    float _maxDistance = 0.f;  // 0: no tether
    float StealHP() const { return _stealHP; }

    void StartStatus() override;
    void OnHealthZero(int objectId);
    static void DeclareFields(Host::TypeBuilder<LifeStealOvertime>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Execute() override;
    void End() override;

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _target;
    Host::RuntimeOnly<Host::Handle<Actor>> _owner;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<float> _stealHP;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _healthZero;
};

// Lowers its actor's damage taken ("DmgReduction") and, with a dealer, hits every enemy within
// `_radius` of the actor every `_dealDamagePeriod` for the actor's "Damage".
class DamageOvertimeShield : public BaseStatus {
public:
    DamageOvertimeShield();
    Attributes::OwnModifierData _damageReductionMod;
    float _dealDamagePeriod = 1.f;
    float _radius = 2.f;
    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    // Whether this status hits around it; a template without a dealer only protects.
    bool _hasDamageDealer = true;

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<DamageOvertimeShield>& t);

protected:
    void RemapHandles(const Host::HandleRemap& remap) override { _damageDealer.RemapEffects(remap); }
    void Execute() override;
    void End() override;

private:
    Damage::DamageDealer _damageDealer;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<float> _damageTimer;
};

// A shield of one damage type on its actor's health: `_shieldBuff` plus `ShieldPercentage` × the
// actor's "Damage". Ends once the shield is used up; its end empties that shield type.
class DamageProtectionShield : public BaseStatus {
public:
    Damage::DamageType _damageType = Damage::DamageType::PHYSICAL;
    float _shieldBuff = 0.f;
    float ShieldPercentage() const { return _shieldHpPercentage; }
    void SetShieldPercentage(float share) { _shieldHpPercentage = share; }

    void StartStatus() override;
    void SetActiveRenderer(bool active) override;
    static void DeclareFields(Host::TypeBuilder<DamageProtectionShield>& t);

protected:
    void Execute() override;
    void End() override;

private:
    float _shieldHpPercentage = 0.f;
    Host::Handle<Actor> _actor;
};

}  // namespace Framework::Status
