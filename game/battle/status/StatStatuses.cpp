/*
 * Implements statuses that alter an actor's stats, its hit calculations, the cooldown and damage
 * of its skills, or the effects of its basic attack. Settings come from JSON through the
 * conversion helpers and the DeclareFields functions; Awake builds or tags modifiers, StartStatus
 * looks up the parent actor and applies them, and End undoes that. Statuses that react to hits or
 * casts keep a handle to the actor and do their work in the event handler, which compares the
 * actor with the one in the event. Status objects are reused through a pool, so counters, handles
 * and lists of touched skills have to be cleared between lives.
 */
#include "game/battle/status/StatStatuses.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/core/IDamageCalculator.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/core/ISkillEngine.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/templates/TemplateRegistry.h"

namespace Framework::Status {

namespace {

using Attributes::ModifierData;
using Tallowpine::EventSystem::Subscription;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// The skills a passive buff of "the active skills" means: the three slots, never the basic attack.
constexpr std::array<int, 3> kActiveSkillIds{0, 1, 2};

// Has to agree with kActiveSkillIds: the cast handler filters by this range, while the damage
// status walks the array. Id 2 passes, 3 and -1 do not.
bool IsActiveSkillId(int id) { return id >= 0 && id <= 2; }

// ---- data conversions: {"_value": 0.1, "_type": "PercentAdd" or 1, "Order": 1}

StatModType TypeFromJson(const nlohmann::json& j) {
    // Text goes through StatModifier's own name lookup; anything else must convert to an int, or
    // the JSON library throws.
    if (j.is_string()) return StatModifier::StringToType(j.get<std::string>());
    const int n = j.get<int>();
    // The range check comes before the cast, so a number such as 7 becomes Flat and never an enum
    // value outside the known ones.
    return n >= 0 && n <= 2 ? static_cast<StatModType>(n) : StatModType::Flat;
}

// A null entry gives a null modifier, which the statuses test for before they add anything. An
// absent "_type" means Flat and an absent "_value" means 0.
StatModifierPtr ModifierFromJson(const nlohmann::json& j) {
    if (j.is_null()) return nullptr;
    const StatModType type = j.contains("_type") ? TypeFromJson(j.at("_type")) : StatModType::Flat;
    const float value = j.value("_value", 0.f);
    // Without an "Order" the type's number is used, so {"_value": 0.1, "_type": 1} gets order 1.
    // The source stays null here; a status that needs one sets it in Awake or passes it when
    // adding.
    const int order = j.value("Order", static_cast<int>(type));
    return std::make_shared<StatModifier>(value, type, order, nullptr);
}

// Writes the type as a number, which TypeFromJson reads back, and a missing modifier as JSON null.
// The source is left out, since it is a pointer that means nothing in data.
nlohmann::json ModifierToJson(const StatModifierPtr& mod) {
    if (!mod) return nullptr;
    return {{"_value", mod->Value()}, {"_type", static_cast<int>(mod->Type())}, {"Order", mod->Order}};
}

// A missing "_modifier" and an explicit null both end as a null modifier, so the attribute name
// can stand alone and the status then changes nothing.
ModifierData ModifierDataFromJson(const nlohmann::json& j) {
    return ModifierData(j.value("_attributeName", std::string()),
                        j.contains("_modifier") ? ModifierFromJson(j.at("_modifier")) : nullptr);
}

nlohmann::json ModifierDataToJson(const ModifierData& data) {
    return {{"_attributeName", data.AttributeName()}, {"_modifier", ModifierToJson(data.Modifier())}};
}

// Names are matched exactly, including case: "MAGIC" is recognised, while "Magic" falls through to
// PHYSICAL. Numbers outside 0 to 2 become PHYSICAL too.
Damage::DamageType DamageTypeFromJson(const nlohmann::json& j) {
    if (j.is_string()) {
        const auto text = j.get<std::string>();
        if (text == "MAGIC") return Damage::DamageType::MAGIC;
        if (text == "RAW") return Damage::DamageType::RAW;
        return Damage::DamageType::PHYSICAL;
    }
    const int n = j.get<int>();
    return n >= 0 && n <= 2 ? static_cast<Damage::DamageType>(n) : Damage::DamageType::PHYSICAL;
}

// Fills an existing source in place. Most absent keys write a default, but an absent "Type" or
// "Method" leaves what the source already had.
void DamageSourceFromJson(Damage::DamageSource& source, const nlohmann::json& j) {
    source.SetValue(j.value("Value", 0.f));
    source.DamageHealthPercentage = j.value("DamageHealthPercentage", 0.f);
    if (j.contains("Type")) source.Type = DamageTypeFromJson(j.at("Type"));
    if (j.contains("Method")) {
        const int n = j.at("Method").get<int>();
        // Unlike the damage type, an out-of-range method is ignored instead of replaced, so the
        // earlier method survives.
        if (n >= 0 && n <= 5) source.Method = static_cast<Damage::MethodType>(n);
    }
    source.CannotEvade = j.value("CannotEvade", false);
    source.CannotHurt = j.value("CannotHurt", false);
    source.SkillId = j.value("SkillId", -999);
}

nlohmann::json DamageSourceToJson(const Damage::DamageSource& source) {
    // Takes the base value of the damage stat, the counterpart of the "Value" key that
    // DamageSourceFromJson reads.
    return {{"Value", source.DamageStat().BaseValue()},
            {"DamageHealthPercentage", source.DamageHealthPercentage},
            {"Type", static_cast<int>(source.Type)},
            {"Method", static_cast<int>(source.Method)},
            {"CannotEvade", source.CannotEvade},
            {"CannotHurt", source.CannotHurt},
            {"SkillId", source.SkillId}};
}

// A field holding a ModifierData member.
template <class T>
void ModifierDataField(Host::TypeBuilder<T>& t, const char* name, Attributes::OwnModifierData T::*member) {
    // The lambdas capture the member pointer by value, so they stay valid after this function has
    // returned and work on whichever object they are handed.
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ModifierDataFromJson(j); },
        [member](const T& s) { return ModifierDataToJson(s.*member); });
}

// Like ModifierDataField, but for a bare modifier with no attribute name around it; a null in the
// data empties the member.
template <class T>
void ModifierField(Host::TypeBuilder<T>& t, const char* name, Tallowpine::Stat::OwnModifierPtr T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ModifierFromJson(j); },
        [member](const T& s) { return ModifierToJson(s.*member); });
}

// Accepts null so that End can pass on the result of a handle directly, even when the holder has
// since been destroyed.
Damage::DamageDealer* DealerOf(Skills::SkillDamageDealer* holder) {
    return holder ? &holder->DamageDealer() : nullptr;
}

// The dealer of a skill: on the skill's object or one of its children.
Skills::SkillDamageDealer* DealerHolderOf(Skills::BaseSkill* skill) {
    // A null skill gives a null holder, so callers can feed in a lookup by id and test just the
    // final result.
    return skill ? skill->gameObject().GetComponentInChildren<Skills::SkillDamageDealer>(true) : nullptr;
}

}  // namespace

// ---- StatStatus

void StatStatus::Awake() {
    // Tags the modifier with this status as its source, the same key under which StartStatus adds
    // it and End removes it.
    if (const auto& mod = _modifierData.Modifier()) mod->Source = this;
}

void StatStatus::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (auto* actor = _actor.get(); actor && _modifierData.Modifier())
        actor->Stats().AddModifier(_modifierData.AttributeKey(), _modifierData.Modifier(), this);
}

void StatStatus::End() {
    // Removal goes by source, not by pointer, so it does not depend on _modifierData still holding
    // the modifier that was added at start.
    if (auto* actor = _actor.get()) actor->Stats().RemoveModifiersFromSource(this);
}

void StatStatus::DeclareFields(Host::TypeBuilder<StatStatus>& t) {
    ModifierDataField(t, "_modifierData", &StatStatus::_modifierData);
}

// ---- Vulnerable and Ghost

namespace {
// Not one of the hero's stats: interned on first use.
const Attributes::StatKey& MagicalDmgMulKey() {
    static const Attributes::StatKey key("MagicalDmgMul");
    return key;
}
}  // namespace

// Reads the percentage once, so a value set before Awake ends up in the modifier. A later change
// has to go through the setter, which updates both.
void Vulnerable::Awake() {
    _mod = std::make_shared<StatModifier>(_receiveMoreDamagePercentage, StatModType::PercentAdd, this);
}

void Vulnerable::SetReceiveMoreDamagePercentage(float percentage) {
    _receiveMoreDamagePercentage = percentage;
    // Before Awake there is no modifier yet and storing the field is enough. Afterwards the same
    // modifier object that StartStatus adds is changed, so a new one is not needed.
    if (_mod) _mod->SetValue(percentage);
}

void Vulnerable::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (auto* actor = _actor.get(); actor && _mod) actor->Stats().AddModifier(Attributes::StatKeys::DmgReduction, _mod, this);
}

void Vulnerable::End() {
    // Takes off exactly the modifier that was added, by pointer; other modifiers on the same stat
    // stay.
    if (auto* actor = _actor.get(); actor && _mod) actor->Stats().RemoveModifier(Attributes::StatKeys::DmgReduction, _mod);
}

void Vulnerable::DeclareFields(Host::TypeBuilder<Vulnerable>& t) {
    t.Field("_receiveMoreDamagePercentage", &Vulnerable::_receiveMoreDamagePercentage);
}

// ---- Ghost

void Ghost::Awake() {
    // The source is the game object, not the status component, and StartStatus passes the same
    // one. End does not depend on it, because it removes by pointer.
    _magicalReceiveDamageMod =
        std::make_shared<StatModifier>(_magicalDamageReceiveModValue, StatModType::PercentAdd, &gameObject());
}

void Ghost::SetImmuneStatus(BaseStatus* status) {
    _immuneStatus = status;
}

void Ghost::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    if (auto* actor = _actor.get(); actor && _magicalReceiveDamageMod)
        actor->Stats().AddModifier(MagicalDmgMulKey(), _magicalReceiveDamageMod, &gameObject());
}

void Ghost::End() {
    auto* actor = _actor.get();
    if (!actor) return;
    // The handle is tied to one life of the immunity status. If that life has already ended, get()
    // gives null and there is nothing to clear, even when the object now serves as another status.
    if (auto* immune = _immuneStatus.get()) actor->StatusEngine().ClearStatus(*immune, false);
    _immuneStatus.reset();
    if (_magicalReceiveDamageMod) actor->Stats().RemoveModifier(MagicalDmgMulKey(), _magicalReceiveDamageMod);
}

void Ghost::DeclareFields(Host::TypeBuilder<Ghost>& t) {
    t.Field(
         "_immunePhysicalDamage",
         [](Ghost& s, const nlohmann::json& j) {
             // The data names a template, which is looked up in the registry while the fields are
             // read; null means no template. A value that is neither null nor a string makes the
             // JSON library throw.
             s._immunePhysicalDamage = j.is_null() ? Host::Handle<Host::GameObject>()
                                                   : Host::TemplateRegistry::Get(j.get<std::string>());
         },
         [](const Ghost& s) {
             auto* go = s._immunePhysicalDamage.get();
             return go ? nlohmann::json(go->name()) : nlohmann::json(nullptr);
         })
        .Field("_magicalDamageReceiveModValue", &Ghost::_magicalDamageReceiveModValue);
}

// ---- MagicResistance

void MagicResistance::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

// ---- TemporaryBuffAttackCount / TemporaryBuffHitCount

void TemporaryBuffAttackCount::Awake() { SetExpirable(true); }

void TemporaryBuffAttackCount::OnDisable() {
    _actor.reset();  // back in the pool: the next life finds its own
}

void TemporaryBuffAttackCount::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // A reused object would otherwise carry on from the count of its previous life and stop too
    // early or not at all.
    _hitCounter = 0;
}

// Counts, adds the modifier and only then stops, so the last counted hit still carries it. With
// _hitNumber 2, the first hit makes the counter 1 and the second makes it 2, adds the modifier and
// calls Stop.
void TemporaryBuffAttackCount::OnBeginCalculation(Actor*, Actor* defender, Damage::DamageSource&) {
    Actor* actor = _actor.get();
    if (!actor || !defender || defender != actor) return;
    ++_hitCounter;
    AddTemporaryModifier(*defender);
    // Equality makes the count call Stop once per life: a further hit that arrives before the
    // status leaves takes the counter past the limit. A _hitNumber of 0 never matches, because the
    // counter is already 1 at the first test.
    if (_hitCounter == _hitNumber) Stop();
}

// The modifier goes to the calculator of the actor being hit, although it counts for the
// attacker's side. Subclasses replace just this step and keep the counting and stopping.
void TemporaryBuffAttackCount::AddTemporaryModifier(Actor& defender) {
    if (_modData.Modifier())
        defender.DamageCalculator().AddAttackerTemporaryModifier(_modData.AttributeName(), _modData.Modifier());
}

void TemporaryBuffHitCount::AddTemporaryModifier(Actor& defender) {
    const auto& data = ModData();
    if (data.Modifier()) defender.DamageCalculator().AddDefenderTemporaryModifier(data.AttributeName(), data.Modifier());
}

void TemporaryBuffAttackCount::DeclareFields(Host::TypeBuilder<TemporaryBuffAttackCount>& t) {
    ModifierDataField(t, "_modData", &TemporaryBuffAttackCount::_modData);
    t.Field("_hitNumber", &TemporaryBuffAttackCount::_hitNumber);
}

// ---- BuffAttackerOnHit



void BuffAttackerOnHit::OnDisable() {
    _actor.reset();
}

void BuffAttackerOnHit::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void BuffAttackerOnHit::OnBeginCalculation(Actor*, Actor* defender, Damage::DamageSource&) {
    Actor* actor = _actor.get();
    // The actor is known to be non-null when it is compared, so a null defender fails the same
    // test and needs no check of its own.
    if (!actor || defender != actor || !_modData.Modifier()) return;
    actor->DamageCalculator().AddAttackerTemporaryModifier(_modData.AttributeName(), _modData.Modifier());
}

void BuffAttackerOnHit::DeclareFields(Host::TypeBuilder<BuffAttackerOnHit>& t) {
    ModifierDataField(t, "_modData", &BuffAttackerOnHit::_modData);
}

// ---- StackableBuffOnHitTarget



void StackableBuffOnHitTarget::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // The template's value on the first life, 0 after an earlier end: stacks build it up again.
    if (auto* actor = _actor.get(); actor && _buffData.Modifier())
        actor->Stats().AddModifier(_buffData.AttributeKey(), _buffData.Modifier(), this);
}

// Here the actor is the attacker, unlike in the statuses that answer to hits taken. The stack
// limit is tested first, so once it is reached a hit neither adds a stack nor resets the duration.
void StackableBuffOnHitTarget::OnHitTag(Actor* attacker, Actor*, int skillId) {
    if (!IsRunning() || _currentStack >= _maxBuffStack) return;
    Actor* actor = _actor.get();
    if (!actor || attacker != actor || skillId != _skillId) return;
    ++_currentStack;
    // Sets the total from the count instead of adding to the old value, so rounding does not build
    // up and the first hit replaces the template's value. With a _buffPercentage of 0.05, the
    // third stack gives 0.15.
    if (const auto& mod = _buffData.Modifier()) mod->SetValue(_buffPercentage * static_cast<float>(_currentStack));
    ResetDuration();
}

void StackableBuffOnHitTarget::End() {
    // The count is cleared before the early return, so it starts from zero in the next life even
    // when there is no modifier.
    _currentStack = 0;
    const auto& mod = _buffData.Modifier();
    if (!mod) return;
    // The modifier object outlives this run and is added again at the next start, so its value
    // must go back to zero along with the count. This happens even if the actor is gone.
    mod->SetValue(0.f);
    if (auto* actor = _actor.get()) actor->Stats().RemoveModifier(_buffData.AttributeKey(), mod);
}

void StackableBuffOnHitTarget::DeclareFields(Host::TypeBuilder<StackableBuffOnHitTarget>& t) {
    t.Field("_skillId", &StackableBuffOnHitTarget::_skillId)
        .Field("_maxBuffStack", &StackableBuffOnHitTarget::_maxBuffStack)
        .Field("_buffPercentage", &StackableBuffOnHitTarget::_buffPercentage);
    ModifierDataField(t, "_buffData", &StackableBuffOnHitTarget::_buffData);
}

// ---- ReflectDamageStatus

void ReflectDamageStatus::Awake() {
    // These four assignments replace whatever the source held before, including values read from
    // "_damageSource". The damage type follows _reflectDamageType, the same field that decides
    // which hits match.
    _damageSource.CannotEvade = true;
    _damageSource.CannotHurt = true;
    _damageSource.Method = Damage::MethodType::REFLECT;
    _damageSource.Type = _reflectDamageType;
}

void ReflectDamageStatus::OnDisable() {
    _actor.reset();
}

void ReflectDamageStatus::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void ReflectDamageStatus::OnBeginCalculation(Actor* attacker, Actor* defender, Damage::DamageSource& source) {
    Actor* actor = _actor.get();
    if (!actor || !attacker || !defender || defender != actor || source.Type != _reflectDamageType) return;
    // Uses the incoming value as it stands when the calculation begins: 200 damage at a share of
    // 0.25 prepares 50. Each matching hit overwrites the one before; a hit that does not match
    // leaves the last value in place.
    _damageSource.SetValue(source.Value() * _reflectPercentage);
}

// With the handle empty, OnBeginCalculation returns at its first check, so later hits no longer
// change the prepared source.
void ReflectDamageStatus::End() { _actor.reset(); }

void ReflectDamageStatus::DeclareFields(Host::TypeBuilder<ReflectDamageStatus>& t) {
    t.Field("_reflectPercentage", &ReflectDamageStatus::_reflectPercentage)
        .Field(
            "_reflectDamageType",
            [](ReflectDamageStatus& s, const nlohmann::json& j) { s._reflectDamageType = DamageTypeFromJson(j); },
            [](const ReflectDamageStatus& s) { return nlohmann::json(static_cast<int>(s._reflectDamageType)); })
        .Field(
            "_damageSource",
            [](ReflectDamageStatus& s, const nlohmann::json& j) { DamageSourceFromJson(s._damageSource, j); },
            [](const ReflectDamageStatus& s) { return DamageSourceToJson(s._damageSource); });
}

// ---- ModifyActiveSkillCooldown

void ModifyActiveSkillCooldown::Awake() {
    if (_mod) _mod->Source = this;
    _modified.reserve(4);
}

void ModifyActiveSkillCooldown::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // Cleared before the early return, so that End cannot act on skills from an earlier life when
    // this start finds no actor or has no modifier.
    _modified.clear();
    auto* actor = _actor.get();
    if (!actor || !_mod) return;
    for (Skills::BaseSkill* skill : actor->SkillEngine().ActiveSkills()) {
        if (!skill) continue;
        // All the skills get the same modifier object, and each one is recorded as soon as it has
        // it, which is what lets End find them again.
        skill->AddCooldownModifier(_mod);
        _modified.emplace_back(*skill);
    }
}

void ModifyActiveSkillCooldown::End() {
    // The skills it went on, even if the active list changed meanwhile.
    for (const auto& handle : _modified)
        if (auto* skill = handle.get()) skill->RemoveCooldownModifier(_mod);
    _modified.clear();
}

void ModifyActiveSkillCooldown::DeclareFields(Host::TypeBuilder<ModifyActiveSkillCooldown>& t) {
    ModifierField(t, "_mod", &ModifyActiveSkillCooldown::_mod);
}

// ---- ModifyActiveSkillDamage

void ModifyActiveSkillDamage::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    _modified.clear();
    _modified.reserve(kActiveSkillIds.size());  // once: later lives reuse it
    auto* actor = _actor.get();
    if (!actor || !_mod) return;
    for (int id : kActiveSkillIds) {
        auto* holder = DealerHolderOf(actor->SkillEngine().GetSkillById(id));
        if (!holder) continue;  // a missing skill, or one without a dealer
        // The modifier sits on the dealer's own damage source, so it stays there across hits until
        // End takes it off.
        holder->DamageDealer().DamageSource().AddModifier(_mod);
        // Keeps a handle to the component that holds the dealer, not a pointer to the dealer, so
        // End can tell when the skill's object is gone.
        _modified.emplace_back(*holder);
    }
}

void ModifyActiveSkillDamage::End() {
    // Works from the recorded holders instead of looking the ids up again, so a skill swapped in
    // during the run is not touched.
    for (const auto& handle : _modified)
        if (auto* dealer = DealerOf(handle.get())) dealer->DamageSource().RemoveModifier(_mod);
    _modified.clear();
}

void ModifyActiveSkillDamage::DeclareFields(Host::TypeBuilder<ModifyActiveSkillDamage>& t) {
    ModifierField(t, "_mod", &ModifyActiveSkillDamage::_mod);
}

// ---- ResetCooldownChance

void ResetCooldownChance::OnEnable() {
    // The callback is bound to this object, so the subscription must not outlast its active time;
    // OnDisable resets it. Casts that arrive before StartStatus has found the actor are ignored by
    // OnCast.
    _cast = Subscription(Skills::Events::Cast, Skills::SkillCallback::Bind<&ResetCooldownChance::OnCast>(*this));
}

void ResetCooldownChance::OnDisable() {
    _cast.Reset();
    _actor.reset();
}

void ResetCooldownChance::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
}

void ResetCooldownChance::OnCast(Actor* caster, Skills::BaseSkill* skill) {
    Actor* actor = _actor.get();
    if (!actor || caster != actor || !skill || !IsActiveSkillId(skill->Id())) return;
    // One roll per matching cast. A failed roll leaves the skill's flag as it was instead of
    // setting it to false.
    if (Tallowpine::Math::MathUtils::RandomBoolean(_chance)) skill->SetCastNoCooldown(true);
}

void ResetCooldownChance::DeclareFields(Host::TypeBuilder<ResetCooldownChance>& t) {
    t.Field("_chance", &ResetCooldownChance::_chance);
}

// ---- Blind

Damage::TemporaryAttributeEffect* Blind::TempEffect() const { return _tempEffect.get(); }

void Blind::Awake() {
    // The effect has to sit on the status's own object. Without one the handle stays empty, and
    // StartStatus and End then leave the basic attack alone.
    auto* effect = gameObject().GetComponent<Damage::TemporaryAttributeEffect>();
    _tempEffect = effect ? Host::Handle<Damage::TemporaryAttributeEffect>(*effect)
                         : Host::Handle<Damage::TemporaryAttributeEffect>();
}

void Blind::StartStatus() {
    BaseStatus::StartStatus();
    _actor = ParentActor();
    // Forgets the previous life's dealer before any early return, because End takes a set handle
    // to mean that the effect was added.
    _damageDealer.reset();
    auto* actor = _actor.get();
    auto* effect = _tempEffect.get();
    if (!actor || !effect) return;
    auto* holder = DealerHolderOf(actor->SkillEngine().GetSkillById(Skills::BasicAttackId));
    if (!holder) return;
    holder->DamageDealer().AddEffect(*effect);
    // Recorded only after the effect went on. End removes it from this same dealer, even if the
    // actor's basic attack has been replaced since.
    _damageDealer = Host::Handle<Skills::SkillDamageDealer>(*holder);
}

void Blind::End() {
    auto* holder = _damageDealer.get();
    auto* effect = _tempEffect.get();
    if (holder && effect) holder->DamageDealer().RemoveEffect(*effect);
    _damageDealer.reset();
}

}  // namespace Framework::Status

using namespace Framework::Status;
HOST_REGISTER_TYPE(Framework::Status::StatStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Vulnerable, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Ghost, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::MagicResistance, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ChangeAllAttributes, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::TemporaryBuffAttackCount, Framework::Status::BaseStatus);
// Names TemporaryBuffAttackCount as its parent, matching the C++ base class; the other
// registrations here name BaseStatus directly.
HOST_REGISTER_TYPE(Framework::Status::TemporaryBuffHitCount, Framework::Status::TemporaryBuffAttackCount);
HOST_REGISTER_TYPE(Framework::Status::BuffAttackerOnHit, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::StackableBuffOnHitTarget, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ReflectDamageStatus, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ModifyActiveSkillCooldown, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ModifyActiveSkillDamage, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::ResetCooldownChance, Framework::Status::BaseStatus);
HOST_REGISTER_TYPE(Framework::Status::Blind, Framework::Status::BaseStatus);
