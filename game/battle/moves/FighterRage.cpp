/*
 * Guards the hero during a roar, then runs a timed rage as a coroutine that outlives the move.
 * Enter raises the guards and Exit drops them, while Finish starts the rage, so a roar that leaves
 * without Finish starts none. The loop in StartRage adds the modifiers and the tag, drains health
 * tick by tick, and hands over to EndRage to undo them. `_raging` and `buffCooldown` carry over
 * between casts, so a new cast extends a running rage instead of stacking a second.
 */
#include "game/battle/moves/FighterRage.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "game/core/HitEvents.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "host/deferred/Task.h"
#include "host/time/Time.h"

namespace Framework::Character {

namespace RageKeys = Attributes::StatKeys;

namespace {
// The statuses the roar refuses by type, one immunity entry each.
template <class... Statuses> void SetRoarImmunities(IStatusEngine& statuses, bool immune) {
    (statuses.SetImmune<Statuses>(immune), ...);
}
void SetRageImmunities(IStatusEngine& statuses, bool immune) {
    SetRoarImmunities<Status::Hurt, Status::Knockdown, Status::Knockback, Status::Stun>(statuses, immune);
}
}  // namespace

void FighterRage::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _voiceEventData = Hero().AnimationEngine().FindEvent("voice");
}

// Works on the modifiers' present values, so a second call would double them again. An authored
// 0.2 with `value` 15 becomes 2 * 0.2 + 0.15 = 0.55. A null modifier is skipped.
void FighterRage::SetUpgradeValue(float value) {
    for (const auto* mod : {&atkSpeedBuff, &atkDamageBuff})
        if (const auto& m = mod->value()) m->SetValue(2.f * m->Value() + value / 100.f);
}

void FighterRage::Enter() {
    SharedNamedMove::Enter();
    Actor& hero = Hero();
    PlayStateSound(_screamSound);
    HoldCrowdControlImmunity(true);
    IStatusEngine& statuses = hero.StatusEngine();
    // `_roarHolds` is the key to both the lock and the invincibility: Exit must lift them with the
    // same object, and releases it only after both.
    statuses.SetIsLocked(_roarHolds, true);
    hero.Health().SetInvincible(_roarHolds, true);  // in the arena too
    SetRageImmunities(statuses, true);
}

void FighterRage::Exit() {
    SharedNamedMove::Exit();
    Actor& hero = Hero();
    HoldCrowdControlImmunity(false);
    IStatusEngine& statuses = hero.StatusEngine();
    statuses.SetIsLocked(_roarHolds, false);
    hero.Health().SetInvincible(_roarHolds, false);
    SetRageImmunities(statuses, false);
    _roarHolds.Release();
}

void FighterRage::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (Own(e, _voiceEventData)) PlayStateSound(_voiceSound);
}

void FighterRage::Finish() {
    StartRage();
    ToSheathWeaponState();
}

void FighterRage::StartRage() {
    if (_raging) {  // a cast during a rage refreshes it: one routine, one set of modifiers
        // Only the time is reset, since the running loop reads `buffCooldown` each frame: with 2
        // of 5 seconds left, a new cast gives 5, not 7.
        buffCooldown = buffTime;
        return;
    }
    _rageRoutine = StartCoroutine([this]() -> Host::Task<void> {
        Actor& hero = Hero();
        if (atkSpeedBuff.value()) hero.Stats().AddModifier(RageKeys::AttackSpeed, atkSpeedBuff.value(), this);
        if (atkDamageBuff.value()) hero.Stats().AddModifier(RageKeys::Damage, atkDamageBuff.value(), this);
        hero.Tagger().AddTag(kRageTag);
        _raging = true;
        buffCooldown = buffTime;
        float passed = 0.f;
        while (buffCooldown > 0.f) {
            const float dt = Host::Time::deltaTime();
            buffCooldown = buffCooldown - dt;
            passed += dt;
            if (passed >= healthTick) {
                IHealth& health = hero.Health();
                // The threshold is read only when a tick is due, and before its damage, so health
                // just above it still pays that tick. With the defaults and 1000 maximum health a
                // tick takes about 10.
                if (health.HealthPercentage() <= stopHpLostAtPercent) break;
                DealDamageToPlayer(hpLostPerSecond * health.MaxHealth() * passed);
                passed -= healthTick;
            }
            co_await Host::NextFrame();
        }
        EndRage();
    });
}

// Reached from the loop, on time or threshold, and from OnDestroy. The fields are cleared before
// the hero is looked up, so BuffCooldown reads 0 even if no hero is left.
void FighterRage::EndRage() {
    buffCooldown = 0.f;
    _raging = false;
    Actor* hero = Machine();
    if (!hero) return;
    if (atkSpeedBuff.value()) hero->Stats().RemoveModifier(RageKeys::AttackSpeed, atkSpeedBuff.value());
    if (atkDamageBuff.value()) hero->Stats().RemoveModifier(RageKeys::Damage, atkDamageBuff.value());
    hero->Tagger().RemoveTag(kRageTag);
}

void FighterRage::DealDamageToPlayer(float damage) {
    Actor& hero = Hero();
    hero.Health().Damage(damage, Damage::DamageType::RAW);
    // Sent with the full drain, whatever a shield or invincibility let through.
    const Damage::HitResult result(true, false, true, false, false, false, false, damage, Damage::DamageType::RAW);
    Damage::SendDamageResult(hero, hero, _damageDealer.DamageSource(), result);
}

void FighterRage::OnDestroy() {
    // The routine is killed first so that it cannot resume on a destroyed state; EndRage then does
    // the clean-up its loop will not reach.
    _rageRoutine.Kill();
    if (_raging) EndRage();
    SharedNamedMove::OnDestroy();
}

void FighterRage::DeclareFields(Host::TypeBuilder<FighterRage>& t) {
    DeclareMoveFields(t, {.attack = nullptr, .dealer = "damageOverTime"});
    // The inner lambdas copy the member pointer, so they do not depend on this helper's locals
    // once it has returned.
    auto modifierField = [&t](const char* name, Tallowpine::Stat::OwnModifierPtr FighterRage::*member) {
        t.Field(
            name, [member](FighterRage& s, const nlohmann::json& j) { s.*member = MoveFields::ReadModifier(j); },
            [member](const FighterRage& s) { return MoveFields::WriteModifier((s.*member).value()); });
    };
    t.Field("_voiceSound", &FighterRage::_voiceSound);
    modifierField("atkSpeedBuff", &FighterRage::atkSpeedBuff);
    modifierField("atkDamageBuff", &FighterRage::atkDamageBuff);
    t.Field("hpLostPerSecond", &FighterRage::hpLostPerSecond)
        .Field("stopHpLostAtPercent", &FighterRage::stopHpLostAtPercent)
        .Field("buffTime", &FighterRage::buffTime)
        .Field("healthTick", &FighterRage::healthTick);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::FighterRage, Framework::Character::SharedSkillState, Framework::Character::IFirstSkill,
                   Framework::Character::ISecondSkill, Framework::Character::IThirdSkill);
