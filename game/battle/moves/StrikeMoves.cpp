/*
 * Implements four moves whose damage is timed by animation events. Each builds its circle or box
 * queries in InitializeStateMachine and fires them from OnAttack or, for named events, from
 * OnOtherEvent. Counters and flags that belong to one cast are reset in Enter, and what Enter
 * grants the hero is withdrawn in Exit. BlitzAttack and Sunder add a status to targets hit
 * critically, while Provoke works in two phases, dragging enemies in first and striking
 * afterwards. Sunder alone has a second damage dealer to set up and release.
 */
#include "game/battle/moves/StrikeMoves.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "game/battle/status/ForcedMovementStatuses.h"
#include "host/core/Transform.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

// ---- Multistrike ----

void Multistrike::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargeGainPercentage);
}

void Multistrike::Enter() {
    SharedNamedMove::Enter();
    // An interrupted cast may leave the count anywhere, so each cast starts again from zero.
    _attackEventCount = 0;
}

void Multistrike::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    _attackEventCount = _attackEventCount + 1;
    // Only the blow whose number equals `_numberOfAttackEvent` passes true: with 3, the calls get
    // false, false, true, and a fourth event would get false again. The count must therefore rise
    // before this line.
    StrikeCarrying(_statusDamageEffect.get(), _attackEventCount == _numberOfAttackEvent, [this] {
        _areaDamage.value()->DealDamage(CentreAhead(_range * 0.5f), kStrikeRadius, Hero().EnemyLayerMask());
    });
}

void Multistrike::Exit() {
    SharedNamedMove::Exit();
    CancelMoveTween();
}

void Multistrike::DeclareFields(Host::TypeBuilder<Multistrike>& t) {
    // The attack sound is declared under the name `_sound`, so data for this move has to use that
    // key.
    DeclareMoveFields(t, {.scream = nullptr, .attack = "_sound"});
    t.Field("_chargeGainPercentage", &Multistrike::_chargeGainPercentage)
        .Field("_range", &Multistrike::_range)
        .Field("_numberOfAttackEvent", &Multistrike::_numberOfAttackEvent)
        .Field("_statusDamageEffect", &Multistrike::_statusDamageEffect);
}

// ---- BlitzAttack ----

void BlitzAttack::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = std::make_unique<AttackOverlapArea>(&Hero(), &_damageDealer, kMoveTargets);
    _areaDamage.value()->OnSuccess = [this](Actor& target, Host::Vector3 at, bool critical, bool) {
        Actor& hero = Hero();
        ReactToHit(hero, at, _chargePointGain);
        // The knockdown needs both a critical hit and a template; the reaction above happens on
        // each reported hit.
        if (Host::GameObject* knockdown = _knockdown.get(); critical && knockdown)
            target.StatusEngine().AddStatus(&hero, *knockdown, false);
    };
}

void BlitzAttack::Enter() {
    SharedNamedMove::Enter();
    Actor& hero = Hero();
    // Damage reduction, immunity and the event subscription are all undone in Exit, so an addition
    // here needs its counterpart there.
    _damageReductionMod.Raise(hero);
    HoldCrowdControlImmunity(true);
    _attackEventData = hero.AnimationEngine().FindEvent("attack");
    SubscribeAnimationEvents();
}

void BlitzAttack::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    PlayStateSound(_dashSound);
    Actor& hero = Hero();
    const Host::Vector3 c = hero.CenterPosition();
    // The box is centred on the hero sideways and ignores the facing. It starts a quarter of the
    // hero's height below the centre: for a centre of (0, 1), a height of 2 and an area of 4 by 3,
    // bottom is 0.5 and the corners are (-2, 3.5) and (2, 0.5).
    const float bottom = c.y + hero.Height() * -0.25f;
    _areaDamage.value()->DealDamage({c.x - _areaSize.x / 2.f, bottom + _areaSize.y, 0.f}, {c.x + _areaSize.x / 2.f, bottom, 0.f},
                                    hero.EnemyLayerMask());
}

void BlitzAttack::Exit() {
    SharedNamedMove::Exit();
    _damageReductionMod.Lower(Hero());
    HoldCrowdControlImmunity(false);
    UnsubscribeAnimationEvents();
}

void BlitzAttack::DeclareFields(Host::TypeBuilder<BlitzAttack>& t) {
    DeclareMoveFields(t, {.scream = nullptr});
    t.Field("_dashSound", &BlitzAttack::_dashSound)
        .Field("_chargePointGain", &BlitzAttack::_chargePointGain)
        .Field("_areaSize", &BlitzAttack::_areaSize);
    MoveFields::TemplateField(t, "_knockdown", &BlitzAttack::_knockdown);
}

// ---- Sunder ----

void Sunder::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();  // the roar's dealer, which the upgrade scales
    Actor& hero = Hero();
    // The flag keeps a repeated initialization from tying the dealer to the hero's stats twice,
    // and tells OnDestroy whether there is anything to release.
    if (!_earthquakeDealerFollowsHero) {
        _earthquakeDamageDealer.Initialize(hero.Stats());
        _earthquakeDealerFollowsHero = true;
    }
    // The second dealer needs the skill's id set by hand, and this stands outside the guard so
    // that it is refreshed at each initialization.
    _earthquakeDamageDealer.DamageSource().SkillId = SkillId;
    // Both queries get a copy of this callback, so quake and roar hits share the same charge gain
    // and the same critical status. They differ in their dealer, and so in the damage data behind
    // them.
    auto onSuccess = [this](Actor& target, Host::Vector3 at, bool critical, bool) { OnAttackSuccess(target, critical, at); };
    _earthquakeDamage = std::make_unique<AttackOverlapCircle>(&hero, &_earthquakeDamageDealer, kMoveTargets);
    _earthquakeDamage.value()->OnSuccess = onSuccess;
    _roarDamage = std::make_unique<AttackOverlapCircle>(&hero, &_damageDealer, kMoveTargets);
    _roarDamage.value()->OnSuccess = onSuccess;
    _earthquakeEventData = hero.AnimationEngine().FindEvent("attack1");
    _roarEventData = hero.AnimationEngine().FindEvent("attack2");
}

void Sunder::Enter() {
    SharedNamedMove::Enter();
    PlayStateSound(_screamSound);
    _roar = false;
    HoldCrowdControlImmunity(true);
}

void Sunder::OnOtherEvent(const Host::Skeleton::Event& e) {
    const Host::Physics::LayerMask enemies = Hero().EnemyLayerMask();
    if (Own(e, _earthquakeEventData)) {
        PlayStateSound(_earthquakeSound);
        // The quake is centred at the full `_earthquakeRange` ahead, not at half of it as in
        // Multistrike; the roar below is centred on the hero.
        _earthquakeDamage.value()->DealDamage(CentreAhead(_earthquakeRange), _earthquakeRadius, enemies);
    } else if (Own(e, _roarEventData)) {
        // The roar event can come several times in one cast. Each one deals damage, but the flag
        // lets the sound play only on the first, until Enter clears it.
        if (!_roar) {
            PlayStateSound(_roarSound);
            _roar = true;
        }
        _roarDamage.value()->DealDamage(Hero().CenterPosition(), _roarRadius, enemies);
    }
}

void Sunder::OnAttackSuccess(Actor& target, bool critical, Host::Vector3 hitPoint) {
    Actor& hero = Hero();
    ReactToHit(hero, hitPoint, _chargePointGain);
    if (Host::GameObject* hurt = _hurtStatus.get(); critical && hurt) target.StatusEngine().AddStatus(&hero, *hurt, false);
}

void Sunder::Exit() {
    SharedNamedMove::Exit();
    HoldCrowdControlImmunity(false);
    CancelMoveTween();
}

void Sunder::OnDestroy() {
    if (_earthquakeDealerFollowsHero) {
        // The hero may already be gone at this point, in which case there are no stats to release
        // from. The flag is cleared either way, so a release is not tried twice.
        if (Actor* hero = Machine()) _earthquakeDamageDealer.Release(hero->Stats());
        _earthquakeDealerFollowsHero = false;
    }
    SharedNamedMove::OnDestroy();
}

void Sunder::DeclareFields(Host::TypeBuilder<Sunder>& t) {
    // The inherited dealer is declared as `_roarDamageDealer`, and the quake's dealer gets its own
    // field below with a custom reader and writer.
    DeclareMoveFields(t, {.attack = nullptr, .dealer = "_roarDamageDealer"});
    t.Field("_earthquakeSound", &Sunder::_earthquakeSound)
        .Field("_roarSound", &Sunder::_roarSound)
        .Field("_chargePointGain", &Sunder::_chargePointGain)
        .Field("_earthquakeRadius", &Sunder::_earthquakeRadius)
        .Field("_earthquakeRange", &Sunder::_earthquakeRange)
        .Field("_roarRadius", &Sunder::_roarRadius)
        .Field(
            "_earthquakeDamageDealer",
            [](Sunder& s, const nlohmann::json& j) { Damage::ReadDealerData(s._earthquakeDamageDealer, j); },
            [](const Sunder& s) { return Damage::DealerData(s._earthquakeDamageDealer); });
    MoveFields::TemplateField(t, "_hurtStatus", &Sunder::_hurtStatus);
}

// ---- Provoke ----

void Provoke::InitializeStateMachine() {
    SharedNamedMove::InitializeStateMachine();
    _areaDamage = MakeQuery<AttackOverlapCircle>(_chargePointGain);
    _hutEventData = Hero().AnimationEngine().FindEvent("hut");
}

void Provoke::Enter() {
    SharedNamedMove::Enter();
    PlayStateSound(_screamSound);
}

void Provoke::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (!Own(e, _hutEventData)) return;
    Host::GameObject* pull = _pullStatus.get();
    Actor& hero = Hero();
    // Without a pull template or a team model nobody is dragged; the later blast does not depend
    // on either.
    if (!pull || !hero.TeamModel()) return;
    const Host::Vector3 at = hero.CachedTransform().position();
    for (const ActorHandle& handle : hero.TeamModel()->Enemies()) {
        Actor* enemy = handle.get();
        // Enemies tagged "Boss" are spared the drag only; the blast in OnAttack makes no such
        // check of its own.
        if (!enemy || enemy->Tags().HasTag("Boss")) continue;
        const Host::Vector3 d = enemy->CachedTransform().position() - at;
        // Comparing squares avoids a square root, and the edge counts as inside: an offset of (3,
        // 4, 0) gives 25, which a range of 5 just includes.
        if (d.x * d.x + d.y * d.y + d.z * d.z <= _range * _range) enemy->StatusEngine().AddStatus(&hero, *pull, false);
    }
}

void Provoke::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_screamExplodeSound);
    PlayStateSound(_explodeSound);
    Actor& hero = Hero();
    // Every drag of this hero ends, also on enemies the blast does not reach.
    if (hero.TeamModel())
        for (const ActorHandle& handle : hero.TeamModel()->Enemies())
            if (Actor* enemy = handle.get()) enemy->StatusEngine().ClearStatuses<Status::DragToSource>(&hero, false);
    // The blast finds its targets by layer and `_radius`, independently of who was dragged, so an
    // enemy that was never pulled can be hit too.
    _areaDamage.value()->DealDamage(hero.CenterPosition(), _radius, hero.EnemyLayerMask());
}

void Provoke::DeclareFields(Host::TypeBuilder<Provoke>& t) {
    DeclareMoveFields(t, {.scream = "_screamPullSound", .attack = nullptr});
    t.Field("_screamExplodeSound", &Provoke::_screamExplodeSound)
        .Field("_explodeSound", &Provoke::_explodeSound)
        .Field("_chargePointGain", &Provoke::_chargePointGain)
        .Field("_radius", &Provoke::_radius)
        .Field("_range", &Provoke::_range);
    MoveFields::TemplateField(t, "_pullStatus", &Provoke::_pullStatus);
}

}  // namespace Framework::Character

// The four moves register with the same bases, which lets each of them fill the first, second or
// third skill slot.
#define STRIKE_MOVE_BASES                                                                                          \
    Framework::Character::SharedSkillState, Framework::Character::IFirstSkill, Framework::Character::ISecondSkill, \
        Framework::Character::IThirdSkill
HOST_REGISTER_TYPE(Framework::Character::Multistrike, STRIKE_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::BlitzAttack, STRIKE_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::Sunder, STRIKE_MOVE_BASES);
HOST_REGISTER_TYPE(Framework::Character::Provoke, STRIKE_MOVE_BASES);
#undef STRIKE_MOVE_BASES
