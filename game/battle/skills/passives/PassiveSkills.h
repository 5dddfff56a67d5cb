#pragma once
// Passive skills of monsters, bosses, summons and pets: skills nobody chooses or queues. They cast
// themselves when the actor starts and, with a cooldown, again whenever it runs out; while one
// executes the engine is not busy on its account. Each kind adds attributes, a status, damage
// effects, a buff by enemy count or by quiet time, or extra bullets to another skill.

#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/steps/RangeSteps.h"
#include "game/core/CombatEvents.h"
#include "game/core/engines/IStatusEngine.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"

namespace Framework::Skill {

using Skills::BaseSkill;
using Tallowpine::EventSystem::Subscription;

class PassiveSkill : public BaseSkill {
public:
    void StagehostAwake() override;
    // The base start step casts a passive once; a second cast goes through only when the first
    // left the skill castable.
    void StagehostStart() override;

protected:
    // Marked passive at creation too, so the engine's first Initialize already leaves it out.
    void Awake() override;
    void OnCooldownComplete() override;

private:
    void MarkPassive();
};

// Authored modifiers on the caster's stats from its cast to its exit.
class PassiveAttribute : public PassiveSkill {
public:
    std::vector<Attributes::OwnModifierData>& Mods() { return _mods; }
    static void DeclareFields(Host::TypeBuilder<PassiveAttribute>& t);

protected:
    void OnCasting() override;
    void OnExit() override;

private:
    std::vector<Attributes::OwnModifierData> _mods;
};

// A status on the caster, forced, at every cast.
class ApplyStatusPassive : public PassiveSkill {
public:
    static void DeclareFields(Host::TypeBuilder<ApplyStatusPassive>& t);

protected:
    void OnCasting() override;

private:
    Host::Handle<Host::GameObject> _status;
};

// Hands a damage effect to dealers (one copy each) at every cast, then ends its execution.
class DamageEffectPassive : public PassiveSkill {
public:
    Damage::BaseDamageEffect* DamageEffect() const { return _damageEffect.get(); }
    static void DeclareFields(Host::TypeBuilder<DamageEffectPassive>& t);

protected:
    void OnCasting() override;

private:
    std::vector<Host::Handle<Skills::SkillDamageDealer>> _damageDealers;
    Host::Handle<Damage::BaseDamageEffect> _damageEffect;
};

// A modifier on while enough enemies stand within a radius, checked every 0.1 s.
class BuffByEnemyNumber : public PassiveSkill {
public:
    const Attributes::ModifierData& ModData() const { return _buffData; }
    bool ActiveBuff() const { return _activeBuff; }
    static void DeclareFields(Host::TypeBuilder<BuffByEnemyNumber>& t);

protected:
    void OnExecuting() override;

private:
    int _minEnemyNumber = 1;
    float _radius = 0.f;
    Attributes::OwnModifierData _buffData;
    Host::RuntimeOnly<bool> _activeBuff;
    Host::RuntimeOnly<float> _timer;
};

// A status once the caster has gone a while without health damage; the wait starts again when
// that status ends, and any health damage restarts it.
class BuffOnNotReceiveDamage : public PassiveSkill {
public:
    bool Active() const { return _active; }
    void StagehostEnable() override;
    void StagehostDisable() override;
    void OnDamageToDefender(Character::Actor* attacker, Character::Actor* defender, float damage,
                            Damage::DamageSource& source);
    void OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status);
    static void DeclareFields(Host::TypeBuilder<BuffOnNotReceiveDamage>& t);

protected:
    void OnExecuting() override;

private:
    Host::Handle<Host::GameObject> _statusTemplate;
    float _duration = 0.f;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<Character::StatusHandle> _status;
    Host::RuntimeOnly<Subscription> _damageListener;
    Host::RuntimeOnly<Subscription> _removeListener;
};

// With a chance, any cast by the target skill's caster sets the target's bullet number, until
// the target skill's execution or a combo hit ends.
class IncreaseBulletNumberPassive : public PassiveSkill {
public:
    float Chance() const { return _chance; }
    void SetChance(float chance) { _chance = chance; }
    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    void OnCast(Character::Actor* caster, BaseSkill* skill);
    static void DeclareFields(Host::TypeBuilder<IncreaseBulletNumberPassive>& t);

private:
    void Restore();

    Host::Handle<BaseSkill> _targetSkill;
    int _bulletNumber = 0;
    float _chance = 0.f;
    Host::RuntimeOnly<Host::Handle<Skills::IBulletNumberChangable>> _bulletSkill;
    Host::RuntimeOnly<int> _oldNumber;
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
    Host::RuntimeOnly<Host::EventSubscription> _comboHandler;
    Host::RuntimeOnly<Subscription> _castListener;
};

// Casting a monitored skill lends the applied skill's dealer a damage effect for its next
// executions.
class ApplyDamageEffectAfterUsingSkill : public PassiveSkill {
public:
    bool Boosted() const { return _active; }
    void StagehostEnable() override;
    void StagehostDisable() override;
    void StagehostStart() override;
    void OnCast(Character::Actor* caster, BaseSkill* skill);
    static void DeclareFields(Host::TypeBuilder<ApplyDamageEffectAfterUsingSkill>& t);

private:
    void OnAppliedExit();

    std::vector<Host::Handle<BaseSkill>> _monitorSkills;
    Host::Handle<BaseSkill> _appliedSkill;
    Host::Handle<Damage::BaseDamageEffect> _damageEffect;
    Host::Handle<Skills::SkillDamageDealer> _appliedDamageDealer;
    int _numberOfUse = 0;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<int> _useCount;
    Host::RuntimeOnly<int, -1> _countedExecution;  // the applied skill's execution counted last
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
    Host::RuntimeOnly<Subscription> _castListener;
};

}  // namespace Framework::Skill
