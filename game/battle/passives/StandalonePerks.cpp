/*
 * Perks that each carry their own rule, with no shared base beyond OwnedPassive. Apply puts
 * modifiers on the owner's stats, subscribes to combat events, starts a routine or hooks into an
 * attack state, and Remove reverses it with the same objects. Handlers for the start of a damage
 * calculation can still strengthen that hit, while handlers for its result react to what happened.
 * Modifier objects are shared by pointer, so upgrades and polling change a bonus by setting its
 * value instead of adding it again.
 */
#include "game/battle/passives/StandalonePerks.h"

#include <cmath>
#include <typeindex>

#include "framework/pooling/PoolManager.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/moves/WeaponBasicAttacks.h"
#include "game/battle/passives/PassiveSupport.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework {

namespace {

using Character::Actor;
using Passive::StatModifierPtr;
using Character::MoveFields::ReadModifier;
using Character::MoveFields::WriteModifier;
using Passive::IsOwnHit;
using Passive::Subscription;

// Seconds between two passes over the enemies, so bonus and debuffs can trail the real distances
// by that long.
constexpr double kSerialKillerPeriod = 0.3;
constexpr int kCritRateCheckFrames = 30;

// Declares a modifier field through a reader and a writer. Both lambdas copy the member pointer,
// so they do not depend on this call's arguments staying alive.
template <class T>
void StandaloneModifierField(Host::TypeBuilder<T>& t, const char* name, Tallowpine::Stat::OwnModifierPtr T::*member) {
    t.Field(
        name, [member](T& s, const nlohmann::json& j) { s.*member = ReadModifier(j); },
        [member](const T& s) { return WriteModifier((s.*member).value()); });
}

// Null for a null owner, for an actor that gains no charge and for a hero without a meter, so
// callers need just one check. The pointer is borrowed and is fetched anew at each use.
Character::ChargeMeterController* MeterOf(Actor* owner) {
    auto* hero = dynamic_cast<Character::IChargeGainable*>(owner);
    return hero ? hero->ChargeController().get() : nullptr;
}

// False for anything that is not an NpcActor, so a hero as defender never matches a rarity.
bool IsMonsterOfRarity(const Actor& actor, std::initializer_list<MonsterRarity> rarities) {
    const auto* monster = dynamic_cast<const AI::NpcActor*>(&actor);
    if (monster == nullptr) return false;
    for (MonsterRarity r : rarities)
        if (monster->MonsterRarity() == r) return true;
    return false;
}

}  // namespace

// ---- RuneMaster

void RuneMaster::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    _buffModifiers.clear();
}

// Gives the owner a share of each rune stat on top, with the rune's own modifier type: a rune
// value of 10 at a _buffPercentage of 0.2 adds 2. The loadout is read only here, so a changed rune
// counts from the next Apply.
void RuneMaster::Apply() {
    _buffModifiers.clear();
    auto* hero = dynamic_cast<Character::PlayerActor*>(Owner());
    const IHeroLoadout* loadout = hero ? hero->Loadout() : nullptr;
    if (loadout == nullptr) return;
    loadout->VisitRuneStats([this](std::string_view statName, float value, Passive::StatModType type) {
        auto it = _buffModifiers.find(statName);
        if (it == _buffModifiers.end())
            it = _buffModifiers.emplace(std::string(statName), std::vector<StatModifierPtr>{}).first;
        // Several runes may raise the same stat, so each gets its own modifier in the list for
        // that stat. Remove needs these very objects to take the bonus off.
        it->second.push_back(std::make_shared<Tallowpine::Stat::StatModifier>(value * _buffPercentage, type, this));
    });
    // A loadout was found through hero, so hero cannot be null here.
    for (const auto& [stat, modifiers] : _buffModifiers)
        for (const auto& mod : modifiers) hero->Stats().AddModifier(stat, mod, this);
}

// Works from the recorded modifiers and not from the loadout, which may have changed since Apply.
// The record itself stays until the next Apply or Initialize clears it.
void RuneMaster::Remove() {
    Actor* owner = Owner();
    if (owner == nullptr) return;
    for (const auto& [stat, modifiers] : _buffModifiers)
        for (const auto& mod : modifiers) owner->Stats().RemoveModifier(stat, mod);
}

void RuneMaster::DeclareFields(Host::TypeBuilder<RuneMaster>& t) { t.Field("_buffPercentage", &RuneMaster::_buffPercentage); }

// ---- SerialKiller

void SerialKiller::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    _critDamageModifier = std::make_shared<Tallowpine::Stat::StatModifier>(0.f, Passive::StatModType::Flat, this);
}

void SerialKiller::SetUpgradeValues(std::span<const float> values) {
    // The upgrade lowers the enemies' stat: 20 becomes -0.2, and no value means 0. All debuffed
    // enemies hold this one modifier object.
    Passive::SetValueOf(_debuffCritDamageModifier.value(), values.empty() ? 0.f : values[0] / -100.f);
}

void SerialKiller::Apply() {
    // Reset before the routine starts, because its first pass runs at once and sets the value for
    // the enemies already near.
    Passive::SetValueOf(_critDamageModifier, 0.f);
    _updateCor = Passive::StartPerkRoutine<SerialKiller, &SerialKiller::CheckEnemies>(*this);
    if (Actor* owner = Owner()) {
        if (_critChanceModifier.value()) owner->Stats().AddModifier("CritChance", _critChanceModifier.value(), this);
        owner->Stats().AddModifier("CritDamageMul", _critDamageModifier, this);
    }
}

void SerialKiller::Remove() {
    if (Actor* owner = Owner()) {
        if (_critChanceModifier.value()) owner->Stats().RemoveModifier("CritChance", _critChanceModifier.value());
        owner->Stats().RemoveModifier("CritDamageMul", _critDamageModifier);
    }
    // Killed before the debuffs come off, or a later pass could put them back on.
    _updateCor.Kill();
    // The recorded handles also reach enemies that the target finder no longer lists; an enemy
    // that is gone yields null and is skipped.
    if (const StatModifierPtr& debuff = _debuffCritDamageModifier.value())
        for (const auto& held : _debuffed.value())
            if (Actor* enemy = held.get()) enemy->Stats().RemoveModifier("CritDamageMul", debuff);
    _debuffed.clear();
}

// One pass does two jobs: it counts the enemies within _range for the owner's bonus and keeps the
// debuff on just those it counted. An enemy exactly at _range is inside. Without an owner the
// count is 0, which sets the bonus to 0.
double SerialKiller::CheckEnemies() {
    Actor* owner = Owner();
    const StatModifierPtr& debuff = _debuffCritDamageModifier.value();
    int count = 0;
    if (owner != nullptr) {
        for (const auto& entry : owner->TargetFinder().Enemies()) {
            Actor* enemy = entry.get();
            if (enemy == nullptr) continue;
            if (Passive::SquaredDistance(*enemy, *owner) <= _range * _range) {
                ++count;
                // The check keeps an enemy that stays in range from getting the debuff, and an
                // entry in _debuffed, again on every pass.
                if (debuff && !enemy->Stats().HasModifier("CritDamageMul", debuff)) {
                    enemy->Stats().AddModifier("CritDamageMul", debuff, this);
                    _debuffed.push_back(Host::Handle<Actor>(enemy));
                }
            } else if (debuff) {
                // List and stats change together, so an enemy that walks back in is debuffed and
                // recorded afresh.
                enemy->Stats().RemoveModifier("CritDamageMul", debuff);
                std::erase(_debuffed.value(), Host::Handle<Actor>(enemy));
            }
        }
    }
    // The bonus is capped at 1: with 0.25 per enemy, 3 enemies give 0.75 and 5 give 1 instead of
    // 1.25.
    Passive::SetValueOf(_critDamageModifier, std::min(1.f, _critDamagePercentagePerEnemy * static_cast<float>(count)));
    return kSerialKillerPeriod;
}

void SerialKiller::DeclareFields(Host::TypeBuilder<SerialKiller>& t) {
    t.Field("_range", &SerialKiller::_range).Field("_critDamagePercentagePerEnemy", &SerialKiller::_critDamagePercentagePerEnemy);
    StandaloneModifierField(t, "_critChanceModifier", &SerialKiller::_critChanceModifier);
    StandaloneModifierField(t, "_debuffCritDamageModifier", &SerialKiller::_debuffCritDamageModifier);
}

// ---- Frenzy

void Frenzy::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    _damageModifier = Passive::NewPercentAdd(this);
    _moveSpeedModifier = Passive::NewPercentAdd(this);
    _atkSpeedModifier = Passive::NewPercentAdd(this);
}

// The order of the values is fixed: damage, movement speed, attack speed, each in hundredths. A
// missing one reads 0 and switches off that part of the bonus.
void Frenzy::SetUpgradeValues(std::span<const float> values) {
    _damagePerCharge = Passive::UpgradeShare(values, 0);
    _movementSpeedPerCharge = Passive::UpgradeShare(values, 1);
    _attackSpeedPerCharge = Passive::UpgradeShare(values, 2);
}

void Frenzy::Apply() {
    if (Actor* owner = Owner()) {
        owner->Stats().AddModifier("Damage", _damageModifier, this);
        owner->Stats().AddModifier("MoveSpeed", _moveSpeedModifier, this);
        owner->Stats().AddModifier("AttackSpeed", _atkSpeedModifier, this);
    }
    // The modifiers stay on the stats until Remove; from here on the routine only rewrites their
    // values.
    _updateCor = Passive::StartPerkRoutine<Frenzy, &Frenzy::FollowCharge>(*this);
}

void Frenzy::Remove() {
    if (Actor* owner = Owner()) {
        owner->Stats().RemoveModifier("Damage", _damageModifier);
        owner->Stats().RemoveModifier("MoveSpeed", _moveSpeedModifier);
        owner->Stats().RemoveModifier("AttackSpeed", _atkSpeedModifier);
    }
    _updateCor.Kill();
}

// Counts full steps of charge and sets all three bonuses from that number each frame, so they fall
// with the meter as well as rise.
double Frenzy::FollowCharge() {
    const auto* meter = MeterOf(Owner());
    // A gap of 0 would divide by zero below. In both cases the modifiers keep the values they had.
    if (meter == nullptr || _chargeGap <= 0.f) return 0.0;
    // Only whole steps count: a charge of 37 with a gap of 10 gives 3, and at 0.05 damage per step
    // the bonus is 0.15.
    const float n = std::floor(meter->ChargeAmount() / _chargeGap);
    Passive::SetValueOf(_damageModifier, n * _damagePerCharge);
    Passive::SetValueOf(_moveSpeedModifier, n * _movementSpeedPerCharge);
    Passive::SetValueOf(_atkSpeedModifier, n * _attackSpeedPerCharge);
    return 0.0;
}

void Frenzy::DeclareFields(Host::TypeBuilder<Frenzy>& t) { t.Field("_chargeGap", &Frenzy::_chargeGap); }

// ---- IronGrip

void IronGrip::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    if (Host::GameObject* buff = _buffStatus.get()) Tallowpine::Pooling::PoolManager::WarmPool(*buff, 1);
}

void IronGrip::SetUpgradeValues(std::span<const float> values) { Passive::SetValueOf(_damageModifier.value(), Passive::UpgradeShare(values)); }

void IronGrip::Apply() {
    // Remove leaves the flag alone, so a cast from before it must not strengthen a hit after the
    // perk is applied again.
    _active = false;
    _castListener = Subscription(Character::Events::CastSkill, Character::CastSkillCallback::Bind<&IronGrip::OnCastSkill>(*this));
    _beginListener = Subscription(Damage::Events::BeginCalculation,
                                  Damage::BeginCalculationCallback::Bind<&IronGrip::BeforeHit>(*this));
}

void IronGrip::Remove() {
    _castListener.Reset();
    _beginListener.Reset();
}

// Arms the perk for one hit. The event also reports other actors' casts, hence the owner check;
// casting twice before a hit still arms it only once.
void IronGrip::OnCastSkill(Actor* owner, Character::BaseSkillState*) {
    if (owner != nullptr && owner == Owner()) _active = true;
}

// Spends the armed cast on the owner's next hit, whatever its damage source. It runs as the
// calculation begins, early enough for the bonus to count in this hit, and does not wait for the
// outcome.
void IronGrip::BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (!_active || !IsOwnHit(Owner(), attacker, defender)) return;
    Passive::BoostThisHit(*defender, _damageModifier.value());
    // The attacker is both source and target here: the owner gets the buff, not the defender.
    if (Host::GameObject* buff = _buffStatus.get()) attacker->StatusEngine().AddStatus(attacker, *buff, false);
    _active = false;
}

void IronGrip::DeclareFields(Host::TypeBuilder<IronGrip>& t) {
    Character::MoveFields::TemplateField(t, "_buffStatus", &IronGrip::_buffStatus);
    StandaloneModifierField(t, "_damageModifier", &IronGrip::_damageModifier);
}

// ---- Poacher

void Poacher::Apply() {
    if (Actor* owner = Owner(); owner && _attackSpeedModifier.value())
        owner->Stats().AddModifier("AttackSpeed", _attackSpeedModifier.value(), this);
    _resultListener = Subscription(Damage::Events::DamageResult, Damage::DamageResultCallback::Bind<&Poacher::AfterHit>(*this));
}

void Poacher::Remove() {
    if (Actor* owner = Owner(); owner && _attackSpeedModifier.value())
        owner->Stats().RemoveModifier("AttackSpeed", _attackSpeedModifier.value());
    _resultListener.Reset();
}

// Rolls for charge after a successful hit. The attacker is known to be the owner after the first
// check, so the meter is the owner's.
void Poacher::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    if (!hitResult.Success() || !IsOwnHit(Owner(), attacker, defender)) return;
    auto* meter = MeterOf(attacker);
    if (meter == nullptr) return;
    using Tallowpine::Math::MathUtils;
    // The two rolls are independent: a last hit on a rare or legendary monster can give 2 charges,
    // while on other targets only the kill roll counts.
    if (hitResult.LastHit() && MathUtils::RandomBoolean(_chanceGainChargeOnKill)) meter->GainCharge(1.f);
    if (IsMonsterOfRarity(*defender, {MonsterRarity::Rare, MonsterRarity::Legendary}) &&
        MathUtils::RandomBoolean(_chanceGainChargeOnHit))
        meter->GainCharge(1.f);
}

void Poacher::DeclareFields(Host::TypeBuilder<Poacher>& t) {
    StandaloneModifierField(t, "_attackSpeedModifier", &Poacher::_attackSpeedModifier);
    t.Field("_chanceGainChargeOnKill", &Poacher::_chanceGainChargeOnKill);
}

// ---- ColdHeart

void ColdHeart::Apply() {
    _addStatusListener = Subscription(Status::Events::AddStatus, Status::AddStatusCallback::Bind<&ColdHeart::OnAddStatus>(*this));
}

void ColdHeart::Remove() { _addStatusListener.Reset(); }

// The event covers statuses put on any actor, so all but the owner's are dropped first. Then two
// separate effects follow: the duration modifier depends on the CrowdControl tag, the heal on the
// status type, and one status can trigger both.
void ColdHeart::OnAddStatus(Actor*, Actor* target, Status::BaseStatus* status) {
    Actor* owner = Owner();
    if (owner == nullptr || target != owner || status == nullptr) return;
    if (status->Tags().HasTag(Character::Tags::CrowdControl) && _ccDurationModifier.value())
        status->AddDurationModifier(_ccDurationModifier.value());
    // Derived classes count too: a heavier stun is still a stun.
    const bool stunned = dynamic_cast<Status::Stun*>(status) != nullptr || dynamic_cast<Status::Knockdown*>(status) != nullptr;
    // The heal is a share of maximum health, not of what is missing: with 300 of 500 health and a
    // share of 0.1, health is set to 350.
    if (stunned && Tallowpine::Math::MathUtils::RandomBoolean(_healingChance)) {
        Character::IHealth& health = owner->Health();
        health.SetCurrentHealth(health.CurrentHealth() + health.MaxHealth() * _healingPercentage);
    }
}

void ColdHeart::DeclareFields(Host::TypeBuilder<ColdHeart>& t) {
    StandaloneModifierField(t, "_ccDurationModifier", &ColdHeart::_ccDurationModifier);
    t.Field("_healingChance", &ColdHeart::_healingChance);
}

// ---- Lucidity

void Lucidity::SetUpgradeValues(std::span<const float> values) { Passive::SetValueOf(_damageModifier.value(), Passive::UpgradeShare(values)); }

void Lucidity::Apply() {
    // The immunity to reflected damage is a switch on the owner's calculator and not a modifier,
    // so Remove has to turn it off explicitly.
    if (Actor* owner = Owner()) owner->DamageCalculator().SetImmuneDamageMethod(Damage::MethodType::REFLECT, true);
    _beginListener = Subscription(Damage::Events::BeginCalculation,
                                  Damage::BeginCalculationCallback::Bind<&Lucidity::BeforeHit>(*this));
}

void Lucidity::Remove() {
    if (Actor* owner = Owner()) owner->DamageCalculator().SetImmuneDamageMethod(Damage::MethodType::REFLECT, false);
    _beginListener.Reset();
}

// The defender's calculator keeps one "Damage" bonus per hit. If the owner also has Heartbreaker,
// a legendary monster under crowd control gets whichever is handed in first, not the sum.
void Lucidity::BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (IsOwnHit(Owner(), attacker, defender) && IsMonsterOfRarity(*defender, {MonsterRarity::Legendary}))
        Passive::BoostThisHit(*defender, _damageModifier.value());
}

void Lucidity::DeclareFields(Host::TypeBuilder<Lucidity>& t) {
    StandaloneModifierField(t, "_damageModifier", &Lucidity::_damageModifier);
}

// ---- Heartbreaker

void Heartbreaker::SetUpgradeValues(std::span<const float> values) {
    Passive::SetValueOf(_damageModifier.value(), Passive::UpgradeShare(values));
}

void Heartbreaker::Apply() {
    _beginListener = Subscription(Damage::Events::BeginCalculation,
                                  Damage::BeginCalculationCallback::Bind<&Heartbreaker::BeforeHit>(*this));
}

void Heartbreaker::Remove() { _beginListener.Reset(); }

// Looks at the statuses the defender has when the calculation begins, so crowd control that this
// same hit applies later does not count for it.
void Heartbreaker::BeforeHit(Actor* attacker, Actor* defender, Damage::DamageSource&) {
    if (IsOwnHit(Owner(), attacker, defender) && defender->StatusEngine().HasStatusWithTag(Character::Tags::CrowdControl))
        Passive::BoostThisHit(*defender, _damageModifier.value());
}

void Heartbreaker::DeclareFields(Host::TypeBuilder<Heartbreaker>& t) {
    StandaloneModifierField(t, "_damageModifier", &Heartbreaker::_damageModifier);
}

// ---- Headhunter

namespace {
// Apply and Remove both walk this list, so a stat added here is put on and taken off without
// further changes.
constexpr const char* kHeadhunterStats[] = {"EliteDmgReduction", "BossDmgReduction", "MiniEliteDmgReduction"};
}

void Headhunter::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    // One modifier serves all the stats in the list, so a single SetValue changes every reduction:
    // an upgrade value of 12 makes each 0.12.
    _damReductionModifier = Passive::NewPercentAdd(this);
}

void Headhunter::SetUpgradeValues(std::span<const float> values) {
    Passive::SetValueOf(_damReductionModifier, Passive::UpgradeShare(values));
}

void Headhunter::Apply() {
    if (Actor* owner = Owner())
        for (const char* stat : kHeadhunterStats) owner->Stats().AddModifier(stat, _damReductionModifier, this);
}

void Headhunter::Remove() {
    if (Actor* owner = Owner())
        for (const char* stat : kHeadhunterStats) owner->Stats().RemoveModifier(stat, _damReductionModifier);
}

// ---- PassiveFighterAddStunRate

void PassiveFighterAddStunRate::SetUpgradeValues(std::span<const float> values) {
    if (auto* effect = _effect.get()) effect->SetChance(Passive::UpgradeShare(values));
}

// Adds the effect to the damage dealer of the owner's basic attack. An owner without that state,
// or whose basic attack is not a FighterBasicAttack, gets nothing.
void PassiveFighterAddStunRate::Apply() {
    Actor* owner = Owner();
    if (owner == nullptr) return;
    const std::type_index key = Character::AttackStateKey<Character::BasicAttackState>();
    // Asked first so that GetState is only called for a state the owner has.
    if (!owner->HasState(key)) return;
    auto* state = dynamic_cast<Character::FighterBasicAttack*>(owner->GetState(key));
    if (state == nullptr) return;
    // Remembers the state that received the effect, so Remove takes it off there without looking
    // the state up again.
    _atkState = Host::Handle<Host::Component>(*state);
    if (auto* effect = _effect.get()) state->DamageDealer().AddEffect(*effect);
}

void PassiveFighterAddStunRate::Remove() {
    // The handle yields null when Apply never found a state or the state is gone; the cast passes
    // null through and the removal is skipped.
    auto* state = dynamic_cast<Character::FighterBasicAttack*>(_atkState.get());
    if (auto* effect = _effect.get(); state && effect) state->DamageDealer().RemoveEffect(*effect);
}

void PassiveFighterAddStunRate::DeclareFields(Host::TypeBuilder<PassiveFighterAddStunRate>& t) {
    t.Field("_effect", &PassiveFighterAddStunRate::_effect);
}

// ---- PassiveFighterCritRatePerLossHp

void PassiveFighterCritRatePerLossHp::Apply() {
    if (Actor* owner = Owner(); owner && _statModifier.value())
        owner->Stats().AddModifier("CritChance", _statModifier.value(), this);
}

void PassiveFighterCritRatePerLossHp::Remove() {
    if (Actor* owner = Owner(); owner && _statModifier.value())
        owner->Stats().RemoveModifier("CritChance", _statModifier.value());
}

// Looks at the health on every 30th frame and rewrites the bonus only if it moved by more than 1
// point since the previous look, in either direction, so healing lowers the bonus again.
void PassiveFighterCritRatePerLossHp::Update() {
    if (Host::Time::frameCount() % kCritRateCheckFrames != 0) return;
    Actor* owner = Owner();
    if (owner == nullptr) return;
    const float health = owner->Health().CurrentHealth();
    // Partial steps count, as nothing is rounded: at 60% health, with PerHpLoss 0.1 and
    // critRatePerHpDrop 0.02, the value is 0.4 / 0.1 * 0.02 = 0.08. The check on PerHpLoss keeps
    // the division from running with 0.
    if (std::abs(lastHealth - health) > 1.f && PerHpLoss > 0.f)
        Passive::SetValueOf(_statModifier.value(), (1.f - Passive::HealthShare(*owner)) / PerHpLoss * critRatePerHpDrop);
    lastHealth = health;
}

void PassiveFighterCritRatePerLossHp::DeclareFields(Host::TypeBuilder<PassiveFighterCritRatePerLossHp>& t) {
    t.Field("PerHpLoss", &PassiveFighterCritRatePerLossHp::PerHpLoss);
    StandaloneModifierField(t, "_statModifier", &PassiveFighterCritRatePerLossHp::_statModifier);
}

}  // namespace Framework

// These perks all name OwnedPassive as their base; one that moves under another base needs its
// entry changed too.
HOST_REGISTER_TYPE(Framework::RuneMaster, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::SerialKiller, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Frenzy, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::IronGrip, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Poacher, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::ColdHeart, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Lucidity, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Heartbreaker, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Headhunter, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::PassiveFighterAddStunRate, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::PassiveFighterCritRatePerLossHp, Framework::Passive::OwnedPassive);
