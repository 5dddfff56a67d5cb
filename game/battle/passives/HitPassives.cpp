/*
 * Supplies the listening and testing halves of the hit perks, plus the few perks with logic of
 * their own. Initialize stores the owner, Apply subscribes to combat or skill events, and Remove
 * lets the subscriptions go; in between, handlers drop events that do not concern the owner and
 * pass the others to a virtual hook. HitDamageBonus is laid over a condition class and adds one
 * modifier, made in Initialize, valued by SetUpgradeValues and handed to the defender by Boost.
 */
#include "game/battle/passives/HitPassives.h"

#include <typeinfo>

#include "framework/pooling/PoolManager.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/passives/PassiveSupport.h"
#include "game/battle/status/DamageOverTimeStatuses.h"
#include "game/battle/status/StatStatuses.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Passive {

void OwnedPassive::Initialize(Actor& owner) { _owner = Host::Handle<Actor>(owner); }

// ---- condition held from "begincal" to that hit's "damresult"

void ApplyOnHitCondition::Apply() {
    // Both subscriptions are needed as a pair: BeforeHit sets _valid and AfterHit uses it up.
    _beginListener = Subscription(Damage::Events::BeginCalculation,
                                  Damage::BeginCalculationCallback::Bind<&ApplyOnHitCondition::BeforeHit>(*this));
    _resultListener = Subscription(Damage::Events::DamageResult,
                                   Damage::DamageResultCallback::Bind<&ApplyOnHitCondition::AfterHit>(*this));
}

void ApplyOnHitCondition::Remove() {
    _beginListener.Reset();
    _resultListener.Reset();
}

void ApplyOnHitCondition::BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource) {
    // Hits by other actors return before _valid is touched, so they cannot disturb the answer held
    // for the owner's hit.
    if (!IsOwnHit(Owner(), attacker, defender)) return;
    // Written on failure too, which wipes a true left over from an earlier hit that never reached
    // its result.
    _valid = Qualifies(*defender);
    if (_valid) OnBeforeHit(attacker, defender, damageSource);
}

void ApplyOnHitCondition::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource,
                                   Damage::HitResult hitResult) {
    if (!IsOwnHit(Owner(), attacker, defender) || !_valid) return;
    // Cleared before the hook runs, so a hit set off from inside OnAfterHit starts with its own
    // test and its answer is not wiped afterwards.
    _valid = false;
    OnAfterHit(attacker, defender, damageSource, hitResult);
}

bool ApplyOnTargetHpThreshold::Qualifies(Actor& defender) const {
    // Reads health at the start of the calculation, so the share is the one the defender had
    // before this hit's damage was worked out.
    return ShareHolds(HealthShare(defender), _healthPercentage, _above);
}

void ApplyOnTargetHpThreshold::DeclareFields(Host::TypeBuilder<ApplyOnTargetHpThreshold>& t) {
    t.Field("_healthPercentage", &ApplyOnTargetHpThreshold::_healthPercentage)
        .Field("_above", &ApplyOnTargetHpThreshold::_above);
}

// ---- struck

void ApplyOnDamageTaken::Apply() {
    _resultListener = Subscription(Damage::Events::DamageResult,
                                   Damage::DamageResultCallback::Bind<&ApplyOnDamageTaken::OnAfterHit>(*this));
}

void ApplyOnDamageTaken::Remove() { _resultListener.Reset(); }

// Here the owner is the defender, the reverse of the other hit handlers. The attacker is not
// tested for null, so an OnTakeDamage override has to allow for it. The defender is, because a
// vanished owner would otherwise match a null one.
void ApplyOnDamageTaken::OnAfterHit(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource,
                                    Damage::HitResult hitResult) {
    // The owner's own drain is no blow from anyone.
    if (!hitResult.Success() || defender == nullptr || defender != Owner() || attacker == defender) return;
    OnTakeDamage(attacker, damageSource, hitResult);
}

// ---- the one-hit damage bonus

template <class Base>
void HitDamageBonus<Base>::Initialize(Actor& owner) {
    // The base goes first so the owner is in place. The modifier must exist before
    // SetUpgradeValues can give it a value, hence Initialize comes before the upgrade values.
    Base::Initialize(owner);
    _statModifier = NewPercentAdd(this);
}

template <class Base>
void HitDamageBonus<Base>::SetUpgradeValues(std::span<const float> values) {
    SetValueOf(_statModifier, UpgradeShare(values));
}

template <class Base>
void HitDamageBonus<Base>::Boost(Actor& defender) const {
    BoostThisHit(defender, _statModifier);
}

// The template's member bodies live in this source file, so each base a perk uses must be
// instantiated here. A perk built on another base would compile against the header but fail to
// link until its line is added.
template class HitDamageBonus<ApplyOnBleedingTarget>;
template class HitDamageBonus<ApplyOnTargetHpThreshold>;
template class HitDamageBonus<ApplyOnTargetDistance>;

}  // namespace Framework::Passive

namespace Framework {

bool ApplyOnBleedingTarget::Qualifies(Character::Actor& defender) const {
    return defender.StatusEngine().HasStatus(typeid(Status::Bleeding));
}

// ---- distance

void ApplyOnTargetDistance::Apply() {
    // One subscription is enough, as nothing is held until the hit's result: the test and the
    // effect both happen at the start of the calculation.
    _beginListener = Passive::Subscription(Damage::Events::BeginCalculation,
                                  Damage::BeginCalculationCallback::Bind<&ApplyOnTargetDistance::OnBeforeHit>(*this));
}

void ApplyOnTargetDistance::Remove() { _beginListener.Reset(); }

void ApplyOnTargetDistance::OnBeforeHit(Character::Actor* attacker, Character::Actor* defender, Damage::DamageSource&) {
    if (!Passive::IsOwnHit(Owner(), attacker, defender)) return;
    if (Passive::DistanceHolds(Passive::SquaredDistance(*attacker, *defender), _distance, _above)) OnActive(*defender);
}

void ApplyOnTargetDistance::DeclareFields(Host::TypeBuilder<ApplyOnTargetDistance>& t) {
    t.Field("_distance", &ApplyOnTargetDistance::_distance).Field("_above", &ApplyOnTargetDistance::_above);
}

// ---- skill states

void ApplyOnCastingSkill::Apply() {
    _castListener = Passive::Subscription(Character::Events::CastSkill,
                                 Character::CastSkillCallback::Bind<&ApplyOnCastingSkill::OnCastSkill>(*this));
}

void ApplyOnCastingSkill::Remove() { _castListener.Reset(); }

void ApplyOnCastingSkill::OnCastSkill(Character::Actor* owner, Character::BaseSkillState* skillState) {
    // Both pointers are tested because OnActive takes a reference, and a null owner must not match
    // a perk whose own owner is gone.
    if (owner != nullptr && owner == Owner() && skillState != nullptr) OnActive(*skillState);
}

// Replaces the authored _chance; the amount of charge gained stays as authored.
void Forfeiture::SetUpgradeValues(std::span<const float> values) { _chance = Passive::UpgradeShare(values); }

void Forfeiture::OnTakeDamage(Passive::Actor*, Damage::DamageSource& damageSource, Damage::HitResult) {
    if (damageSource.Method != Damage::MethodType::MELEE) return;
    // Rolled after the melee test, so other kinds of hit use up no random draw.
    if (!Tallowpine::Math::MathUtils::RandomBoolean(_chance)) return;
    // A cast across to the charge interface: an owner that does not implement it, or no owner,
    // gives null and the perk does nothing.
    auto* hero = dynamic_cast<Character::IChargeGainable*>(Owner());
    if (hero != nullptr && hero->ChargeController()) hero->ChargeController()->IncreaseChargePercentage(_chargePointGainPercentage);
}

void Forfeiture::DeclareFields(Host::TypeBuilder<Forfeiture>& t) {
    t.Field("_chance", &Forfeiture::_chance).Field("_chargePointGainPercentage", &Forfeiture::_chargePointGainPercentage);
}

void Cavalier::Initialize(Passive::Actor& owner) {
    ApplyOnCastingSkill::Initialize(owner);
    // Prepares one pooled instance of the buff ahead of the first dash; without a buff template
    // there is nothing to warm.
    if (Host::GameObject* buff = _buffStatus.get()) Tallowpine::Pooling::PoolManager::WarmPool(*buff, 1);
}

void Cavalier::SetUpgradeValues(std::span<const float> values) { _value = Passive::UpgradeShare(values); }

void Cavalier::OnActive(Character::BaseSkillState& skillState) {
    // Compares exact runtime types, so a state derived from DashState does not count as a dash.
    if (typeid(skillState) != typeid(Character::DashState)) return;
    Passive::Actor* owner = Owner();
    Host::GameObject* buff = _buffStatus.get();
    if (owner == nullptr || buff == nullptr) return;
    // The owner is both the source and the bearer of the status.
    const auto added = owner->StatusEngine().AddStatus(owner, *buff, false);
    // The value is written to the status just added, not to the template, so a changed _value
    // shows from the next dash on. If the result is null, of another class or has no modifier,
    // this step is skipped.
    if (auto* stat = dynamic_cast<Status::StatStatus*>(added.get()); stat && stat->ModifierData().Modifier())
        stat->ModifierData().Modifier()->SetValue(_value);
}

void Cavalier::DeclareFields(Host::TypeBuilder<Cavalier>& t) {
    Character::MoveFields::TemplateField(t, "_buffStatus", &Cavalier::_buffStatus);
    t.Field("_value", &Cavalier::_value);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::Passive::OwnedPassive, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Passive::ApplyOnHitCondition, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::ApplyOnBleedingTarget, Framework::Passive::ApplyOnHitCondition);
HOST_REGISTER_TYPE(Framework::Passive::ApplyOnTargetHpThreshold, Framework::Passive::ApplyOnHitCondition);
HOST_REGISTER_TYPE(Framework::ApplyOnTargetDistance, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyOnDamageTaken, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::ApplyOnCastingSkill, Framework::Passive::OwnedPassive);
// The damage perks are registered under their condition class, passing over the HitDamageBonus
// layer that sits between them in C++ and is not registered itself.
HOST_REGISTER_TYPE(Framework::Bloodseeker, Framework::ApplyOnBleedingTarget);
HOST_REGISTER_TYPE(Framework::Ambush, Framework::Passive::ApplyOnTargetHpThreshold);
HOST_REGISTER_TYPE(Framework::NoMercy, Framework::Passive::ApplyOnTargetHpThreshold);
HOST_REGISTER_TYPE(Framework::KeepOut, Framework::ApplyOnTargetDistance);
HOST_REGISTER_TYPE(Framework::Forfeiture, Framework::Passive::ApplyOnDamageTaken);
HOST_REGISTER_TYPE(Framework::Cavalier, Framework::ApplyOnCastingSkill);
