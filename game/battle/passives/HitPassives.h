#pragma once
// Hero perks that act on single hits or events meeting a condition: the target bleeds, the
// target's health is above or below a share, the target is nearer or farther than a distance,
// the hero itself was struck, or the hero entered a skill state. Each base listens and tests; its
// perks say what happens. The damage perks hand the defender's calculator a one-hit "Damage"
// modifier at "begincal": per hit the first one handed in wins, so the perk applied first decides.

#include <span>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "game/core/HitRecords.h"
#include "game/core/IPassive.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Framework::Character {
class Actor;
class BaseSkillState;
}  // namespace Framework::Character

namespace Framework::Passive {

using Character::Actor;
using Tallowpine::EventSystem::Subscription;

// What the owner-bound perks share: the owner, kept by handle from Initialize on.
class OwnedPassive : public Host::Behaviour, public IPassive {
public:
    void Initialize(Actor& owner) override;
    Actor* Owner() const { return _owner.get(); }

private:
    Host::RuntimeOnly<Host::Handle<Actor>> _owner;
};

// A condition tested at the owner's "begincal" and held until that hit's "damresult".
class ApplyOnHitCondition : public OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource);
    void AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);

protected:
    virtual bool Qualifies(Actor& defender) const = 0;
    virtual void OnBeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource) = 0;
    virtual void OnAfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource,
                            Damage::HitResult hitResult) = 0;

private:
    Host::RuntimeOnly<bool> _valid;
    Host::RuntimeOnly<Subscription> _beginListener;
    Host::RuntimeOnly<Subscription> _resultListener;
};

}  // namespace Framework::Passive

namespace Framework {

class ApplyOnBleedingTarget : public Passive::ApplyOnHitCondition {
protected:
    bool Qualifies(Character::Actor& defender) const override;
};

}  // namespace Framework

namespace Framework::Passive {

class ApplyOnTargetHpThreshold : public ApplyOnHitCondition {
public:
    static void DeclareFields(Host::TypeBuilder<ApplyOnTargetHpThreshold>& t);

protected:
    bool Qualifies(Actor& defender) const override;

private:
    float _healthPercentage = 0.f;
    bool _above = false;
};

}  // namespace Framework::Passive

namespace Framework {

class ApplyOnTargetDistance : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void OnBeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& damageSource);
    static void DeclareFields(Host::TypeBuilder<ApplyOnTargetDistance>& t);

protected:
    virtual void OnActive(Character::Actor& defender) = 0;

private:
    float _distance = 0.f;
    bool _above = false;
    Host::RuntimeOnly<Passive::Subscription> _beginListener;
};

}  // namespace Framework

namespace Framework::Passive {

class ApplyOnDamageTaken : public OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void OnAfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource, Damage::HitResult hitResult);

protected:
    virtual void OnTakeDamage(Actor* attacker, Damage::DamageSource& damageSource, Damage::HitResult hitResult) = 0;

private:
    Host::RuntimeOnly<Subscription> _resultListener;
};

}  // namespace Framework::Passive

namespace Framework {

class ApplyOnCastingSkill : public Passive::OwnedPassive {
public:
    void Apply() override;
    void Remove() override;
    void OnCastSkill(Character::Actor* owner, Character::BaseSkillState* skillState);

protected:
    virtual void OnActive(Character::BaseSkillState& skillState) = 0;

private:
    Host::RuntimeOnly<Passive::Subscription> _castListener;
};

}  // namespace Framework

namespace Framework::Passive {

// The one-hit damage bonus of the condition perks: a PercentAdd of values[0] / 100, made at
// Initialize with the perk as its source.
template <class Base>
class HitDamageBonus : public Base {
public:
    void Initialize(Actor& owner) override;
    void SetUpgradeValues(std::span<const float> values) override;
    const Tallowpine::Stat::StatModifierPtr& Modifier() const { return _statModifier; }

protected:
    void Boost(Actor& defender) const;

private:
    Host::RuntimeOnly<Tallowpine::Stat::StatModifierPtr> _statModifier;
};

}  // namespace Framework::Passive

namespace Framework {

class Bloodseeker : public Passive::HitDamageBonus<ApplyOnBleedingTarget> {
protected:
    void OnBeforeHit(Passive::Actor*, Passive::Actor* defender, Damage::DamageSource&) override { Boost(*defender); }
    void OnAfterHit(Passive::Actor*, Passive::Actor*, Damage::DamageSource&, Damage::HitResult) override {}
};

class Ambush : public Passive::HitDamageBonus<Passive::ApplyOnTargetHpThreshold> {
protected:
    void OnBeforeHit(Passive::Actor*, Passive::Actor* defender, Damage::DamageSource&) override { Boost(*defender); }
    void OnAfterHit(Passive::Actor*, Passive::Actor*, Damage::DamageSource&, Damage::HitResult) override {}
};

class NoMercy : public Passive::HitDamageBonus<Passive::ApplyOnTargetHpThreshold> {
protected:
    void OnBeforeHit(Passive::Actor*, Passive::Actor* defender, Damage::DamageSource&) override { Boost(*defender); }
    void OnAfterHit(Passive::Actor*, Passive::Actor*, Damage::DamageSource&, Damage::HitResult) override {}
};

class KeepOut : public Passive::HitDamageBonus<ApplyOnTargetDistance> {
protected:
    void OnActive(Passive::Actor& defender) override { Boost(defender); }
};

// Struck by a successful melee hit, the hero fills a share of its charge meter, by chance.
class Forfeiture : public Passive::ApplyOnDamageTaken {
public:
    void SetUpgradeValues(std::span<const float> values) override;
    static void DeclareFields(Host::TypeBuilder<Forfeiture>& t);

protected:
    void OnTakeDamage(Passive::Actor* attacker, Damage::DamageSource& damageSource, Damage::HitResult hitResult) override;

private:
    float _chance = 0.f;
    float _chargePointGainPercentage = 0.f;
};

// The hero's own dash (exactly DashState) buffs it with a stat status set to the upgrade share.
class Cavalier : public ApplyOnCastingSkill {
public:
    void Initialize(Passive::Actor& owner) override;
    void SetUpgradeValues(std::span<const float> values) override;
    static void DeclareFields(Host::TypeBuilder<Cavalier>& t);

protected:
    void OnActive(Character::BaseSkillState& skillState) override;

private:
    Host::Handle<Host::GameObject> _buffStatus;
    float _value = 0.f;
};

}  // namespace Framework
