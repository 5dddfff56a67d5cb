/*
 * Runs a skill from the cast check through cost, announcement, cooldown and execution to its exit.
 * Cast drives the first steps, and Tick then advances the cooldown and the execution. The cooldown
 * timer counts up from 0 towards Cooldown(), so the time left is the difference. A cast leaves the
 * skill executing until SetIsExecuting, Stop or Reset ends it, and these run OnExit if it was
 * executing.
 */
#include "game/battle/skills/BaseSkill.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/SkillCosts.h"
#include "game/battle/skills/SkillScores.h"
#include "game/core/HitEvents.h"
#include "game/core/engines/LockFields.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;

// Tells the hit listeners of the two actors directly first, then broadcasts the same three values
// to global subscribers.
void SendHitTag(Character::Actor* attacker, Character::Actor* defender, int skillId) {
    Damage::NotifyHitListeners(attacker, defender, [&](Damage::IHitListener& listener) {
        listener.OnHitTag(attacker, defender, skillId);
    });
    // Built on the first call and reused, so later hits don't construct the key again.
    static const Tallowpine::EventSystem::EventKey hitTag(Events::HitTag);
    Messenger::Broadcast<Character::Actor*, Character::Actor*, int>(hitTag, attacker, defender, skillId);
}

bool BaseSkill::HasTag(SkillTag tag) const { return std::find(_tags.begin(), _tags.end(), tag) != _tags.end(); }

float BaseSkill::Favour() const {
    float favour = _favour;
    // Empty entries are skipped. A base favour of 1 with scorers giving 2 and -0.5 makes 2.5.
    for (const Host::Handle<BaseSkillScore>& scorer : _favourScorers)
        if (BaseSkillScore* s = scorer.get()) favour += s->GetScore();
    return favour;
}

float BaseSkill::RemainingCooldownTime() const {
    const float cooldown = Cooldown();
    // With a cooldown of 8 and 3 elapsed, 5 remain. The upper bound is held at 0 or more because
    // clamp requires its bounds in order, even if the cooldown is negative.
    return std::clamp(cooldown - _cooldownTimer, 0.f, std::max(cooldown, 0.f));
}

float BaseSkill::RemainingCooldownPercentage() const {
    const float cooldown = Cooldown();
    // A zero or negative cooldown answers 0 instead of dividing by it.
    return cooldown > 0.f ? RemainingCooldownTime() / cooldown : 0.f;
}

void BaseSkill::SetStartingCooldown(float remaining) {
    _startingCooldown = remaining;
    _isCooldowning = true;
    const float cooldown = Cooldown();
    // A cooldown of 10 with 4 remaining sets the timer to 6. A remaining time above the cooldown
    // is cut to one full cooldown.
    _cooldownTimer = std::clamp(cooldown - remaining, 0.f, std::max(cooldown, 0.f));
}

void BaseSkill::SetCastNoCooldown(bool value) {
    _castNoCooldown = value;
    // Ends a cooldown already running, without OnCooldownComplete; the flag itself stays set until
    // StartCooldown or Reset clears it.
    if (value && _isCooldowning) ResetCooldown();
}

void BaseSkill::SetIsExecuting(bool executing) {
    // OnExit runs while the flag is still set, so its handlers see the skill as executing. Passing
    // the current state again neither exits nor counts an execution.
    if (_isExecuting && !executing) OnExit();
    if (!_isExecuting && executing) _executions = _executions + 1;
    _isExecuting = executing;
}

bool BaseSkill::CanCast() const {
    if (IsLocked() || _isCooldowning || _isExecuting) return false;
    BaseSkillCost* cost = _skillCost.get();
    return !cost || cost->CanCast();
}

// The order is a contract: "cast" listeners and casting handlers run before the cooldown starts,
// so one that sets CastNoCooldown frees this very cast.
void BaseSkill::Cast() {
    // Checked before anything is paid or announced, so a refused cast has no effect.
    if (!CanCast()) return;
    if (!_invokeCastingSkillManually) InvokeCastingSkill();
    if (!_startCooldownManually) StartCooldown();
    _executions = _executions + 1;
    _isExecuting = true;
    OnCasting();
}

void BaseSkill::InvokeCastingSkill() {
    // The cost is paid before the announcement, so listeners see what is left afterwards.
    if (BaseSkillCost* cost = _skillCost.get()) cost->Consume();
    Messenger::Broadcast<Character::Actor*, BaseSkill*>(Events::Cast, Caster(), this);
    _onCasting.Invoke();
}

void BaseSkill::StartCooldown() {
    if (!_castNoCooldown) {
        _isCooldowning = true;
        _cooldownTimer = 0.f;
    }
    // Cleared on both paths, so one request frees one cooldown start and the next start counts
    // normally.
    _castNoCooldown = false;
}

void BaseSkill::ResetCooldown() {
    _isCooldowning = false;
    _cooldownTimer = 0.f;
}

void BaseSkill::FasterCooldown(float duration) {
    // At 7 of 10, a duration of 5 gives 10, not 12. The cooldown then ends in the next Tick, which
    // also reports completion.
    _cooldownTimer = std::clamp(_cooldownTimer + duration, 0.f, std::max(Cooldown(), 0.f));
}

void BaseSkill::Tick(float deltaTime) {
    if (_isCooldowning) {
        if (_isCooldownTimerRunning) _cooldownTimer += deltaTime;
        // Compared even while paused: a cooldown shortened below what has elapsed ends too.
        if (_cooldownTimer >= Cooldown()) {
            // Reset comes first, so a cooldown started from OnCooldownComplete is not wiped.
            ResetCooldown();
            OnCooldownComplete();
        }
    }
    // Checked after the cooldown, so a cast made on its completion already executes in this Tick.
    if (_isExecuting) OnExecuting();
}

void BaseSkill::Reset() {
    // Exits before clearing, so a cooldown or flag set by an exit handler is wiped too. Unlike
    // Stop, no interrupt is announced.
    if (_isExecuting) OnExit();
    _cooldownTimer = 0.f;
    _isCooldowning = false;
    _castNoCooldown = false;
    _isExecuting = false;
}

void BaseSkill::Stop() {
    // Announced even when nothing is executing. The flag is tested afterwards, so a listener that
    // already ended the execution does not cause a second exit. The cooldown is left alone.
    Messenger::Broadcast<Character::Actor*, BaseSkill*>(Events::Interrupt, Caster(), this);
    _onInterrupt.Invoke();
    if (_isExecuting) OnExit();
    _isExecuting = false;
}

void BaseSkill::OnExit() { _onExit.Invoke(); }

void BaseSkill::StagehostAwake() {
    _caster = gameObject().GetComponentInParent<Character::Actor>(true);
    _cooldown.RecalculateValue();
    // Bound last, when the caster and cooldown are already set for the cost to read.
    if (BaseSkillCost* cost = _skillCost.get()) cost->Bind(*this);
}

void BaseSkill::StagehostStart() {
    // A passive skill goes through the ordinary Cast, so its cost and cooldown rules still apply.
    if (_isPassive && !IsLocked()) Cast();
}

void BaseSkill::DeclareFields(Host::TypeBuilder<BaseSkill>& t) {
    t.Field("_id", &BaseSkill::_id)
        .Field("_isLocked", Character::DirectLockField(&BaseSkill::_isLocked),
               Character::DirectLockValue(&BaseSkill::_isLocked))
        .Field("_ignore", &BaseSkill::_ignore)
        .Field("_isPassive", &BaseSkill::_isPassive)
        .Field("_autoCast", &BaseSkill::_autoCast)
        .Field("_interruptible", &BaseSkill::_interruptible)
        .Field("_priority", &BaseSkill::_priority)
        .Field("_favour", &BaseSkill::_favour)
        .Field(
            "_cooldown", [](BaseSkill& s, const nlohmann::json& j) { s._cooldown.SetBaseValue(j.get<float>()); },
            [](const BaseSkill& s) { return nlohmann::json(s._cooldown.BaseValue()); })
        .Field("_castingAnimation", &BaseSkill::_castingAnimation)
        .Field("_lockOtherSkills", &BaseSkill::_lockOtherSkills)
        .Field("_invokeCastingSkillManually", &BaseSkill::_invokeCastingSkillManually)
        .Field("_startCooldownManually", &BaseSkill::_startCooldownManually)
        .Field("_castingRange", &BaseSkill::_castingRange)
        .Field("_skillCost", &BaseSkill::_skillCost)
        .Field(
            "_tags",
            [](BaseSkill& s, const nlohmann::json& j) {
                s._tags.clear();
                // Tags are stored as plain integers, so renumbering SkillTag would change the
                // meaning of existing data.
                for (const auto& tag : j) s._tags.push_back(static_cast<SkillTag>(tag.get<int>()));
            },
            [](const BaseSkill& s) {
                nlohmann::json list = nlohmann::json::array();
                for (SkillTag tag : s._tags) list.push_back(static_cast<int>(tag));
                return list;
            })
        .Field(
            "_favourScorers",
            [](BaseSkill& s, const nlohmann::json& j, const Host::FieldContext& context) {
                // Collected in a local list, so a path that fails leaves the skill's previous
                // scorers intact.
                std::vector<Host::Handle<BaseSkillScore>> scorers;
                for (const auto& entry : j) {
                    if (entry.is_null()) {
                        // A null keeps its place as an empty handle, which Favour skips.
                        scorers.emplace_back();
                        continue;
                    }
                    const std::string path = entry.get<std::string>();
                    auto* scorer = Host::detail::ResolveTemplatePath(context, path).gameObject().GetComponent<BaseSkillScore>();
                    if (!scorer) throw std::runtime_error("no favour scorer at \"" + path + "\"");
                    scorers.emplace_back(scorer);
                }
                s._favourScorers = std::move(scorers);
            },
            [](const BaseSkill& s) {
                nlohmann::json list = nlohmann::json::array();
                for (const auto& scorer : s._favourScorers) list.push_back(Host::detail::PathFromRoot(s, scorer.id()));
                return list;
            },
            [](BaseSkill& s, const Host::HandleRemap& remap) {
                for (auto& scorer : s._favourScorers) remap.Remap(scorer);
            });
    Host::EventField(t, "_onCasting", &BaseSkill::_onCasting);
    Host::EventField(t, "_onExit", &BaseSkill::_onExit);
    Host::EventField(t, "_onInterrupt", &BaseSkill::_onInterrupt);
}

}  // namespace Framework::Skills

// The interface is registered as a type of its own so that BaseSkill can name it as a base.
HOST_REGISTER_TYPE(Framework::Skills::ISkill);
HOST_REGISTER_TYPE(Framework::Skills::BaseSkill, Host::Behaviour, Framework::Skills::ISkill);
