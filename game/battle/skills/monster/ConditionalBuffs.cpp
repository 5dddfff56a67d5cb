/*
 * Runs skills that watch a condition and answer by rewriting a modifier's value or by putting it
 * on and taking it off. Health and time are polled in OnExecuting, while kills and critical hits
 * arrive through subscriptions that live from StagehostEnable to StagehostDisable. Where a skill
 * overrides them, OnCasting prepares a run and OnExit takes the modifier off again. The event
 * handlers also hear about other actors' fights, so they compare the attacker or killer with
 * Caster() before acting.
 */
#include "game/battle/skills/monster/ConditionalBuffs.h"

#include <cmath>

#include "framework/stat/StatModType.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/core/CritEvent.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/skills/monster/MonsterFields.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/battle/skills/steps/StepFields.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework::Skills {

using Character::Actor;

namespace {

// Const covers the record and not the modifier it points to, so the value can change while the
// modifier stays where it is. A record without a modifier is left alone.
void SetModifierValue(const Attributes::ModifierData& data, float value) {
    if (data.Modifier()) data.Modifier()->SetValue(value);
}

}  // namespace

// ---- BuffByHealthLost

void BuffByHealthLost::StagehostAwake() {
    BaseSkill::StagehostAwake();
    if (_healthPercentStep <= 0.f)
        Host::Log::Error("BuffByHealthLost on " + gameObject().name() + ": a health step of 0 or less never steps");
}

void BuffByHealthLost::OnCasting() {
    BaseSkill::OnCasting();
    _currentStep = -1;
    _prevStep = -1;
    MonsterSkillRules::PutOnCaster(Caster(), _mod, this);
}

void BuffByHealthLost::OnExecuting() {
    Actor* caster = Caster();
    if (!caster || _healthPercentStep <= 0.f) return;
    // Whole steps of health lost, with the fraction cut off. With a step of 0.1, health at 0.65
    // gives 0.35 / 0.1 = 3.5 and so step 3; healing to 0.85 gives step 1.
    const int step = static_cast<int>((1.f - caster->Health().HealthPercentage()) / _healthPercentStep);
    if (_currentStep == -1) {
        _currentStep = step;
        _prevStep = step;
    } else if (step != _currentStep) {
        _prevStep = _currentStep.get();
        _currentStep = step;
        // Computed from the step count and not added to the last value, so healing lowers the buff
        // by the same rule. With _percentBuffAdd at 0.05, step 3 gives 0.15 and step 1 gives 0.05.
        _percentBuff = _percentBuffAdd * static_cast<float>(step);
        SetModifierValue(_mod, _percentBuff);
    }
}

void BuffByHealthLost::OnExit() {
    BaseSkill::OnExit();
    MonsterSkillRules::TakeOffCaster(Caster(), _mod);
}

void BuffByHealthLost::DeclareFields(Host::TypeBuilder<BuffByHealthLost>& t) {
    MonsterFields::ModifierDataField(t, "_mod", &BuffByHealthLost::_mod);
    t.Field("_percentBuffAdd", &BuffByHealthLost::_percentBuffAdd).Field("_healthPercentStep", &BuffByHealthLost::_healthPercentStep);
}

// ---- BuffOnHealthThreshold

void BuffOnHealthThreshold::OnExecuting() {
    Actor* caster = Caster();
    if (!caster) return;
    // Each entry is judged by itself, so several can be on at once: with floors at 0.5 and 0.25,
    // health at 0.2 holds both, and healing to 0.4 drops only the second.
    for (BuffThreshold& entry : _buffThresholds) {
        // Reaching the floor exactly counts. Active lets each crossing act once; without it the
        // modifier would be put on again at every execution.
        if (caster->Health().HealthPercentage() <= entry._healthThreshold && !entry.Active) {
            entry.Active = true;
            MonsterSkillRules::PutOnCaster(caster, entry._modData, this);
        }
        if (caster->Health().HealthPercentage() > entry._healthThreshold && entry.Active) {
            entry.Active = false;
            MonsterSkillRules::TakeOffCaster(caster, entry._modData);
        }
    }
}

// A recast starts from no floor reached, so no modifier is ever held twice.
void BuffOnHealthThreshold::OnExit() {
    BaseSkill::OnExit();
    // Removal by source covers all entries in one call, whichever are on. The flags below are
    // cleared even when there is no caster.
    if (Actor* caster = Caster()) caster->Stats().RemoveModifiersFromSource(this);
    for (BuffThreshold& entry : _buffThresholds) entry.Active = false;
}

void BuffOnHealthThreshold::DeclareFields(Host::TypeBuilder<BuffOnHealthThreshold>& t) {
    t.Field(
        "_buffThresholds",
        [](BuffOnHealthThreshold& s, const nlohmann::json& j) {
            s._buffThresholds.clear();
            if (!j.is_array()) return;
            for (const auto& e : j) {
                BuffThreshold& entry = s._buffThresholds.emplace_back();
                // A missing threshold reads as 0, which only health at 0 or below reaches.
                entry._healthThreshold = e.value("_healthThreshold", 0.f);
                entry._modData = MonsterFields::ReadModifierData(e.value("_modData", nlohmann::json()));
            }
        },
        [](const BuffOnHealthThreshold& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const BuffThreshold& e : s._buffThresholds)
                out.push_back({{"_healthThreshold", e._healthThreshold}, {"_modData", MonsterFields::WriteModifierData(e._modData)}});
            return out;
        });
}

// ---- BuffOnAlliesHealthThreshold

void BuffOnAlliesHealthThreshold::OnCasting() {
    BaseSkill::OnCasting();
    // Remembers the unscaled values, since OnExecuting overwrites the modifiers themselves. This
    // relies on OnExit having restored them, or a recast would take scaled values as its base. A
    // record without a modifier still adds a 0, which keeps both lists aligned by index.
    _baseModValues.clear();
    for (const Attributes::ModifierData& data : _modData)
        _baseModValues.push_back(data.Modifier() ? data.Modifier()->Value() : 0.f);
}

void BuffOnAlliesHealthThreshold::OnExecuting() {
    Actor* caster = Caster();
    if (!caster) return;
    const Character::ActorList& allies = caster->TargetFinder().Allies();
    int low = 0;
    for (std::size_t i = 0; i < allies.size(); ++i)
        if (const Actor* ally = allies[i].get(); ally && ally->Health().HealthPercentage() <= _allyHealthThreshold) ++low;
    // Acts only when the count changes. TakeOff sets _currentBuffStack back to 0, so the next low
    // ally differs from it and puts the modifiers on again.
    if (low > 0 && low != _currentBuffStack) {
        _currentBuffStack = low;
        for (std::size_t j = 0; j < _modData.size() && j < _baseModValues.size(); ++j) {
            if (!_active) MonsterSkillRules::PutOnCaster(caster, _modData[j], this);
            // Scaled from the remembered base so that changes don't compound: a base of 0.1 gives
            // 0.3 with three low allies and 0.2 once one of them recovers.
            SetModifierValue(_modData[j], _baseModValues[j] * static_cast<float>(low));
        }
        // Set after the loop, because the loop needs the old value for every modifier; set inside
        // it, only the first would be put on.
        _active = true;
    } else if (low == 0 && _active) {
        TakeOff();
    }
}

void BuffOnAlliesHealthThreshold::TakeOff() {
    _active = false;
    _currentBuffStack = 0;
    Actor* caster = Caster();
    for (const Attributes::ModifierData& data : _modData) MonsterSkillRules::TakeOffCaster(caster, data);
}

// The template values come back with the stop, so a recast scales from them again.
void BuffOnAlliesHealthThreshold::OnExit() {
    BaseSkill::OnExit();
    if (_active) TakeOff();
    // Runs even when the buff is already off, because TakeOff leaves the last scaled values in the
    // modifiers.
    for (std::size_t j = 0; j < _modData.size() && j < _baseModValues.size(); ++j) SetModifierValue(_modData[j], _baseModValues[j]);
}

void BuffOnAlliesHealthThreshold::DeclareFields(Host::TypeBuilder<BuffOnAlliesHealthThreshold>& t) {
    t.Field("_allyHealthThreshold", &BuffOnAlliesHealthThreshold::_allyHealthThreshold);
    t.Field(
        "_modData",
        [](BuffOnAlliesHealthThreshold& s, const nlohmann::json& j) {
            s._modData.clear();
            if (j.is_array())
                for (const auto& e : j) s._modData.emplace_back(MonsterFields::ReadModifierData(e));
        },
        [](const BuffOnAlliesHealthThreshold& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const Attributes::ModifierData& d : s._modData) out.push_back(MonsterFields::WriteModifierData(d));
            return out;
        });
}

// ---- IncreaseCritRateOvertime

void IncreaseCritRateOvertime::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Kept if it already exists, so waking again doesn't replace a modifier the caster may still
    // hold.
    if (!_mod.get())
        _mod = std::make_shared<Tallowpine::Stat::StatModifier>(_buffPercentagePerSec, Tallowpine::Stat::StatModType::PercentAdd, this);
}

void IncreaseCritRateOvertime::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _critListener = Tallowpine::EventSystem::Subscription(
        Damage::Events::Crit, Damage::CritCallback::Bind<&IncreaseCritRateOvertime::OnCrit>(*this));
}

void IncreaseCritRateOvertime::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _critListener.Reset();
}

// A recast starts over from one step, never holding the modifier twice.
void IncreaseCritRateOvertime::OnCasting() {
    BaseSkill::OnCasting();
    Actor* caster = Caster();
    if (!caster || !_mod.get()) return;
    _timer = 0.f;
    // The buff counts from the cast on, not from the first full second. At 0.05 per second the
    // value is 0.05 at once, 0.1 after one second and 0.15 after two, as long as no crit comes.
    _mod->SetValue(_buffPercentagePerSec);
    Attributes::IStatGroup& stats = caster->Stats();
    if (stats.HasStat(Attributes::StatKeys::CritChance) && !stats.HasModifier(Attributes::StatKeys::CritChance, _mod))
        stats.AddModifier(Attributes::StatKeys::CritChance, _mod, this);
}

void IncreaseCritRateOvertime::OnExecuting() {
    _timer = _timer + Host::Time::deltaTime();
    if (_timer >= 1.f && _mod.get()) {
        _mod->SetValue(_mod->Value() + _buffPercentagePerSec);
        _timer = 0.f;
    }
}

void IncreaseCritRateOvertime::OnCrit(Actor* attacker, Actor*) {
    // The value falls to 0, below the starting step, and _timer runs on, so the next step may come
    // in less than a second.
    if (attacker && attacker == Caster() && _mod.get()) _mod->SetValue(0.f);
}

void IncreaseCritRateOvertime::DeclareFields(Host::TypeBuilder<IncreaseCritRateOvertime>& t) {
    t.Field("_buffPercentagePerSec", &IncreaseCritRateOvertime::_buffPercentagePerSec);
}

// ---- StackableBuffOnKill

void StackableBuffOnKill::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _killListener = Tallowpine::EventSystem::Subscription(
        Damage::Events::KilledBy, Damage::DamageResultCallback::Bind<&StackableBuffOnKill::OnKill>(*this));
}

void StackableBuffOnKill::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _killListener.Reset();
}

void StackableBuffOnKill::OnCasting() {
    BaseSkill::OnCasting();
    MonsterSkillRules::PutOnCaster(Caster(), _buffData, this);
}

// The count and the modifier's value change together here, so they agree: 3 stacks at 0.1 give
// 0.3.
void StackableBuffOnKill::SetStacks(int stacks) {
    _currentStack = stacks;
    SetModifierValue(_buffData, _buffPercentage * static_cast<float>(stacks));
}

void StackableBuffOnKill::OnKill(Actor* killer, Actor*, Damage::DamageSource&, Damage::HitResult) {
    // A kill at the cap returns before the timer restart, so it neither adds a stack nor prolongs
    // the window.
    if (IsLocked() || !killer || killer != Caster() || _currentStack >= _maxStack) return;
    _active = true;
    // Each counted kill restarts the whole window. With a duration of 5 seconds, kills at 0 and 4
    // keep both stacks until 9.
    _timer = 0.f;
    SetStacks(_currentStack + 1);
}

void StackableBuffOnKill::OnExecuting() {
    if (!_active) return;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer >= _duration) {
        _active = false;
        _timer = 0.f;
        // All stacks drop together, but the modifier stays on the caster at 0, ready for the next
        // kill.
        SetStacks(0);
    }
}

// Off with its stacks: a recast starts clean.
void StackableBuffOnKill::OnExit() {
    BaseSkill::OnExit();
    _active = false;
    _timer = 0.f;
    SetStacks(0);
    MonsterSkillRules::TakeOffCaster(Caster(), _buffData);
}

void StackableBuffOnKill::DeclareFields(Host::TypeBuilder<StackableBuffOnKill>& t) {
    t.Field("_duration", &StackableBuffOnKill::_duration)
        .Field("_maxStack", &StackableBuffOnKill::_maxStack)
        .Field("_buffPercentage", &StackableBuffOnKill::_buffPercentage);
    MonsterFields::ModifierDataField(t, "_buffData", &StackableBuffOnKill::_buffData);
}

// ---- ReduceCooldownOnKill

void ReduceCooldownOnKill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Looked up once here, so a kill needs no search by name. A null type means either that no
    // status is required or that the name is unknown; OnKill tells the two apart by
    // _requiredStatus.
    _requiredType = _requiredStatus.empty() ? nullptr : Host::TypeRegistry::Find(_requiredStatus);
    if (!_requiredStatus.empty() && !_requiredType.get())
        Host::Log::Error("ReduceCooldownOnKill on " + gameObject().name() + ": no status class \"" + _requiredStatus + "\"");
}

void ReduceCooldownOnKill::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _killListener = Tallowpine::EventSystem::Subscription(
        Damage::Events::KilledBy, Damage::DamageResultCallback::Bind<&ReduceCooldownOnKill::OnKill>(*this));
}

void ReduceCooldownOnKill::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _killListener.Reset();
}

void ReduceCooldownOnKill::OnKill(Actor* killer, Actor* killed, Damage::DamageSource&, Damage::HitResult) {
    if (IsLocked() || !killer || killer != Caster() || !killed) return;
    // A required class that does not exist is never met.
    if (!_requiredStatus.empty() && (!_requiredType.get() || !killed->StatusEngine().HasStatus(_requiredType->type))) return;
    // Skills that aren't cooling down are passed over, so the reduction isn't saved up for their
    // next cooldown. An empty handle is skipped.
    for (const Host::Handle<BaseSkill>& entry : _skills)
        if (BaseSkill* skill = entry.get(); skill && skill->IsCooldowning()) skill->FasterCooldown(_reduction);
}

void ReduceCooldownOnKill::DeclareFields(Host::TypeBuilder<ReduceCooldownOnKill>& t) {
    t.Field("_requiredStatus", &ReduceCooldownOnKill::_requiredStatus).Field("_reduction", &ReduceCooldownOnKill::_reduction);
    StepFields::PathListField(t, "_skills", &ReduceCooldownOnKill::_skills);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::BuffByHealthLost, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::BuffOnHealthThreshold, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::BuffOnAlliesHealthThreshold, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::IncreaseCritRateOvertime, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::StackableBuffOnKill, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::ReduceCooldownOnKill, Framework::Skills::BaseSkill);
