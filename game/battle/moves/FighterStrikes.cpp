/*
 * Turns the "attack" events of four strikes into hits. Each class builds its hit query once at
 * set-up, and its OnAttack aims that query from the hero's centre at the enemy layers. The two
 * multi-hit moves count their events to pick the one strike that carries the status effect, and
 * Enter resets the count so that a broken-off cast leaves nothing behind. What Enter raises on the
 * hero, Exit has to take back.
 */
#include "game/battle/moves/FighterStrikes.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

// ---- FighterSlam ----

void FighterSlam::InitializeStateMachine() {
    FighterNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain, true);
}

void FighterSlam::Enter() {
    FighterNamedMove::Enter();
    // Raised for the whole move, not just the blow; Exit lowers it on every way out, so the guard
    // cannot stay on after an interrupted slam.
    _damageReductionMod.Raise(Hero());
    HoldCrowdControlImmunity(true);
    PlayStateSound(_screamSound);
}

void FighterSlam::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    // `_range` serves as the circle's radius here, not as a distance ahead: the circle sits 0
    // ahead of the centre and `kCentreDrop` below it.
    _areaDamage.value()->DealDamage(CentreAhead(0.f, -kCentreDrop), _range, Hero().EnemyLayerMask());
}

void FighterSlam::Exit() {
    FighterNamedMove::Exit();
    _damageReductionMod.Lower(Hero());
    HoldCrowdControlImmunity(false);
}

void FighterSlam::DeclareFields(Host::TypeBuilder<FighterSlam>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &FighterSlam::_chargePointGain).Field("_range", &FighterSlam::_range);
}

// ---- FuryKick ----

void FuryKick::InitializeStateMachine() {
    FighterNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargeGainPercentage, true);
    _voiceEventData = Hero().AnimationEngine().FindEvent("voice");
}

void FuryKick::Enter() {
    FighterNamedMove::Enter();
    _attackEventCount = 0;
}

void FuryKick::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    // Counted before the comparison, so the first kick is number 1. With `_numberOfAttackEvent` at
    // 4, kicks 1 to 3 are plain and the fourth carries the effect; if the animation raises only
    // three events, no kick carries it.
    _attackEventCount = _attackEventCount + 1;
    StrikeCarrying(_statusDamageEffect.get(), _attackEventCount == _numberOfAttackEvent, [this] {
        _areaDamage.value()->DealDamage(CentreAhead(offsetX), radius, Hero().EnemyLayerMask());
    });
}

void FuryKick::OnOtherEvent(const Host::Skeleton::Event& e) {
    // The "voice" event replays the kick's own sound, as this move declares no scream.
    if (Own(e, _voiceEventData)) PlayStateSound(_attackSound);
}

void FuryKick::DeclareFields(Host::TypeBuilder<FuryKick>& t) {
    DeclareMoveFields(t, {.scream = nullptr, .attack = "_sound"});
    t.Field("_chargeGainPercentage", &FuryKick::_chargeGainPercentage)
        .Field("offsetX", &FuryKick::offsetX)
        .Field("radius", &FuryKick::radius)
        .Field("_numberOfAttackEvent", &FuryKick::_numberOfAttackEvent)
        .Field("_statusDamageEffect", &FuryKick::_statusDamageEffect);
}

// ---- FistOfFury ----

void FistOfFury::InitializeStateMachine() {
    FighterNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapArea>(_chargeGainPercentage, true);
}

void FistOfFury::Enter() {
    FighterNamedMove::Enter();
    _attackEventCount = 0;
    _warnedPastList = false;
    PlayStateSound(_screamSound);
}

void FistOfFury::OnAttack(const Host::Skeleton::Event&) {
    // Keeps the index below inside the list. An empty list makes every event end here, and the
    // count stops rising, so the rest of the cast ends here too.
    if (_attackEventCount >= static_cast<int>(attacks.size())) {
        // The animation raises more punches than the list has: those do nothing.
        if (!_warnedPastList)
            Host::Log::Warning(gameObject().name() + ": an \"attack\" event past the " + std::to_string(attacks.size()) +
                               " punches of its list does nothing");
        _warnedPastList = true;
        return;
    }
    const AttackData& punch = attacks[static_cast<std::size_t>(*_attackEventCount)];
    // The entry is taken at the old count, and the new count then tells whether it was the last:
    // with 5 punches the fifth event reads index 4, raises the count to 5 and so carries the
    // effect.
    _attackEventCount = _attackEventCount + 1;
    // `punch` is a reference into `attacks`, so the strike has to run before that list is changed.
    StrikeCarrying(_statusDamageEffect.get(), _attackEventCount == static_cast<int>(attacks.size()), [this, &punch] {
        const Host::Vector3 c = Hero().CenterPosition();
        _areaDamage.value()->DealDamage(c, CentreAhead(punch._range), Hero().EnemyLayerMask());
        PlayStateSound(punch._attackSound);
    });
}

void FistOfFury::DeclareFields(Host::TypeBuilder<FistOfFury>& t) {
    DeclareMoveFields(t, {.scream = "screamSound", .attack = nullptr});
    t.Field(
         "attacks",
         [](FistOfFury& s, const nlohmann::json& j) {
             // Cleared first, so that reading again replaces the list instead of adding to it; a
             // value that is not an array leaves it empty.
             s.attacks.clear();
             if (!j.is_array()) return;
             for (const auto& item : j) {
                 AttackData& punch = s.attacks.emplace_back();
                 // A missing key keeps the default from AttackData, so an empty entry still
                 // punches, with a range of 1.
                 punch._attackSound = item.value("_attackSound", punch._attackSound);
                 punch._range = item.value("_range", punch._range);
             }
         },
         [](const FistOfFury& s) {
             nlohmann::json out = nlohmann::json::array();
             for (const AttackData& punch : s.attacks) out.push_back({{"_attackSound", punch._attackSound}, {"_range", punch._range}});
             return out;
         })
        .Field("_chargeGainPercentage", &FistOfFury::_chargeGainPercentage)
        .Field("_statusDamageEffect", &FistOfFury::_statusDamageEffect);
}

// ---- FighterAirWavePunch ----

void FighterAirWavePunch::InitializeStateMachine() {
    FighterNamedMove::InitializeStateMachine();
    _meleeAttack = MakeQuery<AttackRaycast2D>(_chargePointGain, true);
    _voiceEventData = Hero().AnimationEngine().FindEvent("voice");
}

void FighterAirWavePunch::Enter() {
    FighterNamedMove::Enter();
    PlayStateSound(_screamSound);
}

void FighterAirWavePunch::OnAttack(const Host::Skeleton::Event&) {
    Actor& hero = Hero();
    // The ray's length is the gap between the two ends, not `attackRange.y` itself: with x 0.5 and
    // y 4 it starts 0.5 ahead and runs 3.5, ending 4 ahead. So y has to be greater than x.
    _meleeAttack.value()->DealDamage(CentreAhead(attackRange.x), hero.MovementEngine().FacingDirection(),
                                     attackRange.y - attackRange.x, hero.EnemyLayerMask());
    PlayStateSound(_attackSound);
}

void FighterAirWavePunch::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (Own(e, _voiceEventData)) PlayStateSound(_attackSound);
}

void FighterAirWavePunch::DeclareFields(Host::TypeBuilder<FighterAirWavePunch>& t) {
    DeclareMoveFields(t, {.shake = nullptr});
    t.Field("_chargePointGain", &FighterAirWavePunch::_chargePointGain).Field("attackRange", &FighterAirWavePunch::attackRange);
}

}  // namespace Framework::Character

// One base list for the four registrations below, matching the three skill interfaces each class
// implements; it is undefined again after the last.
#define FIGHTER_STRIKE_BASES                                                                                         \
    Framework::Character::FighterSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::FighterSlam, FIGHTER_STRIKE_BASES);
HOST_REGISTER_TYPE(Framework::Character::FuryKick, FIGHTER_STRIKE_BASES);
HOST_REGISTER_TYPE(Framework::Character::FistOfFury, FIGHTER_STRIKE_BASES);
HOST_REGISTER_TYPE(Framework::Character::FighterAirWavePunch, FIGHTER_STRIKE_BASES);
#undef FIGHTER_STRIKE_BASES
