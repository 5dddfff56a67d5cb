/*
 * Bases and perks here turn a polled condition, a kill, the passing of time or a landed hit into a
 * stat change on the owner, or into a status on the target hit. Apply starts a scheduler routine,
 * subscribes to a combat event or does both, and Remove undoes that. The poll step or event
 * handler then adds or removes a modifier, or changes the value of one that is already on the
 * stat. State such as the active flag, stack count and timer links the steps, so it has to be
 * right before a routine starts.
 */
#include "game/battle/passives/PolledPassives.h"

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/passives/PassiveSupport.h"
#include "game/battle/status/StatStatuses.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/CombatEvents.h"
#include "host/core/TypeFields.h"
#include "host/time/Time.h"

namespace Framework::Passive {

namespace {
constexpr double kEnemyAroundPeriod = 0.3;
}

// Adds the modifier object itself, so OnDeactive has to name the same stat and object to take it
// off. The poll loops call the two strictly in turn, guarded by their active flag.
void ToggledStatPassive::OnActive() {
    if (Actor* owner = Owner(); owner && BonusModifier()) owner->Stats().AddModifier(StatName(), BonusModifier(), this);
}

void ToggledStatPassive::OnDeactive() {
    if (Actor* owner = Owner(); owner && BonusModifier()) owner->Stats().RemoveModifier(StatName(), BonusModifier());
}

// ---- charge threshold

void ApplyOnChargeThreshold::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    // Starts at 0 and is filled by SetUpgradeValues, which has to come later: with no modifier
    // yet, the value would be dropped.
    _statModifier = NewPercentAdd(this);
}

void ApplyOnChargeThreshold::SetUpgradeValues(std::span<const float> values) {
    SetValueOf(_statModifier, UpgradeShare(values));
}

void ApplyOnChargeThreshold::Apply() {
    // Cleared before the routine starts, because the first Poll runs at once and may already
    // switch the bonus on.
    _active = false;
    _updateCor = StartPerkRoutine<ApplyOnChargeThreshold, &ApplyOnChargeThreshold::Poll>(*this);
}

// A perk used as a charge skill comes and goes: it takes off what it put on, so the bonus never
// piles up.
void ApplyOnChargeThreshold::Remove() {
    // The routine dies first, so that no later Poll can put the bonus back. A second Remove finds
    // the flag down and does nothing.
    _updateCor.Kill();
    if (!_active) return;
    _active = false;
    OnDeactive();
}

// Acts only when the condition flips, so a condition that holds for many frames adds the modifier
// once. All paths return 0 and so poll again next frame; an owner without a meter leaves the state
// as it is.
double ApplyOnChargeThreshold::Poll() {
    auto* hero = dynamic_cast<Character::IChargeGainable*>(Owner());
    if (hero == nullptr || !hero->ChargeController()) return 0.0;
    // The threshold itself counts in both directions: with 0.5, a share of exactly 0.5 holds
    // whether _above is set or not.
    const bool holds = ShareHolds(hero->ChargeController()->ChargePercentage(), _chargeThreshold, _above);
    if (holds && !_active) {
        _active = true;
        OnActive();
    } else if (!holds && _active) {
        _active = false;
        OnDeactive();
    }
    return 0.0;
}

void ApplyOnChargeThreshold::DeclareFields(Host::TypeBuilder<ApplyOnChargeThreshold>& t) {
    t.Field("_chargeThreshold", &ApplyOnChargeThreshold::_chargeThreshold).Field("_above", &ApplyOnChargeThreshold::_above);
}

// ---- enemies around

void ApplyOnEnemyAround::SetUpgradeValues(std::span<const float> values) {
    // This modifier comes from the perk's declared fields rather than from Initialize; without one
    // the upgrade is ignored, and OnActive and OnDeactive do nothing.
    SetValueOf(_modifier.value(), UpgradeShare(values));
}

void ApplyOnEnemyAround::Apply() {
    _active = false;
    _updateCor = StartPerkRoutine<ApplyOnEnemyAround, &ApplyOnEnemyAround::Poll>(*this);
}

void ApplyOnEnemyAround::Remove() {
    _updateCor.Kill();
    if (!_active) return;
    _active = false;
    OnDeactive();
}

// Counts the enemies on the chosen side of _distance and switches the bonus when the count crosses
// _numberOfEnemies. With 3 required, 2 enemies switch it off and 3 switch it on; with 0 required
// it holds even when nobody is near.
double ApplyOnEnemyAround::Poll() {
    Actor* owner = Owner();
    if (owner == nullptr) return kEnemyAroundPeriod;
    int count = 0;
    for (const auto& entry : owner->TargetFinder().Enemies()) {
        const Actor* enemy = entry.get();
        if (enemy == nullptr) continue;
        const float d2 = SquaredDistance(*enemy, *owner);
        const float r2 = _distance * _distance;
        // Compares squares to avoid a root: a distance of 5 is tested as 25. An enemy exactly at
        // the distance counts both ways, unlike in DistanceHolds. _greaterThan picks the side of
        // the distance, not the direction of the count test.
        if (_greaterThan ? d2 >= r2 : d2 <= r2) ++count;
    }
    if (count < _numberOfEnemies) {
        if (_active) {
            _active = false;
            OnDeactive();
        }
    } else if (!_active) {
        _active = true;
        OnActive();
    }
    return kEnemyAroundPeriod;
}

void ApplyOnEnemyAround::DeclareFields(Host::TypeBuilder<ApplyOnEnemyAround>& t) {
    t.Field("_numberOfEnemies", &ApplyOnEnemyAround::_numberOfEnemies)
        .Field("_distance", &ApplyOnEnemyAround::_distance)
        .Field("_greaterThan", &ApplyOnEnemyAround::_greaterThan)
        .Field(
            "_modifier",
            [](ApplyOnEnemyAround& s, const nlohmann::json& j) { s._modifier = Character::MoveFields::ReadModifier(j); },
            [](const ApplyOnEnemyAround& s) { return Character::MoveFields::WriteModifier(s._modifier.value()); });
}

// ---- stacks on kill

void ApplyStackableOnKill::Apply() {
    // Stack, timer and active flag are not reset here. A series cut short by Remove stands still
    // while no Tick runs, and goes on from the same point after the next Apply.
    _killListener = Subscription(Damage::Events::KilledBy,
                                 Damage::DamageResultCallback::Bind<&ApplyStackableOnKill::OnKilled>(*this));
    _timingCor = StartPerkRoutine<ApplyStackableOnKill, &ApplyStackableOnKill::Tick>(*this);
}

void ApplyStackableOnKill::Remove() {
    _killListener.Reset();
    _timingCor.Kill();
}

void ApplyStackableOnKill::OnKilled(Actor* attacker, Actor* defender, Damage::DamageSource& damageSource,
                                    Damage::HitResult hitResult) {
    // A kill at the full stack returns before the timer is reset, so it does not prolong the
    // series: with a cap of 20, time runs from the 20th kill.
    if (!IsOwnHit(Owner(), attacker, defender) || _currentStack >= _maxStack) return;
    _timer = 0.f;
    _active = true;
    _currentStack = _currentStack + 1;
    OnKill(_currentStack, attacker, defender, damageSource, hitResult);
}

// Sums frame times, which is only right because it returns 0 and so runs each frame; a longer wait
// would lose the time between calls.
double ApplyStackableOnKill::Tick() {
    if (!_active) return 0.0;
    _timer = _timer + Host::Time::deltaTime();
    if (_timer >= _duration) {
        // The series is cleared before the hook runs, so OnExpire already sees a CurrentStack of 0
        // and the next kill starts again at 1.
        _active = false;
        _timer = 0.f;
        _currentStack = 0;
        OnExpire();
    }
    return 0.0;
}

void ApplyStackableOnKill::DeclareFields(Host::TypeBuilder<ApplyStackableOnKill>& t) {
    t.Field("_duration", &ApplyStackableOnKill::_duration).Field("_maxStack", &ApplyStackableOnKill::_maxStack);
}

// ---- growing until a critical hit

void ApplyStatOvertime::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    // The modifier starts at the step configured at this moment. A later SetUpgradeValues changes
    // only the step that Grow adds, not the value already reached.
    _mod = std::make_shared<StatModifier>(_buffPercentage, ModifierType(), this);
}

void ApplyStatOvertime::SetUpgradeValues(std::span<const float> values) { _buffPercentage = UpgradeShare(values); }

void ApplyStatOvertime::Apply() {
    _resultListener = Subscription(Damage::Events::DamageResult,
                                   Damage::DamageResultCallback::Bind<&ApplyStatOvertime::AfterHit>(*this));
    if (Actor* owner = Owner(); owner && _mod) owner->Stats().AddModifier(StatName(), _mod, this);
    _growthCor = StartPerkRoutine<ApplyStatOvertime, &ApplyStatOvertime::Grow>(*this);
}

void ApplyStatOvertime::Remove() {
    _resultListener.Reset();
    _growthCor.Kill();
    if (Actor* owner = Owner(); owner && _mod) owner->Stats().RemoveModifier(StatName(), _mod);
}

// Adds one step per period, the first as soon as Apply starts the routine. With a step of 0.02, a
// value set to 0 by a critical hit reads 0.02 after the next call and 0.04 after the one that
// follows.
double ApplyStatOvertime::Grow() {
    if (_mod) _mod->SetValue(_mod->Value() + _buffPercentage);
    return _period;
}

// Only the value drops to 0; the modifier stays on the stat and the routine keeps its rhythm, so
// the next step may come sooner than a full period after the critical hit.
void ApplyStatOvertime::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    if (IsOwnHit(Owner(), attacker, defender) && hitResult.Success() && hitResult.Critical() && _mod)
        _mod->SetValue(0.f);
}

void ApplyStatOvertime::DeclareFields(Host::TypeBuilder<ApplyStatOvertime>& t) {
    t.Field("_buffPercentage", &ApplyStatOvertime::_buffPercentage).Field("_period", &ApplyStatOvertime::_period);
}

// ---- a stat status on each target hit

void ApplyStatStatusOnHit::Initialize(Actor& owner) {
    OwnedPassive::Initialize(owner);
    if (Host::GameObject* status = _status.get()) Tallowpine::Pooling::PoolManager::WarmPool(*status, 1);
}

void ApplyStatStatusOnHit::Apply() {
    _resultListener = Subscription(Damage::Events::DamageResult,
                                   Damage::DamageResultCallback::Bind<&ApplyStatStatusOnHit::AfterHit>(*this));
}

void ApplyStatStatusOnHit::Remove() { _resultListener.Reset(); }

void ApplyStatStatusOnHit::AfterHit(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult hitResult) {
    if (!hitResult.Success() || !IsOwnHit(Owner(), attacker, defender)) return;
    Host::GameObject* tpl = _status.get();
    if (tpl == nullptr) return;
    Character::StatusHandle created;
    // The status is created without being started, which leaves room to set its modifier first.
    // From here on this method owes it the StartStatus call.
    if (!defender->StatusEngine().TryAddStatusDeferredStart(attacker, *tpl, created, false)) return;
    Status::BaseStatus* status = created.get();
    if (status == nullptr) return;
    // A status of another type skips the adjustment but is still started below.
    if (auto* stat = dynamic_cast<Status::StatStatus*>(status)) OnApplyStatus(*stat, _upgradeValue);
    status->StartStatus();
}

void ApplyStatStatusOnHit::DeclareFields(Host::TypeBuilder<ApplyStatStatusOnHit>& t) {
    Character::MoveFields::TemplateField(t, "_status", &ApplyStatStatusOnHit::_status);
}

}  // namespace Framework::Passive

namespace Framework {

void Fortify::Initialize(Passive::Actor& owner) {
    ApplyStackableOnKill::Initialize(owner);
    _modifier = Passive::NewPercentAdd(this);
}

void Fortify::SetUpgradeValues(std::span<const float> values) {
    // Without values the configured duration stays. Tick reads the duration each frame, so a new
    // one also applies to a series already running.
    if (!values.empty()) SetDuration(values[0]);
}

void Fortify::Apply() {
    ApplyStackableOnKill::Apply();
    // The modifier stays on "Armor" from Apply to Remove; kills and expiry only change its value,
    // so stacks never add a second modifier.
    if (Passive::Actor* owner = Owner()) owner->Stats().AddModifier("Armor", _modifier, this);
}

void Fortify::Remove() {
    ApplyStackableOnKill::Remove();
    if (Passive::Actor* owner = Owner()) owner->Stats().RemoveModifier("Armor", _modifier);
}

void Fortify::OnKill(int currentStack, Passive::Actor*, Passive::Actor*, Damage::DamageSource&, Damage::HitResult) {
    // Set from the whole stack rather than added to: with 0.05 per kill, the third kill gives
    // 0.15.
    Passive::SetValueOf(_modifier, _buffPercentage * static_cast<float>(currentStack));
}

void Fortify::OnExpire() { Passive::SetValueOf(_modifier, 0.f); }

void Fortify::DeclareFields(Host::TypeBuilder<Fortify>& t) { t.Field("_buffPercentage", &Fortify::_buffPercentage); }

void Atrophy::OnApplyStatus(Status::StatStatus& status, float upgradeValue) {
    // An upgrade value of 15 becomes -0.15. This runs before StartStatus, so the status starts
    // with the lowered value.
    if (const auto& mod = status.ModifierData().Modifier()) mod->SetValue(upgradeValue / -100.f);
}

}  // namespace Framework

// The second argument is the direct base from the class declaration; change both together.
HOST_REGISTER_TYPE(Framework::Passive::ToggledStatPassive, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyOnChargeThreshold, Framework::Passive::ToggledStatPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyOnEnemyAround, Framework::Passive::ToggledStatPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyStackableOnKill, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyStatOvertime, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Passive::ApplyStatStatusOnHit, Framework::Passive::OwnedPassive);
HOST_REGISTER_TYPE(Framework::Escape, Framework::Passive::ApplyOnChargeThreshold);
HOST_REGISTER_TYPE(Framework::Hothead, Framework::Passive::ApplyOnChargeThreshold);
HOST_REGISTER_TYPE(Framework::PassiveFighterAttackSpeedCharge, Framework::Passive::ApplyOnChargeThreshold);
HOST_REGISTER_TYPE(Framework::Skillful, Framework::Passive::ApplyOnChargeThreshold);
HOST_REGISTER_TYPE(Framework::Besieged, Framework::Passive::ApplyOnEnemyAround);
HOST_REGISTER_TYPE(Framework::Brawler, Framework::Passive::ApplyOnEnemyAround);
HOST_REGISTER_TYPE(Framework::Fortify, Framework::Passive::ApplyStackableOnKill);
HOST_REGISTER_TYPE(Framework::Deadeye, Framework::Passive::ApplyStatOvertime);
HOST_REGISTER_TYPE(Framework::Atrophy, Framework::Passive::ApplyStatStatusOnHit);
