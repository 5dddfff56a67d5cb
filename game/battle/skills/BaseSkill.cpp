#include "game/battle/skills/BaseSkill.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/core/HitEvents.h"
#include "game/core/engines/LockFields.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

using Tallowpine::EventSystem::Messenger;

void SendHitTag(Character::Actor* attacker, Character::Actor* defender, int skillId) {
    Damage::NotifyHitListeners(attacker, defender, [&](Damage::IHitListener& listener) {
        listener.OnHitTag(attacker, defender, skillId);
    });
    Messenger::Broadcast<Character::Actor*, Character::Actor*, int>(Events::HitTag, attacker, defender, skillId);
}
float BaseSkill::RemainingCooldownTime() const {
    const float cooldown = Cooldown();
    return std::clamp(cooldown - _cooldownTimer, 0.f, std::max(cooldown, 0.f));
}

void BaseSkill::SetCastNoCooldown(bool value) {
    _castNoCooldown = value;
    if (value && _isCooldowning) ResetCooldown();
}

void BaseSkill::SetIsExecuting(bool executing) {
    if (_isExecuting && !executing) OnExit();
    _isExecuting = executing;
}

void BaseSkill::Cast() {
    if (!CanCast()) return;
    InvokeCastingSkill();
    StartCooldown();
    _isExecuting = true;
    OnCasting();
}

void BaseSkill::InvokeCastingSkill() { Messenger::Broadcast<Character::Actor*, BaseSkill*>(Events::Cast, Caster(), this); }

void BaseSkill::StartCooldown() {
    if (!_castNoCooldown) {
        _isCooldowning = true;
        _cooldownTimer = 0.f;
    }
    _castNoCooldown = false;
}

void BaseSkill::ResetCooldown() {
    _isCooldowning = false;
    _cooldownTimer = 0.f;
}

void BaseSkill::FasterCooldown(float duration) {
    _cooldownTimer = std::clamp(_cooldownTimer + duration, 0.f, std::max(Cooldown(), 0.f));
}

void BaseSkill::Tick(float deltaTime) {
    if (_isCooldowning) {
        if (_isCooldownTimerRunning) _cooldownTimer += deltaTime;
        if (_cooldownTimer >= Cooldown()) {
            ResetCooldown();
            OnCooldownComplete();
        }
    }
    if (_isExecuting) OnExecuting();
}

void BaseSkill::Reset() {
    if (_isExecuting) OnExit();
    _cooldownTimer = 0.f;
    _isCooldowning = false;
    _castNoCooldown = false;
    _isExecuting = false;
}

void BaseSkill::Stop() {
    Messenger::Broadcast<Character::Actor*, BaseSkill*>(Events::Interrupt, Caster(), this);
    if (_isExecuting) OnExit();
    _isExecuting = false;
}

void BaseSkill::StagehostAwake() {
    Character::Actor* caster = gameObject().GetComponentInParent<Character::Actor>(true);
    _caster = caster;
    _cooldown.RecalculateValue();
}

void BaseSkill::DeclareFields(Host::TypeBuilder<BaseSkill>& t) {
    t.Field("_id", &BaseSkill::_id)
        .Field("_isLocked", Character::DirectLockField(&BaseSkill::_isLocked),
               Character::DirectLockValue(&BaseSkill::_isLocked))
        .Field("_ignore", &BaseSkill::_ignore)
        .Field("_autoCast", &BaseSkill::_autoCast)
        .Field("_interruptible", &BaseSkill::_interruptible)
        .Field("_priority", &BaseSkill::_priority)
        .Field("_favour", &BaseSkill::_favour)
        .Field("_lockOtherSkills", &BaseSkill::_lockOtherSkills)
        .Field(
            "_cooldown", [](BaseSkill& s, const nlohmann::json& j) { s._cooldown.SetBaseValue(j.get<float>()); },
            [](const BaseSkill& s) { return nlohmann::json(s._cooldown.BaseValue()); });
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::BaseSkill, Host::Behaviour);
