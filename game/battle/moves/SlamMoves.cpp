/*
 * Implements four moves that share one pattern: InitializeStateMachine builds a damage query,
 * Enter starts the cast, and animation events fire the query around or ahead of the hero. What
 * Enter changes on the hero, such as damage reduction, crowd control immunity or critical chance,
 * Exit takes back, so the two have to be kept in step. The queries live as long as the move and
 * are reused by each cast. RollingSmash differs in fitting its own success callback, because it
 * needs to know which hits were critical.
 */
#include "game/battle/moves/SlamMoves.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "game/core/stats/StatKey.h"
#include "host/audio/Audio.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

namespace SlamMoveKeys = Attributes::StatKeys;


// ---- GroundSlam ----

void GroundSlam::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain);
    if (Host::GameObject* buff = _buffStatus.get()) Tallowpine::Pooling::PoolFactory::WarmPool(*buff, 1);
}

void GroundSlam::ApplySelfStatuses() {
    Actor& hero = Hero();
    if (Host::GameObject* buff = _buffStatus.get()) hero.StatusEngine().AddStatus(&hero, *buff, false);
}

void GroundSlam::Enter() {
    SharedNamedMove::Enter();
    Actor& hero = Hero();
    // Raised here and lowered in Exit, as is the immunity below; a change to one side needs its
    // match on the other, or the effect would outlast the cast.
    _damageReductionMod.Raise(hero);
    HoldCrowdControlImmunity(true);
    PlayStateSound(_screamSound);
}

void GroundSlam::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    _areaDamage.value()->DealDamage(CentreAhead(0.f, -kCentreDrop), _range, hero.EnemyLayerMask());
}

void GroundSlam::Exit() {
    SharedNamedMove::Exit();
    Actor& hero = Hero();
    _damageReductionMod.Lower(hero);
    HoldCrowdControlImmunity(false);
}

void GroundSlam::DeclareFields(Host::TypeBuilder<GroundSlam>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &GroundSlam::_chargePointGain)
        .Field("_range", &GroundSlam::_range);
    MoveFields::TemplateField(t, "_buffStatus", &GroundSlam::_buffStatus);
}

// ---- LeapSlam ----

void LeapSlam::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackCircleCast2D>(_chargePointGain);
    // One modifier object is made here and reused by each cast. Exit removes it by this same
    // pointer, so Enter must not add a fresh one.
    _critMod = std::make_shared<Tallowpine::Stat::StatModifier>(1.f, Tallowpine::Stat::StatModType::Flat, this);
}

void LeapSlam::Enter() {
    SharedNamedMove::Enter();
    Hero().Stats().AddModifier(SlamMoveKeys::CritChance, _critMod.value(), this);
    PlayStateSound(_screamSound);
}

void LeapSlam::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    // With the default `_range` of 2, the start point is asked for 1 unit ahead while the cast
    // itself gets the full 2.
    _areaDamage.value()->DealDamage(CentreAhead(_range * 0.5f), hero.MovementEngine().FacingDirection(), _radius, _range,
                                    hero.EnemyLayerMask());
}

void LeapSlam::Exit() {
    SharedNamedMove::Exit();
    Hero().Stats().RemoveModifier(SlamMoveKeys::CritChance, _critMod.value());
    CancelMoveTween();
}

void LeapSlam::DeclareFields(Host::TypeBuilder<LeapSlam>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &LeapSlam::_chargePointGain)
        .Field("_radius", &LeapSlam::_radius)
        .Field("_range", &LeapSlam::_range);
}

// ---- SkySlash ----

void SkySlash::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapArea>(_chargePointGain);
}

void SkySlash::Enter() {
    SharedNamedMove::Enter();
    PlayStateSound(_screamSound);
}

void SkySlash::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    const float facing = hero.MovementEngine().DirectionSign();
    const Host::Vector3 c = hero.CenterPosition();
    // The two corners mirror with the facing. For a centre of (5, 1) and an area of 10 by 3, a
    // sign of 1 gives (4.5, 4) and (15, 1), while -1 gives (5.5, 4) and (-5, 1). The first corner
    // is therefore the left one only when the hero faces right.
    _areaDamage.value()->DealDamage({c.x - kRearReach * facing, c.y + _areaSize.y, 0.f},
                                    {c.x + facing * _areaSize.x, c.y, 0.f}, hero.EnemyLayerMask());
}

void SkySlash::DeclareFields(Host::TypeBuilder<SkySlash>& t) {
    DeclareMoveFields(t, {.shake = nullptr});  // it shakes with the camera's first preset
    t.Field("_chargePointGain", &SkySlash::_chargePointGain).Field("_areaSize", &SkySlash::_areaSize);
}

// ---- RollingSmash ----

void RollingSmash::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    // The landing blow is looked up once here and compared in OnOtherEvent, apart from the rolling
    // hits that arrive through OnAttack.
    _landingAttackEventData = Hero().AnimationEngine().FindEvent("attack2");
    _areaDamage = std::make_unique<AttackOverlapCircle>(&Hero(), &_damageDealer, kMoveTargets);
    // The callback captures `this`, which holds because the move owns the query. It passes on the
    // critical flag and the hit point, and drops the target.
    _areaDamage.value()->OnSuccess = [this](Actor&, Host::Vector3 at, bool critical, bool) { OnAttackSuccess(critical, at); };
}

void RollingSmash::Enter() {
    SharedNamedMove::Enter();
    // Reset on entry, so the heal cap applies to each cast and not to the move's whole life.
    _healingCount = 0;
    PlayStateSound(_screamSound);
    // The attack sound is the rolling one here: it starts with the cast instead of with a hit, and
    // the landing blow stops it.
    PlayStateSound(_attackSound);
    HoldCrowdControlImmunity(true);
}

void RollingSmash::OnAttack(const Host::Skeleton::Event&) {
    Actor& hero = Hero();
    _areaDamage.value()->DealDamage(hero.CenterPosition(), _radius, hero.EnemyLayerMask());
}

void RollingSmash::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (!Own(e, _landingAttackEventData)) return;
    // Every rolling sound goes quiet, also one left playing by an earlier cast.
    if (!_attackSound.empty()) Host::Audio::Current().StopGroup(_attackSound);
    PlayStateSound(_screamLandingSound);
    PlayStateSound(_landingSound);
    Actor& hero = Hero();
    // The landing uses the same query as the rolling hits, so its criticals draw on the same heal
    // allowance.
    _areaDamage.value()->DealDamage(hero.CenterPosition(), _radius, hero.EnemyLayerMask());
}

// Each reported hit gets the usual reaction, but only a critical one can heal, and only while the
// cast has heals left. `_healingPercentagePerCrit` is a fraction of maximum health: 0.02 on 1000
// health asks for 20 per critical, or 100 over the five of one cast.
void RollingSmash::OnAttackSuccess(bool critical, Host::Vector3 hitPoint) {
    Actor& hero = Hero();
    ReactToHit(hero, hitPoint, _chargeGainPercentage);
    if (!critical || _healingCount >= kMaxHealsPerCast) return;
    _healingCount = _healingCount + 1;
    IHealth& health = hero.Health();
    health.SetCurrentHealth(health.CurrentHealth() + _healingPercentagePerCrit * health.MaxHealth());
}

void RollingSmash::Exit() {
    SharedNamedMove::Exit();
    HoldCrowdControlImmunity(false);
    CancelMoveTween();
}

void RollingSmash::DeclareFields(Host::TypeBuilder<RollingSmash>& t) {
    DeclareMoveFields(t);
    t.Field("_screamLandingSound", &RollingSmash::_screamLandingSound)
        .Field("_landingSound", &RollingSmash::_landingSound)
        .Field("_chargeGainPercentage", &RollingSmash::_chargeGainPercentage)
        .Field("_radius", &RollingSmash::_radius)
        .Field("_healingPercentagePerCrit", &RollingSmash::_healingPercentagePerCrit);
}

}  // namespace Framework::Character

// One shared list keeps the four registrations alike, so a skill slot added here reaches all of
// these moves.
#define SLAM_MOVE_BASES                                                                                      \
    Framework::Character::SharedSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::GroundSlam, SLAM_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::LeapSlam, SLAM_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::SkySlash, SLAM_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::RollingSmash, SLAM_MOVE_BASES);
#undef SLAM_MOVE_BASES
