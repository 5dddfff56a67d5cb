/*
 * Runs skills that work without being triggered by hand: the shared base marks them passive and
 * auto-cast on waking, casts them at start, and casts again after each cooldown above zero. From
 * there, some act directly in the casting hook, adding stat modifiers, a status or a damage
 * effect. Others poll in the executing hook or react to cast, damage and status events. Those that
 * give something for a limited time remember it in a flag, a handle or an old number, and the
 * matching event or exit takes it back.
 */
#include "game/battle/skills/passives/PassiveSkills.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/skills/addons/AddonFields.h"
#include "game/core/StatusQueries.h"
#include "host/time/Time.h"

namespace Framework::Skill {

namespace {

using Character::Actor;

// The caster's squared distance to an enemy, over x, y and z.
float PassiveSquaredDistance(const Actor& a, const Actor& b) {
    const auto d = a.CachedTransform().position() - b.CachedTransform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The null test comes first because a skill without a caster would otherwise match a null actor.
bool IsOwnCaster(const BaseSkill& skill, const Actor* caster) { return caster && caster == skill.Caster(); }

}  // namespace

// ---- PassiveSkill

void PassiveSkill::MarkPassive() {
    SetIsPassive(true);
    SetAutoCast(true);
    // A passive may stay in execution for a long time, so it must not block the caster's other
    // skills.
    SetLockOtherSkill(false);
}

void PassiveSkill::Awake() { MarkPassive(); }

void PassiveSkill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Marked again after the base hook, so these values stand whatever that hook sets.
    MarkPassive();
}

void PassiveSkill::StagehostStart() {
    BaseSkill::StagehostStart();
    Cast();
}

void PassiveSkill::OnCooldownComplete() {
    // With a cooldown of 0 the cast from StagehostStart is not repeated from here.
    if (Cooldown() > 0.f) Cast();
}

// ---- PassiveAttribute

void PassiveAttribute::OnCasting() {
    // The skill is not ended in this hook, so the modifiers last until OnExit.
    Actor* caster = Caster();
    if (!caster) return;
    for (const auto& mod : _mods)
        if (mod.Modifier()) caster->Stats().AddModifier(mod.AttributeKey(), mod.Modifier(), this);
}

// Removal walks the same list by key and modifier, so _mods must stay unchanged between the cast
// and the exit, or a modifier would be left on the caster.
void PassiveAttribute::OnExit() {
    PassiveSkill::OnExit();
    Actor* caster = Caster();
    if (!caster) return;
    for (const auto& mod : _mods)
        if (mod.Modifier()) caster->Stats().RemoveModifier(mod.AttributeKey(), mod.Modifier());
}

void PassiveAttribute::DeclareFields(Host::TypeBuilder<PassiveAttribute>& t) {
    Skills::AddonFields::ModifierDataListField(t, "_mods", &PassiveAttribute::_mods);
}

// ---- ApplyStatusPassive

void ApplyStatusPassive::OnCasting() {
    // The caster is both the giver and the receiver of the status.
    Actor* caster = Caster();
    if (Host::GameObject* status = _status.get(); caster && status) caster->StatusEngine().AddStatus(caster, *status, true);
}

void ApplyStatusPassive::DeclareFields(Host::TypeBuilder<ApplyStatusPassive>& t) {
    Skills::AddonFields::TemplateField(t, "_status", &ApplyStatusPassive::_status);
}

// ---- DamageEffectPassive

void DamageEffectPassive::OnCasting() {
    if (Damage::BaseDamageEffect* effect = _damageEffect.get())
        for (const auto& dealer : _damageDealers)
            if (Skills::SkillDamageDealer* d = dealer.get()) d->DamageDealer().AddEffect(*effect);
    // Nothing is left to do once the dealers have the effect, so the execution ends in the same
    // call, also when no effect is set.
    SetIsExecuting(false);
}

void DamageEffectPassive::DeclareFields(Host::TypeBuilder<DamageEffectPassive>& t) {
    Skills::AddonFields::HandleListField(t, "_damageDealers", &DamageEffectPassive::_damageDealers);
    t.Field("_damageEffect", &DamageEffectPassive::_damageEffect);
}

// ---- BuffByEnemyNumber

void BuffByEnemyNumber::OnExecuting() {
    _timer += Host::Time::deltaTime();
    // Enemies are counted about ten times a second instead of on every tick. The timer restarts
    // from 0 and drops what ran over: with ticks of 0.04 s the count runs on every third one, at
    // 0.12 s.
    if (_timer < 0.1f) return;
    _timer = 0.f;
    Actor* caster = Caster();
    if (!caster || !_buffData.Modifier()) return;
    int count = 0;
    // Squared to match PassiveSquaredDistance. For a radius of 3 the limit is 9, so an enemy 2
    // away on both x and y has 8 and counts.
    const float range = _radius * _radius;
    for (const auto& enemy : caster->TargetFinder().Enemies()) {
        // Counting stops at the threshold, so count never goes past it and the equality test below
        // is enough: with a threshold of 3 and 7 enemies in range, it stops at 3. A threshold of 0
        // is met with no enemy at all.
        if (count == _minEnemyNumber) break;
        const Actor* e = enemy.get();
        if (e && PassiveSquaredDistance(*caster, *e) <= range) ++count;
    }
    // _activeBuff lets the modifier change only on a crossing. Without it, every count above the
    // threshold would add the modifier once more.
    if (_activeBuff && count < _minEnemyNumber) {
        _activeBuff = false;
        caster->Stats().RemoveModifier(_buffData.AttributeKey(), _buffData.Modifier());
    } else if (!_activeBuff && count == _minEnemyNumber) {
        _activeBuff = true;
        caster->Stats().AddModifier(_buffData.AttributeKey(), _buffData.Modifier(), &gameObject());
    }
}

void BuffByEnemyNumber::DeclareFields(Host::TypeBuilder<BuffByEnemyNumber>& t) {
    t.Field("_minEnemyNumber", &BuffByEnemyNumber::_minEnemyNumber).Field("_radius", &BuffByEnemyNumber::_radius);
    Skills::AddonFields::ModifierDataField(t, "_buffData", &BuffByEnemyNumber::_buffData);
}

// ---- BuffOnNotReceiveDamage

void BuffOnNotReceiveDamage::StagehostEnable() {
    _damageListener = Subscription(Damage::Events::DamageToDefender,
                                   Damage::DamageToDefenderCallback::Bind<&BuffOnNotReceiveDamage::OnDamageToDefender>(*this));
    // _active is cleared only by this event, so without it the status would be given a single
    // time.
    _removeListener = Character::ListenStatusRemoved(Skills::StatusRemovedCallback::Bind<&BuffOnNotReceiveDamage::OnRemoveStatus>(*this));
}

void BuffOnNotReceiveDamage::StagehostDisable() {
    _damageListener.Reset();
    _removeListener.Reset();
}

void BuffOnNotReceiveDamage::OnExecuting() {
    // The timer rests at 0 while the status is on, so after its removal a full _duration has to
    // pass before the next one.
    if (_active) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _duration) return;
    Actor* caster = Caster();
    Host::GameObject* status = _statusTemplate.get();
    // Returning here also keeps the timer full, so the status is given as soon as both are
    // present.
    if (!caster || !status) return;
    // A refused status leaves the timer full: the next tick tries again.
    Character::StatusHandle added = caster->StatusEngine().AddStatus(caster, *status, false);
    if (!Character::IsPresent(added)) return;
    // The handle is kept so OnRemoveStatus can tell this status from others on the caster.
    _status = added;
    _timer = 0.f;
    _active = true;
}

void BuffOnNotReceiveDamage::OnDamageToDefender(Actor*, Actor* defender, float, Damage::DamageSource&) {
    // Any damage event on the caster restarts the wait, whatever its amount. A status already
    // given is not taken away by it.
    if (IsOwnCaster(*this, defender)) _timer = 0.f;
}

void BuffOnNotReceiveDamage::OnRemoveStatus(Actor* target, Status::BaseStatus* status) {
    if (!IsOwnCaster(*this, target) || !Character::IsSameStatus(_status, status)) return;
    _active = false;
    _status = Character::StatusHandle();
}

void BuffOnNotReceiveDamage::DeclareFields(Host::TypeBuilder<BuffOnNotReceiveDamage>& t) {
    Skills::AddonFields::TemplateField(t, "_statusTemplate", &BuffOnNotReceiveDamage::_statusTemplate);
    t.Field("_duration", &BuffOnNotReceiveDamage::_duration);
}

// ---- IncreaseBulletNumberPassive

void IncreaseBulletNumberPassive::StagehostAwake() {
    PassiveSkill::StagehostAwake();
    BaseSkill* target = _targetSkill.get();
    if (!target) return;
    _bulletSkill = Host::Handle<Skills::IBulletNumberChangable>(
        target->gameObject().GetComponentInChildren<Skills::IBulletNumberChangable>(true));
    // Subscribed on waking and not dropped in StagehostDisable, so a number raised before the
    // passive was disabled is still put back when the target skill exits.
    _exitHandler = target->OnExitEvent().Subscribe([this] { Restore(); });
    // Read once. Restore returns to this value, whatever the number was just before a roll.
    if (auto* bullets = _bulletSkill.get()) _oldNumber = bullets->BulletNumber();
}

void IncreaseBulletNumberPassive::StagehostEnable() {
    if (IsLocked()) return;
    _castListener = Subscription(Skills::Events::Cast, Skills::SkillCallback::Bind<&IncreaseBulletNumberPassive::OnCast>(*this));
    BaseSkill* target = _targetSkill.get();
    auto* combo = target ? target->gameObject().GetComponentInChildren<Skills::IComboEvent>(true) : nullptr;
    // A target with combo hits gives the number back at this event too, without waiting for the
    // whole skill to exit.
    if (combo) _comboHandler = combo->EndPerComboHitEvent().Subscribe([this] { Restore(); });
}

void IncreaseBulletNumberPassive::StagehostDisable() {
    if (IsLocked()) return;
    _castListener.Reset();
    _comboHandler.Unsubscribe();
}

// Any skill of that caster rolls, this passive's own self-cast included.
void IncreaseBulletNumberPassive::OnCast(Actor* caster, BaseSkill*) {
    BaseSkill* target = _targetSkill.get();
    // The roll comes last, so casts by other actors use up no draw. A failed roll leaves the
    // current number alone.
    if (!target || !caster || caster != target->Caster() || !Skills::RollAddonChance(_chance)) return;
    // Sets the number instead of adding to it, so two lucky rolls before a restore do not stack:
    // with _bulletNumber 5 it stays 5.
    if (auto* bullets = _bulletSkill.get()) bullets->SetBulletNumber(_bulletNumber);
}

void IncreaseBulletNumberPassive::Restore() {
    if (auto* bullets = _bulletSkill.get()) bullets->SetBulletNumber(_oldNumber);
}

void IncreaseBulletNumberPassive::DeclareFields(Host::TypeBuilder<IncreaseBulletNumberPassive>& t) {
    t.Field("_targetSkill", &IncreaseBulletNumberPassive::_targetSkill)
        .Field("_bulletNumber", &IncreaseBulletNumberPassive::_bulletNumber)
        .Field("_chance", &IncreaseBulletNumberPassive::_chance);
}

// ---- ApplyDamageEffectAfterUsingSkill

void ApplyDamageEffectAfterUsingSkill::StagehostEnable() {
    _castListener =
        Subscription(Skills::Events::Cast, Skills::SkillCallback::Bind<&ApplyDamageEffectAfterUsingSkill::OnCast>(*this));
}

void ApplyDamageEffectAfterUsingSkill::StagehostDisable() { _castListener.Reset(); }

void ApplyDamageEffectAfterUsingSkill::StagehostStart() {
    PassiveSkill::StagehostStart();
    // Taken once at start, unlike the cast listener, which follows enable and disable.
    if (BaseSkill* applied = _appliedSkill.get()) _exitHandler = applied->OnExitEvent().Subscribe([this] { OnAppliedExit(); });
}

void ApplyDamageEffectAfterUsingSkill::OnCast(Actor* caster, BaseSkill* skill) {
    // While the effect is on, another monitored cast neither adds it again nor renews the uses.
    if (_active || !IsOwnCaster(*this, caster)) return;
    bool monitored = false;
    for (const auto& m : _monitorSkills) monitored = monitored || m.get() == skill;
    Damage::BaseDamageEffect* effect = _damageEffect.get();
    Skills::SkillDamageDealer* dealer = _appliedDamageDealer.get();
    // Everything is checked before anything changes, so _active is true only after the effect was
    // really added.
    if (!monitored || !effect || !dealer) return;
    dealer->DamageDealer().AddEffect(*effect);
    _active = true;
    _useCount = 0;
}

// One use per execution of the applied skill: a stopped multi-task execution raises its exit twice.
void ApplyDamageEffectAfterUsingSkill::OnAppliedExit() {
    BaseSkill* applied = _appliedSkill.get();
    // If both exits of one execution see the same count, say 4, the first stores it and the second
    // leaves here.
    if (!_active || !applied || applied->Executions() == _countedExecution) return;
    _countedExecution = applied->Executions();
    // With _numberOfUse 2, the first exit makes the count 1 and returns, and the second makes it 2
    // and goes on to the removal. A value of 0 is never met, because the count is at least 1 here,
    // so the effect then stays on.
    if (++_useCount != _numberOfUse) return;
    // Reset before the effect and dealer are looked up, so the next monitored cast can start over
    // even if one of them is gone.
    _active = false;
    _useCount = 0;
    Damage::BaseDamageEffect* effect = _damageEffect.get();
    Skills::SkillDamageDealer* dealer = _appliedDamageDealer.get();
    if (effect && dealer) dealer->DamageDealer().RemoveEffect(*effect);
}

void ApplyDamageEffectAfterUsingSkill::DeclareFields(Host::TypeBuilder<ApplyDamageEffectAfterUsingSkill>& t) {
    Skills::AddonFields::HandleListField(t, "_monitorSkills", &ApplyDamageEffectAfterUsingSkill::_monitorSkills);
    t.Field("_appliedSkill", &ApplyDamageEffectAfterUsingSkill::_appliedSkill)
        .Field("_damageEffect", &ApplyDamageEffectAfterUsingSkill::_damageEffect)
        .Field("_appliedDamageDealer", &ApplyDamageEffectAfterUsingSkill::_appliedDamageDealer)
        .Field("_numberOfUse", &ApplyDamageEffectAfterUsingSkill::_numberOfUse);
}

}  // namespace Framework::Skill

HOST_REGISTER_TYPE(Framework::Skill::PassiveSkill, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skill::PassiveAttribute, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::ApplyStatusPassive, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::DamageEffectPassive, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::BuffByEnemyNumber, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::BuffOnNotReceiveDamage, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::IncreaseBulletNumberPassive, Framework::Skill::PassiveSkill);
HOST_REGISTER_TYPE(Framework::Skill::ApplyDamageEffectAfterUsingSkill, Framework::Skill::PassiveSkill);
