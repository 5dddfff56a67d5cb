#pragma once
// Statuses that change numbers: a stat of the target while they run, the temporary modifiers of
// the hits the target takes, the cooldowns and damage of its skills, or the effects of its basic
// attack. Each finds its actor (the Actor among the status object's parents) at start and acts
// only when there is one; whatever it adds at start it takes off again in its one End.
//
// Listeners of hit and cast events join when the status object is spawned and leave when it goes
// back to its pool (StackableBuffOnHitTarget: from the object's creation to its destruction).
// Apart from StackableBuffOnHitTarget's, handlers do not look at IsRunning: a status stopped this
// frame still answers until the late pass gives it back.

#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/core/HitEvents.h"
#include "game/battle/status/BaseStatus.h"
#include "game/core/HitRecords.h"
#include "host/core/Handle.h"
#include "host/core/LifeHandle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Damage {
class TemporaryAttributeEffect;
}
namespace Framework::Skills {
class BaseSkill;
class SkillDamageDealer;
}  // namespace Framework::Skills

namespace Framework::Status {

using Tallowpine::Stat::StatModifierPtr;

// The family's model: one modifier on one named stat of the actor from start to end.
class StatStatus : public BaseStatus {
public:
    StatStatus() = default;

    // An adder may change the modifier's value between a deferred creation and the start.
    Attributes::ModifierData& ModifierData() { return _modifierData; }
    void SetModifierData(Attributes::ModifierData data) { _modifierData = std::move(data); }
    Actor* GetActor() const { return _actor.get(); }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<StatStatus>& t);

protected:
    void Awake() override;
    void End() override;

private:
    Attributes::OwnModifierData _modifierData;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// "DmgReduction" changed by a share (PercentAdd) while it runs.
class Vulnerable : public BaseStatus {
public:
    Vulnerable() = default;

    float ReceiveMoreDamagePercentage() const { return _receiveMoreDamagePercentage; }
    void SetReceiveMoreDamagePercentage(float percentage);
    const StatModifierPtr& Modifier() const { return _mod; }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Vulnerable>& t);

protected:
    void Awake() override;
    void End() override;

private:
    float _receiveMoreDamagePercentage = 0.f;
    Host::RuntimeOnly<StatModifierPtr> _mod;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// "MagicalDmgMul" changed by a share while it runs; at its end it also clears the immunity status
// it holds, when one was handed to it.
class Ghost : public BaseStatus {
public:
    Ghost() = default;

    float MagicalDamageReceiveModValue() const { return _magicalDamageReceiveModValue; }
    const StatModifierPtr& Modifier() const { return _magicalReceiveDamageMod; }
    Host::GameObject* ImmunePhysicalDamage() const { return _immunePhysicalDamage.get(); }
    BaseStatus* ImmuneStatus() const { return _immuneStatus.get(); }
    void SetImmuneStatus(BaseStatus* status);

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<Ghost>& t);

protected:
    void Awake() override;
    void End() override;

private:
    Host::Handle<Host::GameObject> _immunePhysicalDamage;  // a status template
    float _magicalDamageReceiveModValue = 0.f;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Host::LifeHandle<BaseStatus>> _immuneStatus;  // the life it was given: a reused copy is another status
    Host::RuntimeOnly<StatModifierPtr> _magicalReceiveDamageMod;
};

// A marker: finds its actor and changes nothing.
class MagicResistance : public BaseStatus {
public:
    Actor* GetActor() const { return _actor.get(); }
    void StartStatus() override;

private:
    Host::Handle<Actor> _actor;
};

// A marker with no effect.
class ChangeAllAttributes : public BaseStatus {};

// The next `_hitNumber` hits the actor takes carry `_modData` as an attacker-side temporary
// modifier of their calculation; the last of them stops the status.
class TemporaryBuffAttackCount : public BaseStatus, public Damage::IHitListener {
public:
    TemporaryBuffAttackCount() = default;

    Attributes::ModifierData& ModData() { return _modData; }
    int HitNumber() const { return _hitNumber; }
    void SetHitNumber(int hits) { _hitNumber = hits; }
    int HitCounter() const { return _hitCounter; }

    void StartStatus() override;
    void OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) override;
    static void DeclareFields(Host::TypeBuilder<TemporaryBuffAttackCount>& t);

protected:
    void Awake() override;
    void OnDisable() override;
    // Which side of the calculation the modifier goes to.
    virtual void AddTemporaryModifier(Actor& defender);

private:
    Attributes::OwnModifierData _modData;
    int _hitNumber = 0;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<int> _hitCounter;
};

// As TemporaryBuffAttackCount, with a defender-side modifier.
class TemporaryBuffHitCount : public TemporaryBuffAttackCount {
protected:
    void AddTemporaryModifier(Actor& defender) override;
};

// Every hit the actor takes carries `_modData` as an attacker-side temporary modifier.
class BuffAttackerOnHit : public BaseStatus, public Damage::IHitListener {
public:
    BuffAttackerOnHit() = default;

    Attributes::ModifierData& ModData() { return _modData; }

    void StartStatus() override;
    void OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) override;
    static void DeclareFields(Host::TypeBuilder<BuffAttackerOnHit>& t);

protected:
    void OnDisable() override;

private:
    Attributes::OwnModifierData _modData;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// Each hit the actor lands with skill `_skillId` raises a stat by one more `_buffPercentage`, up to
// `_maxBuffStack` stacks, and refreshes the status's time.
class StackableBuffOnHitTarget : public BaseStatus, public Damage::IHitListener {
public:
    StackableBuffOnHitTarget() = default;

    int SkillId() const { return _skillId; }
    int MaxBuffStack() const { return _maxBuffStack; }
    float BuffPercentage() const { return _buffPercentage; }
    Attributes::ModifierData& BuffData() { return _buffData; }
    int CurrentStack() const { return _currentStack; }

    void StartStatus() override;
    void OnHitTag(Actor* attacker, Actor* target, int skillId) override;
    static void DeclareFields(Host::TypeBuilder<StackableBuffOnHitTarget>& t);

protected:
    void End() override;

private:
    int _skillId = 0;
    int _maxBuffStack = 20;
    float _buffPercentage = 0.f;
    Attributes::OwnModifierData _buffData;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<int> _currentStack;
};

// Prepares a reflect damage source from every matching hit the actor takes: a share of the
// incoming damage, cannot be evaded, never hurts. Nothing here deals it.
class ReflectDamageStatus : public BaseStatus, public Damage::IHitListener {
public:
    ReflectDamageStatus() = default;

    float ReflectPercentage() const { return _reflectPercentage; }
    void SetReflectPercentage(float percentage) { _reflectPercentage = percentage; }
    Damage::DamageType ReflectDamageType() const { return _reflectDamageType; }
    Damage::DamageSource& DamageSource() { return _damageSource; }
    Actor* GetActor() const { return _actor.get(); }

    void StartStatus() override;
    void OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) override;
    static void DeclareFields(Host::TypeBuilder<ReflectDamageStatus>& t);

protected:
    void Awake() override;
    void OnDisable() override;
    void End() override;

private:
    float _reflectPercentage = 0.f;
    Damage::DamageType _reflectDamageType = Damage::DamageType::PHYSICAL;
    Damage::DamageSource _damageSource;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
};

// One cooldown modifier on every active skill of the actor while it runs.
class ModifyActiveSkillCooldown : public BaseStatus {
public:
    ModifyActiveSkillCooldown() = default;

    const StatModifierPtr& Modifier() const { return _mod; }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ModifyActiveSkillCooldown>& t);

protected:
    void Awake() override;
    void End() override;

private:
    Tallowpine::Stat::OwnModifierPtr _mod;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    // The skills it went on, so the end takes it off exactly those.
    Host::RuntimeOnly<std::vector<Host::Handle<Skills::BaseSkill>>> _modified;
};

// One damage modifier on the dealers of the actor's skills 0, 1 and 2 while it runs; a missing
// skill, or one without a dealer, is skipped.
class ModifyActiveSkillDamage : public BaseStatus {
public:
    ModifyActiveSkillDamage() = default;

    const StatModifierPtr& Modifier() const { return _mod; }

    void StartStatus() override;
    static void DeclareFields(Host::TypeBuilder<ModifyActiveSkillDamage>& t);

protected:
    void End() override;

private:
    Tallowpine::Stat::OwnModifierPtr _mod;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<std::vector<Host::Handle<Skills::SkillDamageDealer>>> _modified;
};

// Each cast of skill 0, 1 or 2 by the actor is free of cooldown with `_chance`.
class ResetCooldownChance : public BaseStatus {
public:
    ResetCooldownChance() = default;

    float Chance() const { return _chance; }
    void SetChance(float chance) { _chance = chance; }
    Actor* GetActor() const { return _actor.get(); }

    void StartStatus() override;
    void OnCast(Actor* caster, Skills::BaseSkill* skill);
    static void DeclareFields(Host::TypeBuilder<ResetCooldownChance>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _chance = 0.f;
    Host::RuntimeOnly<Host::Handle<Actor>> _actor;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _cast;
};

// The actor's basic attack carries the temporary attribute effect of the status's own object
// while it runs.
class Blind : public BaseStatus {
public:
    Damage::TemporaryAttributeEffect* TempEffect() const;

    void StartStatus() override;

protected:
    void Awake() override;
    void End() override;

private:
    Host::Handle<Damage::TemporaryAttributeEffect> _tempEffect;
    Host::Handle<Skills::SkillDamageDealer> _damageDealer;
    Host::Handle<Actor> _actor;
};

}  // namespace Framework::Status
