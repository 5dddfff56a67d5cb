#pragma once
// Stand-in for the skills module's skill component, with its exact names, until the skills land:
// identity, locks, the cooldown stat with its timer, and the cast cycle without costs, scorers or
// casting events. One component on its own object, a child of the actor carrying the skill engine.
//
//   "cast"   caster, skill   the cast is paid (listeners run before the cooldown starts)
//   "intrr"  caster, skill   the skill was stopped

#include "game/battle/actors/Actor.h"
#include "framework/stat/Stat.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/TypeLookup.h"
#include "host/events/Callback.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

class BaseSkill;
using SkillCallback = Host::Callback<Character::Actor*, BaseSkill*>;

namespace Events {
inline constexpr const char* Cast = "cast";
inline constexpr const char* Interrupt = "intrr";
inline constexpr const char* Recast = "recast";
// Melee and area skill steps after a successful hit: attacker, defender, skill id (or NoSkillId).
inline constexpr const char* HitTag = "hittag";
}  // namespace Events

using HitTagCallback = Host::Callback<Character::Actor*, Character::Actor*, int>;
// Tells both actors' hit listeners, then broadcasts "hittag"; either actor may be absent.
void SendHitTag(Character::Actor* attacker, Character::Actor* defender, int skillId);
inline constexpr int NoSkillId = -999;
inline constexpr int BasicAttackId = -1;

class BaseSkill : public Host::Behaviour {
public:
    BaseSkill() = default;
    // A copy has the template's data and a fresh cycle: not cooling down, not executing.

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // The skill's own lock, counted: the plain form (and the data value) is the direct holder.
    bool IsLocked() const { return _isLocked.IsLocked(); }
    void SetIsLocked(bool locked) { _isLocked.Set(locked); }
    void SetIsLocked(Character::LockHolds& holder, bool locked) { _isLocked.Set(holder, locked); }
    Character::CountedLock& Lock() { return _isLocked; }
    bool Ignore() const { return _ignore; }
    void SetIgnore(bool ignore) { _ignore = ignore; }
    bool AutoCast() const { return _autoCast; }
    void SetAutoCast(bool autoCast) { _autoCast = autoCast; }
    bool Interruptible() const { return _interruptible; }
    void SetInterruptible(bool interruptible) { _interruptible = interruptible; }
    bool LockOtherSkill() const { return _lockOtherSkills; }
    float Favour() const { return _favour; }

    // The cooldown stat's final value; writing sets its base value.
    float Cooldown() const { return _cooldown.Value(); }
    void SetCooldown(float seconds) { _cooldown.SetBaseValue(seconds); }
    const Tallowpine::Stat::Stat& CooldownStat() const { return _cooldown; }
    bool IsCooldowning() const { return _isCooldowning; }
    bool IsCooldownTimerRunning() const { return _isCooldownTimerRunning; }
    float CooldownTimer() const { return _cooldownTimer; }
    float RemainingCooldownTime() const;
    bool CastNoCooldown() const { return _castNoCooldown; }
    // True while cooling down ends the cooldown at once (no completion hook).
    void SetCastNoCooldown(bool value);
    bool IsExecuting() const { return _isExecuting; }
    void SetIsExecuting(bool executing);
    bool CanCast() const { return !IsLocked() && !_isCooldowning && !_isExecuting; }
    Character::Actor* Caster() const { return _caster.get(); }

    void Cast();
    void InvokeCastingSkill();
    virtual void StartCooldown();
    void ResetCooldown();
    virtual void FasterCooldown(float duration);
    virtual void SetActiveCooldownTimer(bool active) { _isCooldownTimerRunning = active; }
    void AddCooldownModifier(Tallowpine::Stat::StatModifierPtr mod) { _cooldown.AddModifier(std::move(mod)); }
    void RemoveCooldownModifier(const Tallowpine::Stat::StatModifierPtr& mod) { _cooldown.RemoveModifier(mod); }
    void RemoveCooldownModifierFromSource(const Tallowpine::Stat::ModifierSource& source) {
        _cooldown.RemoveAllModifiersFromSource(source);
    }
    void Tick(float deltaTime);
    virtual void Reset();
    virtual void Stop();

    // Life-cycle hooks the skill engine delivers.
    virtual void StagehostAwake();
    virtual void StagehostStart() {}
    virtual void StagehostEnable() {}
    virtual void StagehostDisable() {}
    virtual void StagehostDestroy() {}

    static void DeclareFields(Host::TypeBuilder<BaseSkill>& t);

protected:
    virtual void OnCooldownComplete() {}
    virtual void OnCasting() {}
    virtual void OnExecuting() {}
    virtual void OnExit() {}

private:
    int _id = 0;
    Character::CountedLock _isLocked;
    bool _ignore = false;
    bool _autoCast = false;
    bool _interruptible = true;
    int _priority = 0;
    float _favour = 0.f;
    Host::CopiedBy<Tallowpine::Stat::Stat, &Tallowpine::Stat::Stat::WithoutModifiers> _cooldown{0.f};
    bool _lockOtherSkills = true;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _caster;
    Host::RuntimeOnly<float> _cooldownTimer;
    Host::RuntimeOnly<bool> _isCooldowning;
    Host::RuntimeOnly<bool, true> _isCooldownTimerRunning;
    Host::RuntimeOnly<bool> _castNoCooldown;
    Host::RuntimeOnly<bool> _isExecuting;
};

}  // namespace Framework::Skills
