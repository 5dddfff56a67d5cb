/*
 * Ties skills to the damage events: three act when a calculation begins, one when its result is
 * known, and HealthMaster acts on its own cast. Subscriptions run from StagehostEnable to
 * StagehostDisable, so the listening skills work without being cast. Their handlers are called for
 * other actors' hits too, and first check that the caster is the attacker or, in ReflectDamage,
 * the defender. Effects go out through the defender's calculator or stats, a damage dealer, or a
 * health event.
 */
#include "game/battle/skills/monster/HitSkills.h"

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/skills/active/Minion.h"
#include "game/battle/skills/monster/MonsterSkillRules.h"
#include "game/battle/skills/monster/MonsterFields.h"
#include "game/battle/skills/steps/StepFields.h"
#include "game/core/CombatEvents.h"
#include "game/core/IDamageCalculator.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Framework::Skills {

using Character::Actor;
using Tallowpine::EventSystem::Messenger;
using Tallowpine::EventSystem::Subscription;

// ---- BuffOnAttack

void BuffOnAttack::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Resolved once, so a hit needs no search by name. A null type with a name set means the class
    // is unknown, and OnBeginCalculation then gives no buff.
    _requiredType = _requiredStatus.empty() ? nullptr : Host::TypeRegistry::Find(_requiredStatus);
    if (!_requiredStatus.empty() && !_requiredType.get())
        Host::Log::Error("BuffOnAttack on " + gameObject().name() + ": no status class \"" + _requiredStatus + "\"");
}

void BuffOnAttack::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _hitListener = Subscription(Damage::Events::BeginCalculation,
                                Damage::BeginCalculationCallback::Bind<&BuffOnAttack::OnBeginCalculation>(*this));
}

void BuffOnAttack::StagehostDisable() {
    BaseSkill::StagehostDisable();
    // The callback is bound to this object, so it must not stay registered once the skill is
    // disabled.
    _hitListener.Reset();
}

void BuffOnAttack::OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    // A missing caster matches no one, because a null attacker is turned away first.
    if (IsLocked() || !attacker || attacker != Caster() || !defender) return;
    if (!_requiredStatus.empty() && (!_requiredType.get() || !defender->StatusEngine().HasStatus(_requiredType->type))) return;
    if (_usingHealthThreshold) {
        const float p = defender->Health().HealthPercentage();
        // Health exactly at the threshold passes in both directions. At 0.5, a defender at 0.4 is
        // turned away with _aboveThreshold set, and one at 0.6 without it.
        if (_aboveThreshold ? p < _healthThreshold : p > _healthThreshold) return;
    }
    const Attributes::ModifierData& buff = _buff;
    // The buff is handed to the defender's calculator instead of the attacker's stats, and this
    // skill doesn't take it off itself.
    if (buff.Modifier()) defender->DamageCalculator().AddAttackerTemporaryModifier(buff.AttributeName(), buff.Modifier());
}

void BuffOnAttack::DeclareFields(Host::TypeBuilder<BuffOnAttack>& t) {
    t.Field("_usingHealthThreshold", &BuffOnAttack::_usingHealthThreshold)
        .Field("_healthThreshold", &BuffOnAttack::_healthThreshold)
        .Field("_aboveThreshold", &BuffOnAttack::_aboveThreshold)
        .Field("_requiredStatus", &BuffOnAttack::_requiredStatus);
    MonsterFields::ModifierDataField(t, "_buff", &BuffOnAttack::_buff);
}

// ---- DebuffOnAttack

void DebuffOnAttack::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _hitListener = Subscription(Damage::Events::BeginCalculation,
                                Damage::BeginCalculationCallback::Bind<&DebuffOnAttack::OnBeginCalculation>(*this));
}

void DebuffOnAttack::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _hitListener.Reset();
}

// Replaced on every hit, so the same defender never carries two copies.
void DebuffOnAttack::OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (!attacker || attacker != Caster() || !defender) return;
    Attributes::IStatGroup& stats = defender->Stats();
    // Done before the loop and by source, so one call clears all the records of the last hit.
    stats.RemoveModifiersFromSource(this);
    // A defender without the stat misses that record only; the others still apply.
    for (const Attributes::ModifierData& data : _modData)
        if (data.Modifier() && stats.HasStat(data.AttributeKey())) stats.AddModifier(data.AttributeKey(), data.Modifier(), this);
}

void DebuffOnAttack::DeclareFields(Host::TypeBuilder<DebuffOnAttack>& t) {
    t.Field(
        "_modData",
        [](DebuffOnAttack& s, const nlohmann::json& j) {
            s._modData.clear();
            if (j.is_array())
                for (const auto& e : j) s._modData.emplace_back(MonsterFields::ReadModifierData(e));
        },
        [](const DebuffOnAttack& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const Attributes::ModifierData& d : s._modData) out.push_back(MonsterFields::WriteModifierData(d));
            return out;
        });
}

// ---- ReflectDamage

void ReflectDamage::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Marked once here, since the same dealer and source serve every reflection; only the value
    // changes per hit.
    Damage::DamageSource& source = _damageDealer.DamageSource();
    source.CannotEvade = true;
    source.CannotHurt = true;
    source.Method = Damage::MethodType::REFLECT;
}

void ReflectDamage::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _hitListener = Subscription(Damage::Events::BeginCalculation,
                                Damage::BeginCalculationCallback::Bind<&ReflectDamage::OnBeginCalculation>(*this));
}

void ReflectDamage::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _hitListener.Reset();
}

void ReflectDamage::OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) {
    Actor* caster = Caster();
    if (IsLocked() || !attacker || !defender || defender != caster) return;
    // Reflected damage is not reflected again. Without the check on Method, two actors with this
    // skill could send the same hit back and forth without end.
    if (source.Type != _reflectDamageType || source.Method == Damage::MethodType::REFLECT) return;
    // A share of the incoming value as it stands when the calculation begins: 200 at 0.25 sends
    // back 50.
    _damageDealer.DamageSource().SetValue(source.Value() * _reflectPercentage);
    if (!_reflectAround) {
        _damageDealer.DealDamage(*caster, *attacker);
        return;
    }
    // Each enemy in reach is dealt the same value; it isn't divided among them. The attacker gets
    // no special treatment here: out of reach, it is not hit.
    const Character::ActorList& enemies = caster->TargetFinder().Enemies();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        Actor* enemy = enemies[i].get();
        if (enemy && MonsterSkillRules::WithinReach(*enemy, *caster, _radius)) _damageDealer.DealDamage(*caster, *enemy);
    }
}

void ReflectDamage::DeclareFields(Host::TypeBuilder<ReflectDamage>& t) {
    MonsterFields::DealerField(t, "_damageDealer", &ReflectDamage::_damageDealer);
    // The damage type is stored as its number, and PHYSICAL is the fallback handed to the reader.
    t.Field("_reflectAround", &ReflectDamage::_reflectAround)
        .Field("_radius", &ReflectDamage::_radius)
        .Field("_reflectPercentage", &ReflectDamage::_reflectPercentage)
        .Field(
            "_reflectDamageType",
            [](ReflectDamage& s, const nlohmann::json& j) { s._reflectDamageType = Damage::ReadDamageType(j, Damage::DamageType::PHYSICAL); },
            [](const ReflectDamage& s) { return nlohmann::json(static_cast<int>(s._reflectDamageType)); });
}

// ---- HealthAlliesByDamage

void HealthAlliesByDamage::StagehostEnable() {
    BaseSkill::StagehostEnable();
    _resultListener = Subscription(Damage::Events::DamageResult,
                                   Damage::DamageResultCallback::Bind<&HealthAlliesByDamage::OnDamageResult>(*this));
}

void HealthAlliesByDamage::StagehostDisable() {
    BaseSkill::StagehostDisable();
    _resultListener.Reset();
}

void HealthAlliesByDamage::OnDamageResult(Actor* attacker, Actor*, Damage::DamageSource&, Damage::HitResult result) {
    Actor* caster = Caster();
    if (!attacker || attacker != caster) return;
    // Each ally in range is sent the whole amount, not a share: a hit for 40 with three allies in
    // range sends 40 to each.
    const Character::ActorList& allies = caster->TargetFinder().Allies();
    for (std::size_t i = 0; i < allies.size(); ++i) {
        Actor* ally = allies[i].get();
        if (ally && MonsterSkillRules::WithinReach(*ally, *caster, _range))
            Messenger::Broadcast<int, float>(Damage::Events::HealthChange, ally->gameObject().GetInstanceID(), result.Damage());
    }
}

void HealthAlliesByDamage::DeclareFields(Host::TypeBuilder<HealthAlliesByDamage>& t) { t.Field("_range", &HealthAlliesByDamage::_range); }

// ---- HealthMaster

void HealthMaster::StagehostAwake() {
    BaseSkill::StagehostAwake();
    // Looked up once at waking, while the master is read from the minion at each cast, so a change
    // of master is followed.
    _minion = Host::Handle<Minion>(gameObject().GetComponentInParent<Minion>(true));
}

void HealthMaster::OnCasting() {
    BaseSkill::OnCasting();
    const Minion* minion = _minion.get();
    // Without a minion or a master nothing is sent. The amount follows the master's maximum
    // health, not what is missing: 0.1 of 500 gives 50, whatever the current health.
    if (Actor* master = minion ? minion->Master.get() : nullptr)
        Messenger::Broadcast<int, float>(Damage::Events::HealthChange, master->gameObject().GetInstanceID(),
                                         _percentage * master->Health().MaxHealth());
    // Reached with or without a master, so the skill doesn't stay executing when there is no one
    // to heal.
    SetIsExecuting(false);
}

void HealthMaster::DeclareFields(Host::TypeBuilder<HealthMaster>& t) { t.Field("_percentage", &HealthMaster::_percentage); }

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::BuffOnAttack, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::DebuffOnAttack, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::ReflectDamage, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::HealthAlliesByDamage, Framework::Skills::BaseSkill);
HOST_REGISTER_TYPE(Framework::Skills::HealthMaster, Framework::Skills::BaseSkill);
