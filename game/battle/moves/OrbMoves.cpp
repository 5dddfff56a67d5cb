/*
 * Runs four hero moves on top of the NamedMove frame, which feeds them their animation events and
 * ends them. Two strike directly through an area query built at set-up around the move's own
 * dealer. Two hand work to pooled objects: an attacker that is spawned, given its damage and made
 * to cast its skill 0, or a field that is given its owner before it starts. What Enter raises on
 * the hero, Exit takes back, so the two must stay paired.
 */
#include "game/battle/moves/OrbMoves.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/moves/LightningSteps.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "game/battle/moves/OrbSkills.h"
#include "game/battle/moves/SummonedAttackers.h"
#include "game/battle/status/StatStatuses.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Transform.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;

// ---- LazeBeam ----

void LazeBeam::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    // OnAttack uses this query without a null test, so it has to exist before the first attack
    // event.
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain);
    _summonEventData = Hero().AnimationEngine().FindEvent("Summon_Turret");
    // One instance of each template is pooled ahead, so the first cast need not create it; an
    // empty handle is skipped.
    for (const auto* t : {&_explosion, &_tower})
        if (Host::GameObject* go = t->get()) PoolFactory::WarmPool(*go, 1);
}

void LazeBeam::Enter() {
    SharedNamedMove::Enter();
    PlayStateSound(_screamSound);
    _damageReductionMod.Raise(Hero());
    // The immunity is counted, so this entry stays on the hero until the matching call in Exit
    // removes it.
    HoldCrowdControlImmunity(true);
}

void LazeBeam::Exit() {
    SharedNamedMove::Exit();
    _damageReductionMod.Lower(Hero());
    HoldCrowdControlImmunity(false);
}

void LazeBeam::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    // With the hero at x 5 and a direction sign of -1, the explosion appears at x 4.2. Its y is 0
    // whatever the hero's height.
    const float ahead = hero.CachedTransform().position().x + hero.MovementEngine().DirectionSign() * kExplosionAhead;
    if (Host::GameObject* explosion = _explosion.get())
        PoolFactory::Spawn(*explosion, {ahead, 0.f, 0.f}, Host::Rotation::identity());
    // The damage circle lies around the hero's centre, not around the explosion, so with a radius
    // of 3 it also reaches behind the hero.
    _areaDamage.value()->DealDamage(hero.CenterPosition(), kBlastRadius, hero.EnemyLayerMask());
}

void LazeBeam::OnOtherEvent(const Host::Skeleton::Event& e) {
    Host::GameObject* towerTemplate = _tower.get();
    // Other events of the skeleton arrive here as well; Own lets through only the summon event
    // raised while this move's animation plays.
    if (!Own(e, _summonEventData) || !towerTemplate) return;
    Actor& hero = Hero();
    const float ahead = hero.CachedTransform().position().x + hero.MovementEngine().DirectionSign() * kTowerAhead;
    // The tower strikes with the move's damage as it stands, the upgrade included.
    const float damage = _damageDealer.DamageSource().Value();
    // The tower does not wait for its own logic to pick a skill: skill 0 is forced as soon as it
    // is spawned. If no tower comes back, nothing is cast.
    if (Actor* tower = SpawnAttacker(*towerTemplate, {ahead, 0.f, 0.f}, damage, hero.TeamModel(), true))
        tower->SkillEngine().ForceCastSkillById(0);
}

void LazeBeam::DeclareFields(Host::TypeBuilder<LazeBeam>& t) {
    MoveFields::TemplateField(t, "_tower", &LazeBeam::_tower);
    MoveFields::TemplateField(t, "_explosion", &LazeBeam::_explosion);
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &LazeBeam::_chargePointGain);
}

// ---- Blizzard ----

void Blizzard::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    if (Host::GameObject* trident = _trident.get()) PoolFactory::WarmPool(*trident, 1);
}

// The whole attack happens on entry, as the move and attack hooks are empty. The trident is
// spawned at the hero's position, turned the hero's way, given the move's damage and then made to
// cast.
void Blizzard::Enter() {
    SharedNamedMove::Enter();
    Host::GameObject* tridentTemplate = _trident.get();
    if (!tridentTemplate) return;
    Actor& hero = Hero();
    // This reads the hero's Damage stat, not the move's dealer, so the move's upgrade is not in
    // it; without the stat it is 0.
    const float damage = hero.Stats().GetValue(Attributes::StatKeys::Damage, 0.f);
    Actor* trident = SpawnAttacker(*tridentTemplate, hero.CachedTransform().position(), damage, hero.TeamModel(), false);
    if (!trident) return;
    trident->MovementEngine().SyncGraphicRotation(hero.MovementEngine().CurrentDirection());
    Skills::ISkillEngine& skills = trident->SkillEngine();
    // Its own stat keeps the hero's plain damage; its strike carries the move's, upgraded.
    if (auto* skill = dynamic_cast<Skills::OrbTridentSkill*>(skills.GetSkillById(0))) skill->DamageDealer().CopyData(_damageDealer);
    // The cast comes after CopyData so that the strike finds the move's damage already in the
    // trident's dealer.
    skills.ForceCastSkillById(0);
}

void Blizzard::DeclareFields(Host::TypeBuilder<Blizzard>& t) {
    MoveFields::TemplateField(t, "_trident", &Blizzard::_trident);
    // Only the named entries change and the rest keep their defaults: the template's "_sound"
    // fills _screamSound, and no attack sound is declared.
    DeclareMoveFields(t, {.scream = "_sound", .attack = nullptr});
    t.Field("_chargeGainPercentage", &Blizzard::_chargeGainPercentage);
}

// ---- GravityAncession ----

void GravityAncession::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    if (Host::GameObject* field = _bullet.get()) PoolFactory::WarmPool(*field, 1);
}

// Replaces the base behaviour, so the upgrade adds nothing to the move's dealer. A value of 30
// sets the status modifier to -0.3; without a status template or a modifier in it, the call does
// nothing.
void GravityAncession::SetUpgradeValue(float value) {
    Host::GameObject* status = _vulnerableStatus.get();
    auto* stat = status ? status->GetComponent<Status::StatStatus>() : nullptr;
    if (const auto& modifier = stat ? stat->ModifierData().Modifier() : nullptr) modifier->SetValue(-value / 100.f);
}

void GravityAncession::Enter() {
    SharedNamedMove::Enter();
    HoldCrowdControlImmunity(true);
}

void GravityAncession::Exit() {
    SharedNamedMove::Exit();
    HoldCrowdControlImmunity(false);
}

void GravityAncession::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    // The charge is gained before the template is checked, so the hero gets it even when no field
    // can be thrown.
    GainHeroCharge(hero, _chargeGainPercentage);  // once a moment, whatever the field catches
    Host::GameObject* fieldTemplate = _bullet.get();
    if (!fieldTemplate) return;
    Host::Vector3 at = hero.CenterPosition();
    // With the default range of 3, a hero centred at x 5 with a direction sign of -1 throws the
    // field to x 2.
    at.x += hero.MovementEngine().DirectionSign() * _range;
    Host::GameObject* field = PoolFactory::Spawn(*fieldTemplate, at, Host::Rotation::identity()).get();
    auto* bullet = field ? field->GetComponent<Tallowpine::Bullet2D::Bullet2D>() : nullptr;
    if (!bullet) return;
    // Owner and enemy layer are set before StartBullet, so the bullet never starts without knowing
    // whose it is and whom it may hit.
    bullet->SetOwner(&hero);
    bullet->SetEnemyLayer(hero.EnemyLayerMask());
    bullet->StartBullet();
    // The field's step works for the hero that threw it.
    for (auto* step : field->GetComponentsInChildren<Skills::GravityAncessionTask>()) step->SetCaster(&hero);
    // The steps have their caster by now, so a task started here can use it. A runner already at
    // work is left alone rather than started twice.
    if (auto* runner = field->GetComponent<Tallowpine::TaskManagement::TaskRunner>(); runner && !runner->IsRunning())
        runner->RunTask();
}

void GravityAncession::DeclareFields(Host::TypeBuilder<GravityAncession>& t) {
    MoveFields::TemplateField(t, "_bullet", &GravityAncession::_bullet);
    // The move declares no dealer, as its template gives it no damage of its own; "_sound" fills
    // _attackSound.
    DeclareMoveFields(t, {.scream = nullptr, .attack = "_sound", .dealer = nullptr});
    t.Field("_chargeGainPercentage", &GravityAncession::_chargeGainPercentage).Field("_range", &GravityAncession::_range);
    MoveFields::TemplateField(t, "_vulnerableStatus", &GravityAncession::_vulnerableStatus);
}

// ---- DemonHand ----

void DemonHand::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackCircleCast2D>(_chargeGainPercentage);
}

void DemonHand::Exit() {
    SharedNamedMove::Exit();
    // Leaving the move early would otherwise let the forward motion kept by OnMove carry the hero
    // on into the next state.
    CancelMoveTween();
}

void DemonHand::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    // The query gets a point half the range ahead of the hero's centre: 2 units with the default
    // range of 4. The full range is passed separately.
    _areaDamage.value()->DealDamage(CentreAhead(_range * 0.5f), hero.MovementEngine().FacingDirection(), kSweepRadius, _range,
                                    hero.EnemyLayerMask());
}

void DemonHand::DeclareFields(Host::TypeBuilder<DemonHand>& t) {
    DeclareMoveFields(t, {.scream = nullptr, .attack = "_sound"});
    t.Field("_chargeGainPercentage", &DemonHand::_chargeGainPercentage).Field("_range", &DemonHand::_range);
}

}  // namespace Framework::Character

#define ORB_MOVE_BASES                                                                                             \
    Framework::Character::SharedSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
// The macro repeats the bases the four classes declare, so a change to those in the header has to
// be made there too.
HOST_REGISTER_TYPE(Framework::Character::LazeBeam, ORB_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::Blizzard, ORB_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::GravityAncession, ORB_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::DemonHand, ORB_MOVE_BASES);
#undef ORB_MOVE_BASES
