#pragma once
// The skill of a non-hero actor (monster, boss, summon, pet, arena bot) and of the passive skills:
// one component on its own object, a child of the actor carrying the skill engine. It owns the
// skill's identity and scheduling data, its cooldown, its optional cost, its executing state and
// the cast cycle; subclasses add behaviour through the hooks only.
//
//   "cast"   caster, skill   the cast is paid (listeners run before the cooldown starts)
//   "intrr"  caster, skill   the skill was stopped

#include <string>
#include <vector>

#include "framework/stat/Stat.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/ISkill.h"
#include "game/battle/skills/SkillCosts.h"
#include "game/battle/skills/SkillScores.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/events/Callback.h"

namespace Framework::Attributes {
class IStatGroup;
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

class BaseSkill : public Host::Behaviour, public ISkill {
public:
    BaseSkill() = default;
    // A copy has the template's data and a fresh cycle: not cooling down, not executing.

    int Id() const final { return _id; }
    void SetId(int id) { _id = id; }
    int Priority() const final { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    // The skill's own lock, counted: the plain form (and the data value) is the direct holder.
    bool IsLocked() const final { return _isLocked.IsLocked(); }
    void SetIsLocked(bool locked) final { _isLocked.Set(locked); }
    void SetIsLocked(Character::LockHolds& holder, bool locked) { _isLocked.Set(holder, locked); }
    Character::CountedLock& Lock() { return _isLocked; }
    bool Ignore() const { return _ignore; }
    void SetIgnore(bool ignore) { _ignore = ignore; }
    bool IsPassive() const final { return _isPassive; }
    void SetIsPassive(bool passive) final { _isPassive = passive; }
    bool AutoCast() const final { return _autoCast; }
    void SetAutoCast(bool autoCast) final { _autoCast = autoCast; }
    bool Interruptible() const { return _interruptible; }
    void SetInterruptible(bool interruptible) { _interruptible = interruptible; }
    bool LockOtherSkill() const final { return _lockOtherSkills; }
    void SetLockOtherSkill(bool lock) final { _lockOtherSkills = lock; }
    bool InvokeCastingSkillManually() const final { return _invokeCastingSkillManually; }
    void SetInvokeCastingSkillManually(bool manual) final { _invokeCastingSkillManually = manual; }
    bool StartCooldownManually() const final { return _startCooldownManually; }
    void SetStartCooldownManually(bool manual) final { _startCooldownManually = manual; }
    const std::string& CastingAnimation() const final { return _castingAnimation; }
    void SetCastingAnimation(std::string name) { _castingAnimation = std::move(name); }
    float CastingRange() const final { return _castingRange; }
    void SetCastingRange(float range) { _castingRange = range; }
    BaseSkillCost* SkillCost() const final { return _skillCost.get(); }
    void SetSkillCost(BaseSkillCost* cost) { _skillCost = cost; }
    bool HasTag(SkillTag tag) const final;
    void SetTags(std::vector<SkillTag> tags) { _tags = std::move(tags); }
    // The base favour plus every scorer's score, in order.
    float Favour() const final;
    void SetFavour(float favour) { _favour = favour; }
    void AddFavourScorer(BaseSkillScore& scorer) { _favourScorers.emplace_back(&scorer); }

    // The cooldown stat's final value; writing sets its base value.
    float Cooldown() const final { return _cooldown.Value(); }
    void SetCooldown(float seconds) final { _cooldown.SetBaseValue(seconds); }
    const Tallowpine::Stat::Stat& CooldownStat() const { return _cooldown; }
    bool IsCooldowning() const final { return _isCooldowning; }
    bool IsCooldownTimerRunning() const final { return _isCooldownTimerRunning; }
    float CooldownTimer() const { return _cooldownTimer; }
    float RemainingCooldownTime() const final;
    // Share of the cooldown still to run; 0 for a skill without cooldown.
    float RemainingCooldownPercentage() const;
    // Starts a cooldown with `remaining` seconds left (clamped to the cooldown).
    void SetStartingCooldown(float remaining) final;
    float StartingCooldown() const final { return _startingCooldown; }
    bool CastNoCooldown() const final { return _castNoCooldown; }
    // True while cooling down ends the cooldown at once (no completion hook).
    void SetCastNoCooldown(bool value) final;
    bool IsExecuting() const final { return _isExecuting; }
    // How many executions have begun: tells the exits of one execution (a stopped multi-task skill
    // raises two) from those of the next.
    int Executions() const { return _executions; }
    // Ending the execution runs OnExit first.
    void SetIsExecuting(bool executing) final;
    bool CanCast() const final;
    Character::Actor* Caster() const final { return _caster.get(); }

    SkillEvent& OnCastingEvent() final { return _onCasting; }
    SkillEvent& OnExitEvent() final { return _onExit; }

    void Cast() final;
    void InvokeCastingSkill() final;
    void StartCooldown() override;
    void ResetCooldown() final;
    void FasterCooldown(float duration) override;
    void SetActiveCooldownTimer(bool active) override { _isCooldownTimerRunning = active; }
    void AddCooldownModifier(Tallowpine::Stat::StatModifierPtr mod) final { _cooldown.AddModifier(std::move(mod)); }
    void RemoveCooldownModifier(const Tallowpine::Stat::StatModifierPtr& mod) final { _cooldown.RemoveModifier(mod); }
    void RemoveCooldownModifierFromSource(const Tallowpine::Stat::ModifierSource& source) final {
        _cooldown.RemoveAllModifiersFromSource(source);
    }
    void Tick(float deltaTime) final;
    void Reset() override;
    void Stop() override;

    // Life-cycle hooks the skill engine delivers: awake at every Initialize, enable once per life
    // of the actor after it, disable at the disable that ends the life.
    virtual void StagehostEnable() {}
    virtual void StagehostDisable() {}
    virtual void StagehostAwake();
    virtual void StagehostStart();
    virtual void StagehostDestroy() {}

    static void DeclareFields(Host::TypeBuilder<BaseSkill>& t);

protected:
    virtual void OnCooldownComplete() {}
    virtual void OnCasting() {}
    virtual void OnExecuting() {}
    virtual void OnSubcribeAttributeUpdater(Attributes::IStatGroup&) {}
    virtual void OnUpdateAttributes(Attributes::IStatGroup&) {}
    // Raises the exit event; overrides call it.
    virtual void OnExit();
    // Raised by Stop; only the skill's own kind hands it out.
    SkillEvent& OnInterruptEvent() { return _onInterrupt; }

private:
    int _id = 0;
    Character::CountedLock _isLocked;
    bool _ignore = false;
    bool _isPassive = false;
    bool _autoCast = false;
    bool _interruptible = true;
    int _priority = 0;
    float _favour = 0.f;
    Host::CopiedBy<Tallowpine::Stat::Stat, &Tallowpine::Stat::Stat::WithoutModifiers> _cooldown{0.f};
    Host::RuntimeOnly<float> _startingCooldown;
    std::string _castingAnimation;
    bool _lockOtherSkills = true;
    bool _invokeCastingSkillManually = false;
    bool _startCooldownManually = false;
    float _castingRange = 0.f;
    Host::Handle<BaseSkillCost> _skillCost;
    std::vector<SkillTag> _tags;
    std::vector<Host::Handle<BaseSkillScore>> _favourScorers;
    SkillEvent _onCasting;
    SkillEvent _onExit;
    SkillEvent _onInterrupt;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _caster;
    Host::RuntimeOnly<float> _cooldownTimer;
    Host::RuntimeOnly<bool> _isCooldowning;
    Host::RuntimeOnly<bool, true> _isCooldownTimerRunning;
    Host::RuntimeOnly<bool> _castNoCooldown;
    Host::RuntimeOnly<bool> _isExecuting;
    Host::RuntimeOnly<int> _executions;
};

}  // namespace Framework::Skills
