/*
 * Runs statuses that act on a timer: damage, heals, hurt reactions, stolen attributes, repeated
 * statuses and shields. StartStatus finds the actor and prepares amounts, and Execute adds up
 * frame time, returns until the period is reached, then resets the timer and acts. Several load
 * the timer with a full period so the first tick comes on the first Execute, while the life steal
 * and the damaging shield begin at zero and wait. Damage goes directly through a dealer that needs
 * an owner; heals are broadcast with an object id. A reset drops any overshoot, so ticks fall on
 * the first frame at or past the period. The DeclareFields functions tie the tunable values to
 * JSON.
 */
#include "game/battle/status/DamageOverTimeStatuses.h"

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/core/stats/StatKey.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/combat/Health.h"
#include "game/battle/combat/effects/StealthAttributeEffect.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace Framework::Status {

namespace {
using Attributes::StatKeys::BleedingDamageMul;
using Attributes::StatKeys::DmgReduction;
using Damage::DamageType;
using Damage::MethodType;

const Attributes::StatKey kDamage = Attributes::StatKeys::Damage;
constexpr float kBleedingShare = 0.7f;

// The actor the status was spawned under.
int ParentObjectId(const BaseStatus& status) {
    // A status at the root of the scene has no parent, and 0 is returned for it.
    const Host::Transform* parent = status.transform().parent();
    return parent ? parent->gameObject().GetInstanceID() : 0;
}

// Heals travel on the bus; the heal relay applies them to the health of that object.
void AnnounceHeal(int objectId, float amount) {
    static const Tallowpine::EventSystem::EventKey healthChange(Damage::Events::HealthChange);
    Tallowpine::EventSystem::Messenger::Broadcast<int, float>(healthChange, objectId, amount);
}

float Distance(const Actor& a, const Actor& b) {
    return Host::Vector3::Distance(a.CachedTransform().position(), b.CachedTransform().position());
}

// Gives null when the actor's health is of another kind, so callers must check the result before
// using shields.
Character::BaseHealth* ShieldedHealth(Actor& actor) { return dynamic_cast<Character::BaseHealth*>(&actor.Health()); }

// A status template by its key, as CompositeStatus names them.
void ReadTemplate(Host::Handle<Host::GameObject>& handle, const nlohmann::json& j) {
    // Anything but a string, null included, empties the handle and so removes a template set
    // before.
    handle = j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
}
nlohmann::json WriteTemplate(const Host::Handle<Host::GameObject>& handle) {
    // Mirrors ReadTemplate: the template's name goes out as a string, and an empty handle as null,
    // which reads back as empty.
    return handle ? nlohmann::json(handle->name()) : nlohmann::json();
}

}  // namespace

// ---- DamageOvertime

DamageOvertime::DamageOvertime() : _self(*this) {
    // A tick of damage never throws the defender into its hurt reaction.
    _damageDealer.DamageSource().CannotHurt = true;
}

// Remembers where this status came from. What _self holds on entry becomes the template, so it
// must be read before the last line points _self at this object. A template already set is kept,
// so the first one recorded stays the reference. The values are saved next to the handle for the
// time when the template no longer exists.
void DamageOvertime::RemapHandles(const Host::HandleRemap& remap) {
    _damageDealer.RemapEffects(remap);
    if (!_template) {
        _template = _self;
        _templateDamagePerSec = _damagePerSec;
        _templateHealthPercentagePerSec = _healthPercentagePerSec;
        _templatePeriod = _period;
        _templateDealerDamage = _damageDealer.DamageSource().DamageStat().BaseValue();
        _templateDealerHealthShare = _damageDealer.DamageSource().DamageHealthPercentage;
    }
    _self = Host::Handle<DamageOvertime>(*this);
}

void DamageOvertime::RestoreTemplateValues() {
    // While the template lives, its present values are taken and saved again, so a change to it
    // reaches later spawns. Once it is gone, the last saved set is used.
    if (const DamageOvertime* from = _template.get()) {
        _templateDamagePerSec = from->_damagePerSec;
        _templateHealthPercentagePerSec = from->_healthPercentagePerSec;
        _templatePeriod = from->_period;
        _templateDealerDamage = from->_damageDealer.DamageSource().DamageStat().BaseValue();
        _templateDealerHealthShare = from->_damageDealer.DamageSource().DamageHealthPercentage;
    }
    _damagePerSec = _templateDamagePerSec;
    _healthPercentagePerSec = _templateHealthPercentagePerSec;
    _period = _templatePeriod;
    auto& source = _damageDealer.DamageSource();
    // StartStatus adds to these two dealer values, so they have to go back along with the plain
    // fields.
    source.SetValue(_templateDealerDamage);
    source.DamageHealthPercentage = _templateDealerHealthShare;
}

// Runs before a new life starts, because StartStatus adds onto the dealer's values. With a dealer
// damage of 5 and _damagePerSec of 10 the first life deals 15; without the restore a second would
// start from 15 and deal 25.
void DamageOvertime::OnEnable() {
    // Spawned for a new life (a live status whose actor was switched off and on keeps its values).
    if (_template && !IsRunning()) RestoreTemplateValues();
}

void DamageOvertime::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    _owner = Source();
    if (!actor) return;
    // A full timer makes the first Execute deal damage at once instead of one period later.
    _timer = _period;
    TargetId = ParentObjectId(*this);
    auto& source = _damageDealer.DamageSource();
    // The per-second amounts are added to what the dealer already carries and are not scaled by
    // _period. With 10 per second and a period of 0.5, each tick still deals the full 10.
    source.SetValue(source.Value() + _damagePerSec);
    source.DamageHealthPercentage += _healthPercentagePerSec;
    source.CannotEvade = true;
    source.CannotHurt = true;
    source.Method = MethodType::OVERTIME;
    // Comes after the source is filled in; the owner may be null here, and Execute checks it again
    // before each hit.
    _damageDealer.SetOwner(_owner.get());
}

void DamageOvertime::Execute() {
    Actor* actor = _actor.get();
    if (!actor) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    // Reset before the owner is checked, so a tick without an owner is used up and not saved for
    // later.
    _timer = 0.f;
    // Without a source nobody is credited, so nothing is dealt.
    if (Actor* owner = _owner.get()) _damageDealer.DealDamage(*owner, *actor);
}

// The three numbers bind directly, while the dealer goes through its own reader and writer since
// it is not a single value.
void DamageOvertime::DeclareFields(Host::TypeBuilder<DamageOvertime>& t) {
    t.Field("_damagePerSec", &DamageOvertime::_damagePerSec)
        .Field("_healthPercentagePerSec", &DamageOvertime::_healthPercentagePerSec)
        .Field("_period", &DamageOvertime::_period)
        .Field(
            "_damageDealer", [](DamageOvertime& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const DamageOvertime& s) { return Damage::DealerData(s._damageDealer); });
}

// ---- Bleeding

Bleeding::Bleeding() = default;

void Bleeding::StartStatus() {
    BaseStatus::StartStatus();
    Actor* source = Source();
    _damageDealer.SetOwner(source);
    if (source) {
        const auto& stats = source->Stats();
        // Spreads 70 percent of the source's Damage over the duration in seconds. With Damage 100,
        // a multiplier of 1 and 5 seconds, a hit is 100 * 0.7 * 1 / 5 = 14. The floor of 1
        // prevents a division by zero and keeps a half-second bleed at 70 instead of 140. The
        // amount is fixed here, so later changes to the source's Damage do not alter it.
        const float perHit = stats.GetValue(kDamage, 0.f) * kBleedingShare * stats.GetValue(BleedingDamageMul, 1.f) /
                             std::max(1.f, Duration());
        _damageDealer.DamageSource().SetValue(perHit);
    }
    _periodTimer = _period;
    // The first hit lands right away, so the amount must be set before this line. Without a source
    // or a target it is skipped.
    if (source && Target()) _damageDealer.DealDamage(*source, *Target());
}

void Bleeding::Execute() {
    // Counts down, unlike the other timers here: StartStatus has already dealt a hit, so the next
    // one is a full period away.
    _periodTimer -= Host::Time::deltaTime();
    if (_periodTimer > 0.f) return;
    _periodTimer = _period;
    // Both ends are asked for on each tick. If either is missing the hit is dropped, but the timer
    // keeps its rhythm.
    Actor* source = Source();
    Actor* target = Target();
    if (source && target) _damageDealer.DealDamage(*source, *target);
}

void Bleeding::End() {
    // Release works on the source's stats, so it is left out when the source is gone.
    if (Actor* source = Source()) _damageDealer.Release(source->Stats());
}

void Bleeding::DeclareFields(Host::TypeBuilder<Bleeding>& t) {
    t.Field("_period", &Bleeding::_period)
        .Field(
            "_damageDealer", [](Bleeding& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const Bleeding& s) { return Damage::DealerData(s._damageDealer); });
}

// ---- PeriodicHurt

void PeriodicHurt::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    MoveAboveHead(*actor);
    // Starts full, so the first hurt comes on the first Execute that finds the actor not already
    // hurt.
    _timer = _period;
    actor->SkillEngine().InterrupAllSkills();
}

void PeriodicHurt::Execute() {
    Actor* actor = _actor.get();
    // The timer stands still while the actor is hurt, so the period runs from the end of one
    // reaction to the start of the next. With a period of 2 and a reaction of 0.5 seconds, hurts
    // begin about 2.5 seconds apart.
    if (!actor || actor->IsHurt()) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    _timer = 0.f;
    // Nothing in this class lowers the flag again before End; the next period only begins to count
    // once other code has done so.
    actor->SetIsHurt(true);
}

void PeriodicHurt::End() {
    if (Actor* actor = _actor.get()) {
        _timer = 0.f;
        // Lowers the flag so that a reaction still under way does not outlive the status.
        actor->SetIsHurt(false);
    }
}

void PeriodicHurt::DeclareFields(Host::TypeBuilder<PeriodicHurt>& t) { t.Field("_period", &PeriodicHurt::_period); }

// ---- PeriodicalHealing

void PeriodicalHealing::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // Starts full, so the first heal goes out on the first Execute.
    _periodTimer = _period;
}

void PeriodicalHealing::Execute() {
    Actor* actor = _actor.get();
    if (!actor) return;
    _periodTimer += Host::Time::deltaTime();
    if (_periodTimer < _period) return;
    _periodTimer = 0.f;
    // Maximum health is read on each tick, so the heal follows changes to it. A share of 0.05 with
    // a maximum of 1000 heals 50.
    AnnounceHeal(actor->gameObject().GetInstanceID(), _healingPercentage * actor->Health().MaxHealth());
}

void PeriodicalHealing::DeclareFields(Host::TypeBuilder<PeriodicalHealing>& t) {
    t.Field("_healingPercentage", &PeriodicalHealing::_healingPercentage).Field("_period", &PeriodicalHealing::_period);
}

// ---- Healing

void Healing::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (actor) {
        MoveAboveHead(*actor);
        // Worked out once and then kept, so a later change in maximum health has no effect on this
        // run. A flat 20 plus 0.1 of 500 gives 70 per tick.
        _healthBuff = _healthFlat + _healthPercentage * actor->Health().MaxHealth();
    }
    TargetId = ParentObjectId(*this);
}

void Healing::Execute() {
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    _timer = 0.f;
    // Uses only the id and the amount stored at the start, so no actor is looked up on a tick.
    AnnounceHeal(TargetId, _healthBuff);
}

void Healing::DeclareFields(Host::TypeBuilder<Healing>& t) {
    t.Field("_healthFlat", &Healing::_healthFlat)
        .Field("_healthPercentage", &Healing::_healthPercentage)
        .Field("_period", &Healing::_period);
}

// ---- PeriodicalStatus

void PeriodicalStatus::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // Starts full, so the first attempt to add the status is made on the first Execute.
    _periodTimer = _period;
}

void PeriodicalStatus::Execute() {
    Actor* actor = _actor.get();
    if (!actor) return;
    _periodTimer += Host::Time::deltaTime();
    if (_periodTimer < _period) return;
    _periodTimer = 0.f;
    // A refusal (immune, locked, stacked out) just waits for the next period.
    if (const Host::GameObject* status = _status.get()) actor->StatusEngine().AddStatus(actor, *status, false);
}

void PeriodicalStatus::DeclareFields(Host::TypeBuilder<PeriodicalStatus>& t) {
    // The status to add is stored by its template key, and an empty handle makes the ticks pass
    // without effect.
    t.Field(
         "_status", [](PeriodicalStatus& s, const nlohmann::json& j) { ReadTemplate(s._status, j); },
         [](const PeriodicalStatus& s) { return WriteTemplate(s._status); })
        .Field("_period", &PeriodicalStatus::_period);
}

// ---- PeriodicalStealAttribute

Damage::StealthAttributeEffect* PeriodicalStealAttribute::StealEffect() const { return _stealthAttribute.get(); }
void PeriodicalStealAttribute::SetStealEffect(Damage::StealthAttributeEffect* effect) {
    // Null is allowed and clears the effect, after which ticks do nothing.
    _stealthAttribute = effect ? Host::Handle<Damage::StealthAttributeEffect>(*effect) : Host::Handle<Damage::StealthAttributeEffect>();
}
// An owner set by hand comes before the source. If that owner is destroyed the handle turns empty
// and the source takes its place.
Actor* PeriodicalStealAttribute::Owner() const { return _owner ? _owner.get() : Source(); }
void PeriodicalStealAttribute::SetOwner(Actor* owner) { _owner = owner; }

// Since enabling clears the owner of a status that is not running, SetOwner has to be called after
// the object is enabled, or its value is lost. A running status that is switched off and on keeps
// its owner.
void PeriodicalStealAttribute::OnEnable() {
    // An owner set for an earlier life does not gain from this one.
    if (!IsRunning()) _owner = {};
}

void PeriodicalStealAttribute::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (actor) _timer = _period;
}

void PeriodicalStealAttribute::Execute() {
    _timer += Host::Time::deltaTime();
    if (_timer < _period) return;
    _timer = 0.f;
    Actor* owner = Owner();
    Actor* actor = _actor.get();
    Damage::StealthAttributeEffect* steal = _stealthAttribute.get();
    // All three must still exist. The timer has already been reset, so a tick that lacks one of
    // them is skipped and not made up later.
    if (owner && actor && steal) steal->Apply(*owner, *actor);
}

void PeriodicalStealAttribute::End() {
    // Apply can run many times in one life; Reset is called once, when the status ends.
    if (Damage::StealthAttributeEffect* steal = _stealthAttribute.get()) steal->Reset();
}

void PeriodicalStealAttribute::DeclareFields(Host::TypeBuilder<PeriodicalStealAttribute>& t) {
    t.Field("_period", &PeriodicalStealAttribute::_period).Field("_stealthAttribute", &PeriodicalStealAttribute::_stealthAttribute);
}

// ---- LifeStealOvertime

void LifeStealOvertime::OnEnable() {
    // The subscription lasts as long as the object is enabled. OnDisable drops it, so the bus does
    // not call into a status that is switched off.
    _healthZero = Tallowpine::EventSystem::Subscription(
        "hzero", Host::Callback<int>::Bind<&LifeStealOvertime::OnHealthZero>(*this));
}

void LifeStealOvertime::OnDisable() { _healthZero.Reset(); }

void LifeStealOvertime::StartStatus() {
    BaseStatus::StartStatus();
    // Starts empty, so the first heal comes after a full second and a link broken before then
    // heals nothing.
    _timer = 0.f;
    _target = Target();
    _owner = Source();
    const Actor* owner = _owner.get();
    // Based on the owner's maximum health, not the target's, and fixed for the run. With 1000
    // health, a share of 0.02 and a flat 5, each tick heals 25. Without an owner it is 0.
    _stealHP = owner ? owner->Health().MaxHealth() * _lifeStealPercentagePerSec + _lifeStealPerSec : 0.f;
}

void LifeStealOvertime::Execute() {
    _timer += Host::Time::deltaTime();
    const Actor* owner = _owner.get();
    const Actor* target = _target.get();
    // Checked on every step, ahead of the timer, so the link breaks at once and not at the next
    // tick. Reaching _maxDistance exactly is enough to break it, and a value of 0 or less turns
    // the limit off.
    if (owner && target && _maxDistance > 0.f && Distance(*owner, *target) >= _maxDistance) {
        Stop();
        return;  // the tether broke: no last heal
    }
    // The interval is fixed at one second, which is why the per-second amounts can be used without
    // scaling.
    if (_timer < 1.f) return;
    _timer = 0.f;
    // Only the owner is needed here. This class sends out the heal and deals no damage to the
    // target itself.
    if (owner) AnnounceHeal(owner->gameObject().GetInstanceID(), _stealHP);
}

void LifeStealOvertime::End() {
    _owner = {};
    _target = {};
}

void LifeStealOvertime::OnHealthZero(int objectId) {
    // The subscription follows the enabled state and not the running state, so events can arrive
    // before the start or after the end and must be ignored.
    if (!IsRunning()) return;
    const Actor* owner = _owner.get();
    const Actor* target = _target.get();
    // The event arrives for any object that reaches zero health, so the id is matched against both
    // ends of the link. The death of either one stops the status.
    if ((owner && owner->gameObject().GetInstanceID() == objectId) ||
        (target && target->gameObject().GetInstanceID() == objectId))
        Stop();
}

void LifeStealOvertime::DeclareFields(Host::TypeBuilder<LifeStealOvertime>& t) {
    t.Field(
         "_linkEffect", [](LifeStealOvertime& s, const nlohmann::json& j) { ReadTemplate(s._linkEffect, j); },
         [](const LifeStealOvertime& s) { return WriteTemplate(s._linkEffect); })
        .Field("_lifeStealPercentagePerSec", &LifeStealOvertime::_lifeStealPercentagePerSec)
        .Field("_lifeStealPerSec", &LifeStealOvertime::_lifeStealPerSec)
        .Field("_maxDistance", &LifeStealOvertime::_maxDistance);
}

// ---- DamageOvertimeShield

DamageOvertimeShield::DamageOvertimeShield() { _damageDealer.DamageSource().CannotHurt = true; }

void DamageOvertimeShield::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    // Starts empty, so enemies in range are first hit one full period after the shield goes up.
    _damageTimer = 0.f;
    if (_hasDamageDealer) {
        auto& source = _damageDealer.DamageSource();
        // The wearer's Damage replaces the dealer's value and is not added to it, so a restart
        // does not pile up. It is read once, and later changes to the stat do not reach a running
        // shield.
        source.SetValue(actor->Stats().GetValue(kDamage, 0.f));
        source.CannotEvade = true;
        source.CannotHurt = true;
        source.Method = MethodType::OVERTIME;
        _damageDealer.SetOwner(actor);
    }
    // The shield names itself as the source, and End depends on that: it removes by source and not
    // by modifier.
    if (const auto& mod = _damageReductionMod.Modifier()) actor->Stats().AddModifier(DmgReduction, mod, this);
}

void DamageOvertimeShield::Execute() {
    Actor* actor = _actor.get();
    // Without a dealer the status only lowers damage taken, and no pulses are sent out.
    if (!_hasDamageDealer || !actor) return;
    _damageTimer += Host::Time::deltaTime();
    if (_damageTimer < _dealDamagePeriod) return;
    _damageTimer = 0.f;
    // By index: a hit may kill an enemy and change the list.
    const auto& enemies = actor->TargetFinder().Enemies();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Actor* enemy = enemies[i].get();
        // The radius is inclusive: with _radius 3 an enemy at exactly 3 is hit. Range is checked
        // anew for each pulse, so enemies can walk in and out between hits.
        if (enemy && Distance(*actor, *enemy) <= _radius) _damageDealer.DealDamage(*actor, *enemy);
    }
}

void DamageOvertimeShield::End() {
    if (Actor* actor = _actor.get()) actor->Stats().RemoveModifiersFromSource(this);
}

void DamageOvertimeShield::DeclareFields(Host::TypeBuilder<DamageOvertimeShield>& t) {
    t.Field(
         "_damageReductionMod",
         [](DamageOvertimeShield& s, const nlohmann::json& j) {
             // {"Value": 0.3, "Type": "PercentAdd"}; it always lands on "DmgReduction".
             const auto type = Tallowpine::Stat::StatModifier::StringToType(j.value("Type", std::string("Flat")));
             // A missing "Value" counts as 0 and a missing "Type" as Flat. The modifier itself
             // carries no source; the shield is named when StartStatus adds it.
             s._damageReductionMod = {"DmgReduction", std::make_shared<Tallowpine::Stat::StatModifier>(
                                                          j.value("Value", 0.f), type, nullptr)};
         },
         [](const DamageOvertimeShield& s) {
             const auto& mod = s._damageReductionMod.Modifier();
             return mod ? nlohmann::json{{"Value", mod->Value()}} : nlohmann::json();
         })
        .Field(
            "_damageDealer",
            [](DamageOvertimeShield& s, const nlohmann::json& j) {
                // Only a JSON object switches the pulses on; null leaves the shield with its
                // damage reduction alone.
                s._hasDamageDealer = j.is_object();
                Damage::ReadDealerData(s._damageDealer, j);
            },
            [](const DamageOvertimeShield& s) { return s._hasDamageDealer ? Damage::DealerData(s._damageDealer) : nlohmann::json(); })
        .Field("_dealDamagePeriod", &DamageOvertimeShield::_dealDamagePeriod)
        .Field("_radius", &DamageOvertimeShield::_radius);
}

// ---- DamageProtectionShield

void DamageProtectionShield::StartStatus() {
    BaseStatus::StartStatus();
    Actor* actor = ParentActor();
    _actor = actor;
    if (!actor) return;
    // The scaled part reads the actor's Damage stat, not its health. A flat 50 plus 0.5 of a
    // Damage of 200 gives a shield of 150.
    const float amount = _shieldBuff + _shieldHpPercentage * actor->Stats().GetValue(kDamage, 0.f);
    if (auto* health = ShieldedHealth(*actor)) health->AddShieldDamageType(_damageType, amount);
}

void DamageProtectionShield::Execute() {
    Actor* actor = _actor.get();
    if (!actor) return;
    const auto* health = ShieldedHealth(*actor);
    // Ends the status as soon as the shield for its damage type is used up. An actor whose health
    // cannot carry shields also ends it, on the first Execute.
    if (!health || health->GetShieldDamageType(_damageType) <= 0.f) Stop();
}

void DamageProtectionShield::End() {
    // Sets the amount to 0 instead of subtracting what was added, so whatever is left for this
    // damage type goes when the status ends, for instance when its time runs out.
    if (Actor* actor = _actor.get())
        if (auto* health = ShieldedHealth(*actor)) health->SetShieldDamageType(_damageType, 0.f);
}

void DamageProtectionShield::SetActiveRenderer(bool active) {
    // Only the first child is switched, so the graphic has to be child 0. The status object itself
    // stays active and goes on running.
    if (transform().childCount() > 0) transform().GetChild(0).gameObject().SetActive(active);
}

void DamageProtectionShield::DeclareFields(Host::TypeBuilder<DamageProtectionShield>& t) {
    // The current type is handed to the reader as its fallback value, and the type is written out
    // by name.
    t.Field(
         "_damageType",
         [](DamageProtectionShield& s, const nlohmann::json& j) { s._damageType = Damage::ReadDamageType(j, s._damageType); },
         [](const DamageProtectionShield& s) { return nlohmann::json(std::string(Damage::ToString(s._damageType))); })
        .Field("_shieldBuff", &DamageProtectionShield::_shieldBuff)
        .Field("_shieldHpPercentage", &DamageProtectionShield::_shieldHpPercentage);
}

}  // namespace Framework::Status

HOST_REGISTER_TYPE(Framework::Status::DamageOvertime, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Bleeding, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::PeriodicHurt, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::PeriodicalHealing, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Healing, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::PeriodicalStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::PeriodicalStealAttribute, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::LifeStealOvertime, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::DamageOvertimeShield, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::DamageProtectionShield, Framework::Status::BaseStatus);
