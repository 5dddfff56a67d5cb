/*
 * Abstract contract without state of its own, so callers can drive a skill without knowing its
 * component class. An engine ticks the skill, asks CanCast and calls Cast; IsExecuting then tells
 * whether the cycle still runs, and Stop ends it early.
 */
#pragma once
// What a skill engine, an AI decision or an add-on may ask of any skill: its scheduling data, its
// cooldown, its cast cycle. `BaseSkill` is the one implementation.

#include <string>

#include "framework/stat/StatModifier.h"
#include "host/core/AuthoredEvent.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

class BaseSkillCost;

// The values are written out, so reordering the names keeps each tag's number.
enum class SkillTag : int { PASSIVE = 0, SUPPORT = 1, BUFF = 2, ONE_HIT = 3 };

// A no-argument event of a skill (casting, exit): the template binds calls to it, add-ons keep
// their subscription token.
using SkillEvent = Host::AuthoredEvent<>;

class ISkill {
public:
    virtual ~ISkill() = default;

    // A lower number is more urgent: in SkillEngine::Interrupts priority 1 can cut into priority
    // 3, but 3 cannot cut into 3.
    virtual int Priority() const = 0;
    // Sets the base value only; Cooldown() returns the final value with modifiers, so the two can
    // differ.
    virtual void SetCooldown(float seconds) = 0;
    virtual float Cooldown() const = 0;
    // SkillEngine::Initialize reads this flag when it picks the skills open to random casting.
    virtual void SetAutoCast(bool autoCast) = 0;
    virtual bool AutoCast() const = 0;
    virtual void SetIsLocked(bool locked) = 0;
    virtual bool IsLocked() const = 0;
    virtual bool IsCooldowning() const = 0;
    virtual const std::string& CastingAnimation() const = 0;
    virtual float CastingRange() const = 0;
    virtual BaseSkillCost* SkillCost() const = 0;
    virtual void SetInvokeCastingSkillManually(bool manual) = 0;
    virtual bool InvokeCastingSkillManually() const = 0;
    virtual void SetStartCooldownManually(bool manual) = 0;
    virtual bool StartCooldownManually() const = 0;
    virtual void SetLockOtherSkill(bool lock) = 0;
    virtual bool LockOtherSkill() const = 0;
    virtual bool IsCooldownTimerRunning() const = 0;
    virtual void SetIsPassive(bool passive) = 0;
    virtual bool IsPassive() const = 0;
    virtual SkillEvent& OnCastingEvent() = 0;
    virtual SkillEvent& OnExitEvent() = 0;
    virtual Character::Actor* Caster() const = 0;
    virtual int Id() const = 0;
    virtual float RemainingCooldownTime() const = 0;
    virtual bool CanCast() const = 0;
    // Asking for 10 seconds on an 8 second cooldown starts it with 8 left.
    virtual void SetStartingCooldown(float remaining) = 0;
    virtual float StartingCooldown() const = 0;
    // Weight in the engine's random pick: scores of 2 and 3 give chances of two and three in five.
    virtual float Favour() const = 0;
    virtual void SetCastNoCooldown(bool value) = 0;
    virtual bool CastNoCooldown() const = 0;
    // Passing false is how a running skill ends itself.
    virtual void SetIsExecuting(bool executing) = 0;
    virtual bool IsExecuting() const = 0;
    virtual bool HasTag(SkillTag tag) const = 0;
    virtual void ResetCooldown() = 0;
    virtual void FasterCooldown(float duration) = 0;
    virtual void StartCooldown() = 0;
    virtual void Cast() = 0;
    virtual void InvokeCastingSkill() = 0;
    virtual void AddCooldownModifier(Tallowpine::Stat::StatModifierPtr mod) = 0;
    virtual void RemoveCooldownModifier(const Tallowpine::Stat::StatModifierPtr& mod) = 0;
    virtual void RemoveCooldownModifierFromSource(const Tallowpine::Stat::ModifierSource& source) = 0;
    virtual void Reset() = 0;
    virtual void Stop() = 0;
    virtual void Tick(float deltaTime) = 0;
    // Sets the flag that IsCooldownTimerRunning reports; IsCooldowning is separate state.
    virtual void SetActiveCooldownTimer(bool active) = 0;
};

}  // namespace Framework::Skills
