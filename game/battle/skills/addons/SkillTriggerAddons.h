#pragma once
// Add-ons that make a monster's skill react to the battle instead of waiting for the AI: cast on a
// timer, on another cast, on hits taken or dealt, on a status, on low health; lend a skill's id
// slot for a while; allow one more cast before the cooldown; reset a cooldown; switch a step off
// while a status lasts. Each sits on its skill's object. Bus listeners live from enable to disable,
// the skill's own casting and exit handlers from creation on.

#include <typeindex>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/tasks/Task.h"
#include "game/battle/skills/addons/AddonSupport.h"
#include "host/core/TypeLookup.h"

namespace Framework::Skills {

class MultiTaskSkill;
using Tallowpine::EventSystem::Subscription;

// Casts its skill again and again after a delay, up to a number of uses (below 1: no limit).
class AutoCast : public Host::Behaviour {
public:
    int UseCount() const { return _useCount; }
    static void DeclareFields(Host::TypeBuilder<AutoCast>& t);

protected:
    void Awake() override;
    void OnEnable() override { _start = false; }
    void Start() override;
    void Update() override;

private:
    float _startingDelay = 0.f;
    int _numberOfUse = 0;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<float> _delayTimer;
    Host::RuntimeOnly<bool> _start;
    Host::RuntimeOnly<int> _useCount;
};

// Every period, lends the target skill's id slot to its skill for one execution.
class AutoSwap : public Host::Behaviour {
public:
    float Period() const { return _period; }
    void SetPeriod(float period) { _period = period; }
    static void DeclareFields(Host::TypeBuilder<AutoSwap>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnSkillExit();

    Host::Handle<BaseSkill> _targetSkill;
    float _period = 0.f;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<bool> _casted;
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
};

// When the target skill is cast, with a chance, its slot goes to this skill until it has executed.
class SwapSkillOnCasting : public Host::Behaviour {
public:
    float Chance() const { return _chance; }
    void SetChance(float chance) { _chance = chance; }
    bool Swapped() const { return _swapped; }
    void OnCast(Character::Actor* caster, BaseSkill* skill);
    static void DeclareFields(Host::TypeBuilder<SwapSkillOnCasting>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _castListener.Reset(); }

private:
    void OnSkillExit();

    Host::Handle<BaseSkill> _targetSkill;
    float _chance = 0.f;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<bool> _swapped;
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
    Host::RuntimeOnly<Subscription> _castListener;
};

// Every n-th request for the counted skill lends the counted skill's slot to this skill.
class CastOnCountingAttack : public Host::Behaviour {
public:
    int countAttack = 0;
    Host::RuntimeOnly<int> count;  // requests counted since the last swap
    void OnRecast(int engineObjectId, BaseSkill* skill);
    // Gives the slot back; bound in the template (to the skill's exit, say). Only a slot it lent:
    // a stopped multi-task skill raises its exit twice, and a second swap would lend it again.
    void ReswapSkill();
    bool Lent() const { return _lent; }
    static void DeclareFields(Host::TypeBuilder<CastOnCountingAttack>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _recastListener.Reset(); }

private:
    Host::Handle<BaseSkill> _countedSkill;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<Subscription> _recastListener;
    Host::RuntimeOnly<bool> _lent;
};

// Asks for its skill whenever its caster lands a hit.
class CastOnDealDamage : public Host::Behaviour {
public:
    void OnDamageResult(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource& source,
                        Damage::HitResult result);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _resultListener.Reset(); }

private:
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<Subscription> _resultListener;
};

// A counter-attack once the caster has been hit a number of times (optionally only while it
// carries a status), with task runners of its own run beside it.
class CastOnHit : public Host::Behaviour {
public:
    float Chance() const { return _chance; }
    void SetChance(float chance) { _chance = chance; }
    // The skill, filled from the own object's when read while unset (the handlers read the field).
    BaseSkill* Skill();
    AddonEvent& OnCastingEvent() { return _onCasting; }
    int HitCounter() const { return _hitCounter; }
    void OnHitTag(Character::Actor* attacker, Character::Actor* target, int skillId);
    void OnAddStatus(Character::Actor* source, Character::Actor* target, Status::BaseStatus* status);
    void OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status);
    static void DeclareFields(Host::TypeBuilder<CastOnHit>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _whileInStatus = false;
    std::type_index _triggerStatus = typeid(void);
    int _hitNumberPeriod = 1;
    float _chance = 1.f;
    std::vector<Host::Handle<Host::GameObject>> _taskRunners;
    AddonEvent _onCasting;
    Host::RuntimeOnly<Host::Handle<Character::IStatusEngine>> _statusEngine;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::Handle<BaseSkill> _skill;
    Host::RuntimeOnly<int> _hitCounter;
    Host::RuntimeOnly<bool> _isInStatus;
    Host::RuntimeOnly<Subscription> _hitListener;
    Host::RuntimeOnly<Subscription> _addListener;
    Host::RuntimeOnly<Subscription> _removeListener;
};

// Casts its skill while the caster carries a status, optionally in the slot of a replaced skill.
class CastOnStatus : public Host::Behaviour {
public:
    bool Active() const { return _active; }
    int Count() const { return _count; }
    AddonEvent& OnEndStatusEvent() { return _onEndStatus; }
    void OnAddStatus(Character::Actor* source, Character::Actor* target, Status::BaseStatus* status);
    void OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status);
    void Reset();
    static void DeclareFields(Host::TypeBuilder<CastOnStatus>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::type_index _statusType = typeid(void);
    Host::Handle<BaseSkill> _originalSkill;
    bool _useOriginalCooldown = false;
    bool _limitUse = false;
    int _numberOfUse = 1;
    AddonEvent _onEndStatus;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<int> _count;
    // Whether the slots are swapped now: only a swap this add-on made is undone.
    Host::RuntimeOnly<bool> _swapInForce;
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
    Host::RuntimeOnly<Subscription> _addListener;
    Host::RuntimeOnly<Subscription> _removeListener;
};

// Casts its skill whenever one of the watched skills is cast.
class CastOnUsingSkill : public Host::Behaviour {
public:
    static void DeclareFields(Host::TypeBuilder<CastOnUsingSkill>& t);

protected:
    void Awake() override;

private:
    void OnWatchedCast();

    std::vector<Host::Handle<BaseSkill>> _skills;
    Host::RuntimeOnly<Host::Handle<BaseSkill>> _skill;
    Host::RuntimeOnly<Host::Handle<ISkillEngine>> _skillEngine;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> _castingHandlers;
};

// Casts its skill when the actor's health falls to a share, interrupting its other skills first.
class CastOnHealthThreshold : public Host::Behaviour {
public:
    AddonEvent& OnCastingEvent() { return _onCasting; }
    int UseCount() const { return _useCount; }
    static void DeclareFields(Host::TypeBuilder<CastOnHealthThreshold>& t);

protected:
    void Awake() override;
    void OnEnable() override { _useCount = 0; }
    void Update() override;

private:
    void Fire(Character::Actor& actor);

    float _percentage = 0.f;
    int _limitUse = 1;
    AddonEvent _onCasting;
    Host::Handle<BaseSkill> _skill;
    bool _interuptOtherSkill = true;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _actor;
    Host::RuntimeOnly<int> _useCount;
};

// The skill may be cast a second time within a window before its cooldown starts.
class CastOneMoreTime : public Host::Behaviour {
public:
    bool Waiting() const { return _wait; }
    static void DeclareFields(Host::TypeBuilder<CastOneMoreTime>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCasting();
    void OnExit();

    Host::Handle<BaseSkill> _skill;
    float _duration = 0.f;
    Host::RuntimeOnly<bool> _wait;
    Host::RuntimeOnly<bool> _firstCast;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Host::EventSubscription> _castingHandler;
    Host::RuntimeOnly<Host::EventSubscription> _exitHandler;
};

// Casting one skill may reset another's cooldown.
class ResetCooldownOnCast : public Host::Behaviour {
public:
    static void DeclareFields(Host::TypeBuilder<ResetCooldownOnCast>& t);

protected:
    void Awake() override;
    void OnDestroy() override { _castingHandler.Unsubscribe(); }

private:
    void OnCasting();

    Host::Handle<BaseSkill> _castSkill;
    Host::Handle<BaseSkill> _resetSkill;
    float _chance = 0.f;
    Host::RuntimeOnly<Host::EventSubscription> _castingHandler;
};

// While the listener object carries a status of a class, a step of a skill is skipped.
class IgnoreTaskOnStatus : public Host::Behaviour {
public:
    void OnAddStatus(Character::Actor* source, Character::Actor* target, Status::BaseStatus* status);
    void OnRemoveStatus(Character::Actor* target, Status::BaseStatus* status);
    static void DeclareFields(Host::TypeBuilder<IgnoreTaskOnStatus>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsListener(const Character::Actor* actor) const;

    std::type_index _statusType = typeid(void);
    Host::Handle<Tallowpine::TaskManagement::Task> _task;
    Host::Handle<Host::GameObject> _listener;
    Host::RuntimeOnly<Subscription> _addListener;
    Host::RuntimeOnly<Subscription> _removeListener;
};

}  // namespace Framework::Skills
