/*
 * Splits each skill into authored fields, which DeclareFields reads and writes, and run-time state
 * held in Host::RuntimeOnly, which it leaves out. The Stagehost overrides wake the skill and open
 * or close its subscription, while OnCasting, OnExecuting and OnExit carry a single cast. The
 * skills that react to kills or crits hold their subscription as a member, so it belongs to the
 * skill object.
 */
#pragma once
// Monster skills that keep a stat modifier on their caster and change it with a condition: health
// lost, health floors, low allies, time without a critical hit, kills in a row; and one that
// shortens other skills' cooldowns on kills. Mostly passive: cast once and running until stopped.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/HitRecords.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
struct TypeInfo;
}

namespace Framework::Skills {

// Raises the buff by one share for each full step of health lost, and lowers it again on healing.
class BuffByHealthLost : public BaseSkill {
public:
    BuffByHealthLost() = default;
    const Attributes::ModifierData& Mod() const { return _mod; }
    // Writing sets the value per step; reading gives the value now applied.
    float PercentBuffAdd() const { return _percentBuff; }
    // Shows in the modifier at the next change of step, since the value is computed only then.
    void SetPercentBuffAdd(float value) { _percentBuffAdd = value; }
    int CurrentStep() const { return _currentStep; }

    void StagehostAwake() override;
    static void DeclareFields(Host::TypeBuilder<BuffByHealthLost>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    Attributes::OwnModifierData _mod;
    float _percentBuffAdd = 0.f;
    // A share of full health: 0.1 makes ten steps from full to empty. It must be above 0, because
    // it is a divisor.
    float _healthPercentStep = 0.1f;
    Host::RuntimeOnly<float> _percentBuff;
    Host::RuntimeOnly<int> _currentStep;
    Host::RuntimeOnly<int> _prevStep;
};

// Holds one modifier per floor for as long as the caster's health is at or below that floor.
class BuffOnHealthThreshold : public BaseSkill {
public:
    struct BuffThreshold {
        float _healthThreshold = 0.f;
        Attributes::OwnModifierData _modData;
        // True from the moment the floor is reached until health rises above it or the skill
        // exits.
        Host::RuntimeOnly<bool> Active;

        float HealthThreshold() const { return _healthThreshold; }
        const Attributes::ModifierData& ModData() const { return _modData; }
    };

    BuffOnHealthThreshold() = default;
    const std::vector<BuffThreshold>& BuffThresholds() const { return _buffThresholds; }
    static void DeclareFields(Host::TypeBuilder<BuffOnHealthThreshold>& t);

protected:
    void OnExecuting() override;
    void OnExit() override;

private:
    std::vector<BuffThreshold> _buffThresholds;
};

// Multiplies its modifiers by the number of allies at or below the threshold, and takes them off
// when there are none.
class BuffOnAlliesHealthThreshold : public BaseSkill {
public:
    BuffOnAlliesHealthThreshold() = default;
    const std::vector<Attributes::OwnModifierData>& ModifierData() const { return _modData; }
    int CurrentBuffStack() const { return _currentBuffStack; }
    static void DeclareFields(Host::TypeBuilder<BuffOnAlliesHealthThreshold>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    void TakeOff();

    float _allyHealthThreshold = 0.3f;
    std::vector<Attributes::OwnModifierData> _modData;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<int> _currentBuffStack;
    // The values of _modData as they were at the cast, index by index; the base for scaling and
    // for the restore at exit.
    Host::RuntimeOnly<std::vector<float>> _baseModValues;
};

// Grows the caster's crit chance by one step per second, and drops the bonus to 0 when the caster
// lands a crit.
class IncreaseCritRateOvertime : public BaseSkill {
public:
    IncreaseCritRateOvertime() = default;
    float BuffPercentagePerSec() const { return _buffPercentagePerSec; }
    // Used from the next step or cast on; a value already built up isn't rescaled.
    void SetBuffPercentagePerSec(float value) { _buffPercentagePerSec = value; }
    // The modifier on the caster's "CritChance"; none before the skill wakes.
    const Attributes::StatModifierPtr& Modifier() const { return _mod; }

    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<IncreaseCritRateOvertime>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;

private:
    void OnCrit(Character::Actor* attacker, Character::Actor* defender);

    float _buffPercentagePerSec = 0.f;
    Host::RuntimeOnly<Attributes::StatModifierPtr> _mod;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _critListener;
};

// Adds one stack per kill by the caster, up to _maxStack; _duration seconds without a counted kill
// clear them all.
class StackableBuffOnKill : public BaseSkill {
public:
    StackableBuffOnKill() = default;
    float ActiveDuration() const { return _duration; }
    // Compared at every execution of an active window, so a new duration also applies to one
    // already running.
    void SetActiveDuration(float seconds) { _duration = seconds; }
    int CurrentStack() const { return _currentStack; }
    const Attributes::ModifierData& BuffData() const { return _buffData; }

    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<StackableBuffOnKill>& t);

protected:
    void OnCasting() override;
    void OnExecuting() override;
    void OnExit() override;

private:
    void OnKill(Character::Actor* killer, Character::Actor* killed, Damage::DamageSource& source, Damage::HitResult result);
    void SetStacks(int stacks);

    float _duration = 5.f;
    int _maxStack = 20;
    float _buffPercentage = 0.f;
    Attributes::OwnModifierData _buffData;
    Host::RuntimeOnly<int> _currentStack;
    Host::RuntimeOnly<bool> _active;
    Host::RuntimeOnly<float> _timer;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _killListener;
};

// Shortens the cooldowns of the listed skills when the caster kills; with a required status set,
// only if the killed actor has it.
class ReduceCooldownOnKill : public BaseSkill {
public:
    ReduceCooldownOnKill() = default;
    float CooldownReduction() const { return _reduction; }
    void SetCooldownReduction(float seconds) { _reduction = seconds; }

    void StagehostAwake() override;
    void StagehostEnable() override;
    void StagehostDisable() override;
    static void DeclareFields(Host::TypeBuilder<ReduceCooldownOnKill>& t);

private:
    void OnKill(Character::Actor* killer, Character::Actor* killed, Damage::DamageSource& source, Damage::HitResult result);

    std::string _requiredStatus;  // a status class by name; empty for none
    float _reduction = 0.f;
    std::vector<Host::Handle<BaseSkill>> _skills;
    // Resolved from _requiredStatus at waking. It stays null for an empty or unknown name.
    Host::RuntimeOnly<const Host::TypeInfo*> _requiredType;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _killListener;
};

}  // namespace Framework::Skills
