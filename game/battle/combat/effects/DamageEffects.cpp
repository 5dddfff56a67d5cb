/*
 * Implements the effects a damage dealer runs around a hit. Several hand modifiers to the
 * defender's damage calculator, so even a bonus for the attacker travels through the defender.
 * Others act directly: they tween the defender's position, add a status, broadcast a heal, fill a
 * charge meter or deal a second hit. AttributeDamageEffect differs in having an empty Apply: its
 * work is done by two event callbacks that add and remove a stat modifier as a pair. The
 * registrations at the end bind type and field names to the members.
 */
#include "game/battle/combat/effects/DamageEffects.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "game/battle/actors/Actor.h"
#include "game/core/stats/StatKey.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/core/IDamageCalculator.h"
#include "game/core/engines/IStatusEngine.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "host/core/TypeFields.h"
#include "host/core/Transform.h"
#include "host/random/Random.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Damage {

namespace {
using Attributes::StatKeys::Damage;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

constexpr const char* kDamage = "Damage";
constexpr const char* kHurtChance = "HurtChance";
// Turns a distance into a tween duration: a shove of 5 units takes 5 / 20 = 0.25 seconds.
// SyncedDamageKnockBack brings its own duration instead.
constexpr float kKnockBackSpeed = 20.f;  // units a second of every pushed-back shove

// The limit itself counts as success: with a chance of 0.25, a draw of 0.25 passes and 0.26 fails.
// Each call takes a fresh draw, so an effect calls this once per Apply.
bool Roll(float chance) { return Host::Random::value() <= chance; }

// One match is enough: a tagged boss or obstacle stays put even when its movement engine is not
// static.
bool Immovable(Character::Actor& defender) {
    const Host::GameObject& go = defender.gameObject();
    return go.CompareTag("Boss") || go.CompareTag("Obstacle") || defender.MovementEngine().Static();
}

// A shove along the attacker's facing.
void PushAlongFacing(Character::Actor& attacker, Character::Actor& defender, float distance, float duration) {
    // Facing and position are read once, so a turn of the attacker during the tween does not bend
    // the shove. The facing is used at the length it comes in, which therefore scales the
    // distance.
    const Host::Vector3 facing = attacker.MovementEngine().FacingDirection();
    const Host::Vector3 at = defender.transform().position();
    defender.MovementEngine().MoveTweening({at.x + facing.x * distance, at.y + facing.y * distance, at.z + facing.z * distance},
                                           duration, {}, true, false, Host::EaseType::Linear);
}
}  // namespace

// Entries without a modifier are skipped, so data may name an attribute and leave its modifier
// empty. Both lists go to the defender's calculator; only the Add call decides which side a
// modifier counts for.
void AddTemporaryModifiers(Character::Actor& defender, const std::vector<ModifierData>& attackerTemp,
                           const std::vector<ModifierData>& defenderTemp) {
    IDamageCalculator& calculator = defender.DamageCalculator();
    for (const ModifierData& data : attackerTemp)
        if (data.Modifier()) calculator.AddAttackerTemporaryModifier(data.AttributeName(), data.Modifier());
    for (const ModifierData& data : defenderTemp)
        if (data.Modifier()) calculator.AddDefenderTemporaryModifier(data.AttributeName(), data.Modifier());
}

// ---- AttributeDamageEffect

AttributeDamageEffect::AttributeDamageEffect(const AttributeDamageEffect& other)
    : BaseDamageEffect(other),
      Attacker(other.Attacker),
      SkillId(other.SkillId),
      _defenderModData(other._defenderModData.AttributeName(),
                       other._defenderModData.Modifier() ? other._defenderModData.Modifier()->Clone() : nullptr) {}

// The callbacks are bound to this very object, which is why the copy constructor leaves the
// subscriptions out: a copy binds its own when it is enabled.
void AttributeDamageEffect::OnEnable() {
    using Tallowpine::EventSystem::Subscription;
    _beginCalculation = Subscription(
        Events::BeginCalculation, BeginCalculationCallback::Bind<&AttributeDamageEffect::OnBeginCalculation>(*this));
    _damageResult =
        Subscription(Events::DamageResult, DamageResultCallback::Bind<&AttributeDamageEffect::OnDamageResult>(*this));
}

// Dropping both subscriptions together keeps the pair intact: neither callback runs without the
// other being subscribed.
void AttributeDamageEffect::OnDisable() {
    _beginCalculation.Reset();
    _damageResult.Reset();
}

// The explicit null test matters because an unset Attacker handle also yields null, and a hit
// without an attacker would otherwise match it. A missing modifier makes both callbacks do
// nothing.
bool AttributeDamageEffect::IsOurs(const Character::Actor* attacker, const DamageSource& source) const {
    return attacker != nullptr && attacker == Attacker.get() && source.SkillId == SkillId && _defenderModData.Modifier();
}

void AttributeDamageEffect::OnBeginCalculation(Character::Actor* attacker, Character::Actor* defender,
                                               DamageSource& source) {
    if (defender == nullptr || !IsOurs(attacker, source)) return;
    // The modifier sits on the defender's stats only until OnDamageResult. Attacker, SkillId and
    // the modifier data must stay unchanged between the two events, since the removal repeats the
    // same filter and looks up the same modifier.
    defender->Stats().AddModifier(_defenderModData.AttributeKey(), _defenderModData.Modifier(), this);
}

void AttributeDamageEffect::OnDamageResult(Character::Actor* attacker, Character::Actor* defender,
                                           DamageSource& source, HitResult) {
    if (defender == nullptr || !IsOurs(attacker, source)) return;
    // Removal goes by the modifier object, not by its value. This is why the copy constructor
    // clones the modifier: two effects sharing one object could take off each other's.
    defender->Stats().RemoveModifier(_defenderModData.AttributeKey(), _defenderModData.Modifier());
}

// ---- BuffDamageByHealth

void BuffDamageByHealth::Awake() { _mod = std::make_shared<StatModifier>(0.f, StatModType::Flat, this); }

void BuffDamageByHealth::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (!_mod) return;
    // The factor is a fraction of the attacker's Damage stat, and health is not read: 80 damage
    // with a factor of 0.25 gives a flat +20. A missing stat counts as 0. The value is set before
    // the modifier is handed over, replacing the one from the last hit.
    _mod->SetValue(attacker.Stats().GetValue(Damage, 0.f) * _healthPercentToDamage);
    defender.DamageCalculator().AddAttackerTemporaryModifier(kDamage, _mod);
}

// ---- DamageHurtEffect

void DamageHurtEffect::Awake() { _mod = std::make_shared<StatModifier>(1.f, StatModType::Flat, this); }

void DamageHurtEffect::Apply(Character::Actor&, Character::Actor& defender) {
    // Without Awake there is no modifier, and then no random draw is taken either.
    if (!_mod || !Roll(Chance())) return;
    defender.DamageCalculator().AddAttackerTemporaryModifier(kHurtChance, _mod);
}

// ---- knock-backs

void DamageKnockBack::Apply(Character::Actor& attacker, Character::Actor& defender) {
    // The roll comes first, so a draw is used up even when the defender turns out to be immovable.
    if (!Roll(Chance()) || Immovable(defender)) return;
    PushAlongFacing(attacker, defender, _pushTargetBackDistance, _pushTargetBackDistance / kKnockBackSpeed);
}

void DamageKnockBackDirection::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (!Roll(Chance()) || Immovable(defender)) return;
    const Host::Vector3 at = defender.transform().position();
    const Host::Vector3 from = attacker.transform().position();
    // Points from the attacker to the defender, so the attacker's facing plays no part here.
    Host::Vector3 direction{at.x - from.x, at.y - from.y, at.z - from.z};
    const float length = direction.magnitude();
    // Skipping the division at zero length avoids NaN coordinates when both stand on the same
    // spot; the direction then stays zero and the target is the defender's own position.
    if (length > 0.f) direction = {direction.x / length, direction.y / length, direction.z / length};
    const float d = _pushTargetBackDistance;
    // With the attacker at (0, 0), the defender at (3, 4), equal z and a distance of 10, the
    // direction is (0.6, 0.8) and the target (9, 12). The defender's z is kept.
    const Host::Vector3 target{at.x + direction.x * d, at.y + (_horizontalOnly ? 0.f : direction.y * d), at.z};
    defender.MovementEngine().MoveTweening(target, d / kKnockBackSpeed, {}, true, false, Host::EaseType::OutQuart);
}

void SyncedDamageKnockBack::Apply(Character::Actor& attacker, Character::Actor& defender) {
    // Only a static movement engine blocks this shove; the tags that Immovable checks are ignored.
    // The speed follows from the data: 3 units over 0.5 seconds is 6 units a second.
    if (!Roll(Chance()) || defender.MovementEngine().Static()) return;
    PushAlongFacing(attacker, defender, _dist, _duration);
}

// ---- modifiers from data

void DamageOnDebuffTarget::Apply(Character::Actor&, Character::Actor& defender) {
    // There is no chance roll: once a modifier is set, each call hands it over with its value
    // unchanged.
    if (_mod) defender.DamageCalculator().AddAttackerTemporaryModifier(kDamage, _mod);
}

void TemporaryAttributeEffect::Apply(Character::Actor&, Character::Actor& defender) {
    AddTemporaryModifiers(defender, _attackerTemp, _defenderTemp);
}

void LimitUseTempAttribute::Apply(Character::Actor&, Character::Actor& defender) {
    // With `_maxUse` at 2, the first two calls apply and the third returns here. A limit of 0 or
    // less blocks every call.
    if (_count >= _maxUse) return;
    // A use is counted even if both lists turn out to be empty or hold no modifiers.
    ++_count;
    AddTemporaryModifiers(defender, _attackerTemp, _defenderTemp);
}

void TempAttributeHealthThreshold::Apply(Character::Actor&, Character::Actor& defender) {
    // A share equal to the threshold still qualifies. As a BEFORE effect, this reads the health
    // the defender has before the current hit is resolved.
    if (defender.Health().HealthPercentage() > _healthPercentageThreshold) return;
    AddTemporaryModifiers(defender, _attackerTemp, _defenderTemp);
}

// ---- DamageOverDistanceEffect

void DamageOverDistanceEffect::Awake() {
    // The starting value is a placeholder, since ApplyAtDistance overwrites it with the distance
    // included before each use.
    _mod = std::make_shared<StatModifier>(_buffPercentagePerMeter, StatModType::PercentAdd, this);
}

void DamageOverDistanceEffect::Apply(Character::Actor&, Character::Actor& defender) {
    // Only a projectile has flown a distance. The modifier goes on the defender's calculator,
    // which resolves this very hit.
    const auto* bullet = GetComponent<Tallowpine::Bullet2D::Bullet2D>();
    // The projectile component is looked up on the effect's own object, so the same effect on a
    // melee weapon does nothing through Apply.
    if (bullet == nullptr) return;
    ApplyAtDistance(defender, Host::Vector3::Distance(defender.transform().position(), bullet->StartingPosition));
}

void DamageOverDistanceEffect::ApplyAtDistance(Character::Actor& defender, float distance) {
    if (!_mod) return;
    _mod->SetValue(_buffPercentagePerMeter * distance);
    defender.DamageCalculator().AddAttackerTemporaryModifier(kDamage, _mod);
}

// ---- statuses

void DamageOvertimeEffect::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (!Roll(Chance())) return;
    const Host::GameObject* dot = _dotEffect.get();
    if (dot == nullptr) return;
    // A refresh returns none, so a status already running is not topped up again.
    const Character::StatusHandle added = defender.StatusEngine().AddStatus(&attacker, *dot, false);
    Host::Object* object = Host::Object::Find(added.id());
    // The life must match as well as the id, so an object found under that id from another life is
    // not taken for the new status. A status that is not a damage-over-time one fails the cast and
    // runs without a top-up.
    auto* status = object && object->life() == added.life() ? dynamic_cast<IDamageOvertimeStatus*>(object) : nullptr;
    if (status == nullptr) return;
    DamageSource& onto = status->DamageDealer().DamageSource();
    const DamageSource& ours = _damageDealer.DamageSource();
    // Adds instead of overwriting: a status with 10 damage of its own and an effect with 5 ends at
    // 15. This touches the started status, not the `_dotEffect` object.
    onto.SetValue(onto.Value() + ours.Value());
    onto.DamageHealthPercentage += ours.DamageHealthPercentage;
}

// The dealer is a nested object, so it is read and written through a pair of functions where
// `_dotEffect` needs only a member pointer.
void DamageOvertimeEffect::DeclareFields(Host::TypeBuilder<DamageOvertimeEffect>& t) {
    t.Field("_dotEffect", &DamageOvertimeEffect::_dotEffect)
        .Field(
            "_damageDealer", [](DamageOvertimeEffect& e, const nlohmann::json& j) { ReadDealerData(e._damageDealer, j); },
            [](const DamageOvertimeEffect& e) { return DealerData(e._damageDealer); });
}

void StatusDamageEffect::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (!Roll(Chance())) return;
    const Host::GameObject* status = _statusPrefab.get();
    if (status == nullptr) return;
    // The returned handle is ignored because nothing is added to the status after it starts.
    defender.StatusEngine().AddStatus(&attacker, *status, _forced);
}

void SetDamageOvertimeValue::Apply(Character::Actor&, Character::Actor&) {
    IDamageOvertimeStatus* status = _damageOvertime.get();
    // The source dealer is a raw pointer that DeclareFields does not fill, so it must be set from
    // code; until then Apply does nothing.
    if (status == nullptr || _sourceDamageDealer == nullptr) return;
    // Overwrites the damage on each call instead of adding to it, so repeated hits do not pile up.
    status->SetDamage(_sourceDamageDealer->DamageSource().Value());
}

void SetDamageOvertimeValue::DeclareFields(Host::TypeBuilder<SetDamageOvertimeValue>& t) {
    // The status is a template, named by its key.
    t.Field(
        "_damageOvertime",
        [](SetDamageOvertimeValue& e, const nlohmann::json& j) {
            // Anything but a string, null included, clears the reference, which matches the null
            // written for an unset status.
            const auto go = j.is_string() ? Host::TemplateRegistry::Get(j.get<std::string>()) : Host::Handle<Host::GameObject>();
            e._damageOvertime = go ? go->GetComponent<IDamageOvertimeStatus>() : nullptr;
        },
        [](const SetDamageOvertimeValue& e) {
            // The interface has no link to its game object, so a cast across to Component reaches
            // the name. Reading it back works only if that name is also the template's key.
            const auto* status = dynamic_cast<const Host::Component*>(e._damageOvertime.get());
            return status ? nlohmann::json(status->gameObject().name()) : nlohmann::json();
        });
}

// ---- charge, heals, reflection

void GainChargeOnHitEffect::Apply(Character::Actor& attacker, Character::Actor&) {
    // An attacker that cannot gain charge is passed over, and so is one that has no controller at
    // the moment.
    auto* gainable = dynamic_cast<Character::IChargeGainable*>(&attacker);
    if (gainable == nullptr) return;
    if (const auto& controller = gainable->ChargeController()) controller->GainCharge(_chargeGainPercentage);
}

void HealMasterEffect::Apply(Character::Actor&, Character::Actor&) {
    if (!Roll(Chance())) return;
    const ISummonedUnit* minion = _minion.get();
    // The healed actor comes from `_minion`, not from the attacker passed to Apply. Without a
    // minion or a master the effect ends here.
    Character::Actor* master = minion ? minion->SummonMaster() : nullptr;
    if (master == nullptr) return;
    // The percentage is a fraction: a maximum of 200 and 0.05 give a heal of 10. Zero or negative
    // amounts are not broadcast.
    const float amount = master->Health().MaxHealth() * _percentage;
    if (amount > 0.f)
        Tallowpine::EventSystem::Messenger::Broadcast<int, float>(Events::HealthChange, master->gameObject().GetInstanceID(),
                                                                  amount);
}

ReflectDamageToSelf::ReflectDamageToSelf() { _damageDealer.DamageSource().Method = MethodType::REFLECT; }

void ReflectDamageToSelf::Apply(Character::Actor& attacker, Character::Actor& defender) {
    if (!Roll(Chance())) return;
    // The value comes from the attacker's Damage stat, not from the damage the hit really dealt:
    // 120 with a share of 0.25 reflects 30.
    _damageDealer.DamageSource().SetValue(attacker.Stats().GetValue(Damage, 0.f) * _damagePercentage);
    // The arguments are swapped on purpose: the defender deals this hit and the attacker receives
    // it.
    _damageDealer.DealDamage(defender, attacker);
}

}  // namespace Framework::Damage

using namespace Framework::Damage;
// The field strings stand apart from the C++ names, so renaming a member does not rename its
// field.
HOST_REGISTER_TYPE(Framework::Damage::AttributeDamageEffect, Framework::Damage::BaseDamageEffect)
    .Field("SkillId", &AttributeDamageEffect::SkillId)
    .Field("Attacker", &AttributeDamageEffect::Attacker);
HOST_REGISTER_TYPE(Framework::Damage::BuffDamageByHealth, Framework::Damage::BaseDamageEffect)
    .Field("_healthPercentToDamage", &BuffDamageByHealth::_healthPercentToDamage);
HOST_REGISTER_TYPE(Framework::Damage::DamageHurtEffect, Framework::Damage::BaseDamageEffect);
HOST_REGISTER_TYPE(Framework::Damage::DamageKnockBack, Framework::Damage::BaseDamageEffect)
    .Field("_pushTargetBackDistance", &DamageKnockBack::_pushTargetBackDistance);
HOST_REGISTER_TYPE(Framework::Damage::DamageKnockBackDirection, Framework::Damage::BaseDamageEffect)
    .Field("_pushTargetBackDistance", &DamageKnockBackDirection::_pushTargetBackDistance)
    .Field("_horizontalOnly", &DamageKnockBackDirection::_horizontalOnly);
HOST_REGISTER_TYPE(Framework::Damage::DamageOnDebuffTarget, Framework::Damage::BaseDamageEffect);
HOST_REGISTER_TYPE(Framework::Damage::DamageOverDistanceEffect, Framework::Damage::BaseDamageEffect)
    .Field("_buffPercentagePerMeter", &DamageOverDistanceEffect::_buffPercentagePerMeter);
// No fields are chained here because DeclareFields supplies them; the same holds for
// SetDamageOvertimeValue.
HOST_REGISTER_TYPE(Framework::Damage::DamageOvertimeEffect, Framework::Damage::BaseDamageEffect);
HOST_REGISTER_TYPE(Framework::Damage::GainChargeOnHitEffect, Framework::Damage::BaseDamageEffect)
    .Field("_chargeGainPercentage", &GainChargeOnHitEffect::_chargeGainPercentage);
HOST_REGISTER_TYPE(Framework::Damage::HealMasterEffect, Framework::Damage::BaseDamageEffect)
    .Field("_percentage", &HealMasterEffect::_percentage);
HOST_REGISTER_TYPE(Framework::Damage::LimitUseTempAttribute, Framework::Damage::BaseDamageEffect)
    .Field("_maxUse", &LimitUseTempAttribute::_maxUse);
HOST_REGISTER_TYPE(Framework::Damage::ReflectDamageToSelf, Framework::Damage::BaseDamageEffect)
    .Field("_damagePercentage", &ReflectDamageToSelf::_damagePercentage);
HOST_REGISTER_TYPE(Framework::Damage::SetDamageOvertimeValue, Framework::Damage::BaseDamageEffect);
HOST_REGISTER_TYPE(Framework::Damage::StatusDamageEffect, Framework::Damage::BaseDamageEffect)
    .Field("_statusPrefab", &StatusDamageEffect::_statusPrefab)
    .Field("_forced", &StatusDamageEffect::_forced);
// The field is called "ApplyOrder" but sets `_applyOrder`, which the method of that name returns.
// The other effects registered here have a fixed order.
HOST_REGISTER_TYPE(Framework::Damage::SyncedDamageKnockBack, Framework::Damage::BaseDamageEffect)
    .Field("_dist", &SyncedDamageKnockBack::_dist)
    .Field("_duration", &SyncedDamageKnockBack::_duration)
    .Field("ApplyOrder", &SyncedDamageKnockBack::_applyOrder);
HOST_REGISTER_TYPE(Framework::Damage::TempAttributeHealthThreshold, Framework::Damage::BaseDamageEffect)
    .Field("_healthPercentageThreshold", &TempAttributeHealthThreshold::_healthPercentageThreshold);
HOST_REGISTER_TYPE(Framework::Damage::TemporaryAttributeEffect, Framework::Damage::BaseDamageEffect);
