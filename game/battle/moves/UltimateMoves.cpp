/*
 * Runs ultimates as animation-driven states: set-up builds the hit queries, looks up bones and
 * event data and warms the pools, Enter takes the guards and empties the charge meter, and
 * skeleton events then deliver blows, shots or summons. In the ChargeSpendingUltimate branch the
 * emptied share becomes a modifier on the hero's Damage stat until Exit; PhoenixDive and
 * FighterEarthQuake discard it. Guards, immunity and the modifier act on the hero, not on the
 * move, so whatever Enter takes has to be given back in Exit.
 */
#include "game/battle/moves/UltimateMoves.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/effects/DamageEffects.h"
#include "game/battle/moves/NamedMoveFields.h"
#include "game/battle/moves/OrbSkills.h"
#include "game/battle/moves/SummonedAttackers.h"
#include "game/battle/weapons/ChargeMeterController.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Transform.h"
#include "host/skeleton/Skeleton.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

using Tallowpine::Pooling::PoolFactory;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// Reads the share before emptying the meter, because afterwards there is nothing left to measure.
// A hero that is not IChargeGainable, or that has no meter, yields 0, and the ultimate still runs,
// just without a bonus.
template <class Base>
float UltimateMove<Base>::SpendCharge() {
    auto* gainable = dynamic_cast<IChargeGainable*>(&this->Hero());
    const auto& meter = gainable ? gainable->ChargeController() : nullptr;
    if (!meter) return 0.f;
    const float share = meter->ChargePercentage();
    meter->ConsumeAllCharge();
    return share;
}

// The casts turn pointers to UltimateMove's members into pointers to members of T, the type the
// builder describes. The body lives in this .cpp and the explicit instantiations below do not
// cover member templates, so an ultimate whose DeclareFields sits in another .cpp could not link
// against it.
template <class Base>
template <class T>
void UltimateMove<Base>::DeclareBackdropFields(Host::TypeBuilder<T>& t) {
    MoveFields::TemplateField(t, "_foreGround", static_cast<Host::Handle<Host::GameObject> T::*>(&UltimateMove::_backdropTemplate));
    t.Field("_zoomInDuration", static_cast<float T::*>(&UltimateMove::_zoomInDuration));
}

// ---- the three that spend the meter on damage ----

void ChargeSpendingUltimate::InitializeStateMachine() {
    UltimateMove::InitializeStateMachine();
    Actor& hero = Hero();
    // Added once and then only revalued: a second set-up finds the modifier and does not stack
    // another on the stat. The hero is remembered here so that OnDestroy can remove the modifier
    // from the same actor.
    if (!_chargeBuffDamageMod.value()) {
        _chargeBuffDamageMod = std::make_shared<StatModifier>(0.f, StatModType::PercentAdd, this);
        hero.Stats().AddModifier(Attributes::StatKeys::Damage, _chargeBuffDamageMod.value(), this);
        _bonusHero = Host::Handle<Actor>(hero);
    }
}

void ChargeSpendingUltimate::Enter() {
    UltimateMove::Enter();
    PlayStateSound(_screamSound);
    Actor& hero = Hero();
    if (Guarded()) _damageReductionMod.Raise(hero);
    HoldCrowdControlImmunity(true);
    _zoom = false;
    HoldGuards(true);
    ShowBackdrop();
    // A meter 60% full returns 0.6, which becomes the modifier's value, so damage read from the
    // hero's stat during the cast includes it. The value is written on each entry, so a cast with
    // an empty meter gets 0.
    const float share = SpendCharge();
    if (const auto& bonus = _chargeBuffDamageMod.value()) bonus->SetValue(share);
}

void ChargeSpendingUltimate::Exit() {
    UltimateMove::Exit();
    Actor& hero = Hero();
    // Lowered without asking Guarded(), so Lower also runs for a move that never raised the guard,
    // as with AbyssalCry.
    _damageReductionMod.Lower(hero);
    HoldCrowdControlImmunity(false);
    // The modifier stays on the hero between casts; without this reset the bonus would carry over
    // into the hero's other attacks.
    if (const auto& bonus = _chargeBuffDamageMod.value()) bonus->SetValue(0.f);
    ReleaseGuards();
    HideBackdrop();
}

float ChargeSpendingUltimate::ChargeBonus() const {
    const auto& bonus = _chargeBuffDamageMod.value();
    return bonus ? bonus->Value() : 0.f;
}

// `_zoom` marks that the cast's first attack has passed. Enter clears it, so with three "attack"
// events the sound plays on the first and the other two return early.
void ChargeSpendingUltimate::FirstAttack(const std::string& sound) {
    if (_zoom) return;
    PlayStateSound(sound);
    _zoom = true;
}

void ChargeSpendingUltimate::OnDestroy() {
    // The modifier names this move as its source, so it must leave the hero's stats before the
    // move is gone. An empty handle, from a set-up that never ran, skips the removal.
    if (Actor* hero = _bonusHero.value().get())
        hero->Stats().RemoveModifier(Attributes::StatKeys::Damage, _chargeBuffDamageMod.value());
    _bonusHero = {};
    UltimateMove::OnDestroy();
}

// ---- Bladefall ----

void Bladefall::InitializeStateMachine() {
    ChargeSpendingUltimate::InitializeStateMachine();
    Actor* hero = &Hero();
    _areaDamage = std::make_unique<AttackOverlapArea>(hero, &_damageDealer, kMoveTargets);
    _areaDamage.value()->OnSuccess = [hero](Actor&, Host::Vector3 at, bool, bool) { SpawnHeroHitEffect(*hero, at); };
    if (Host::GameObject* effect = _effect.get()) PoolFactory::WarmPool(*effect, 1);
}

void Bladefall::Enter() {
    ChargeSpendingUltimate::Enter();
    if (Host::GameObject* effect = _effect.get())
        PoolFactory::Spawn(*effect, Hero().CachedTransform().position(), Host::Rotation::identity());
}

void Bladefall::OnAttack(const Host::Skeleton::Event&) {
    FirstAttack(_attackSound);
    Actor& hero = Hero();
    const Host::Vector3 p = hero.CachedTransform().position();  // the feet, not the centre
    // Opposite corners, top left then bottom right. With the feet at (10, 0) and an area of 4 by 3
    // they are (8, 3) and (12, 0).
    _areaDamage.value()->DealDamage({p.x - _areaSize.x / 2.f, p.y + _areaSize.y, 0.f}, {p.x + _areaSize.x / 2.f, p.y, 0.f},
                                    hero.EnemyLayerMask());
}

void Bladefall::DeclareFields(Host::TypeBuilder<Bladefall>& t) {
    DeclareMoveFields(t);
    t.Field("_areaSize", &Bladefall::_areaSize);
    DeclareBackdropFields(t);
    MoveFields::TemplateField(t, "_effect", &Bladefall::_effect);
}

// ---- AbyssalCry ----

void AbyssalCry::InitializeStateMachine() {
    ChargeSpendingUltimate::InitializeStateMachine();
    Actor* hero = &Hero();
    _areaDamage = std::make_unique<AttackOverlapCircle>(hero, &_damageDealer, kMoveTargets);
    _areaDamage.value()->OnSuccess = [hero](Actor& target, Host::Vector3, bool, bool) {
        SpawnHeroHitEffect(*hero, target.CenterPosition());
    };
    _soundEventData = hero->AnimationEngine().FindEvent("sound");
}

// Unlike the ultimates that go through FirstAttack, the roar sounds again on each "attack". The
// circle is measured from the hero's centre, not from the feet.
void AbyssalCry::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_roarSound);
    Actor& hero = Hero();
    _areaDamage.value()->DealDamage(hero.CenterPosition(), _radius, hero.EnemyLayerMask());
    _zoom = true;
}

void AbyssalCry::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (Own(e, _soundEventData)) PlayStateSound(_hammerSound);
}

void AbyssalCry::DeclareFields(Host::TypeBuilder<AbyssalCry>& t) {
    DeclareMoveFields(t, {.attack = nullptr});
    t.Field("_hammerSound", &AbyssalCry::_hammerSound)
        .Field("_roarSound", &AbyssalCry::_roarSound)
        .Field("_radius", &AbyssalCry::_radius);
    DeclareBackdropFields(t);
}

// ---- FallingForEvil ----

void FallingForEvil::InitializeStateMachine() {
    ChargeSpendingUltimate::InitializeStateMachine();
    if (Host::GameObject* creature = _summonPrefab.get()) PoolFactory::WarmPool(*creature, 1);
}

// Only the sound is limited to once a cast; each further "attack" event summons another creature.
void FallingForEvil::OnAttack(const Host::Skeleton::Event&) {
    FirstAttack(_attackSound);
    Summon();
}

void FallingForEvil::Summon() {
    Host::GameObject* creatureTemplate = _summonPrefab.get();
    Actor& hero = Hero();
    Host::Skeleton::Bone* bone = hero.AnimationEngine().FindBone(kSummonBone);
    if (!creatureTemplate || !bone) return;  // the template must give the hero's skeleton the bone
    // Read while the charge bonus is still on the stat, so the creature's own Damage includes it.
    const float damage = hero.Stats().GetValue(Attributes::StatKeys::Damage, 0.f);
    Actor* creature = SpawnAttacker(*creatureTemplate, BoneWorldPosition(hero, *bone), damage, hero.TeamModel(), true);
    if (!creature) return;
    Skills::ISkillEngine& skills = creature->SkillEngine();
    // The move's damage as it stands (charge bonus and upgrade included) becomes the creature's.
    if (auto* skill = dynamic_cast<Skills::OrbSummonSkill*>(skills.GetSkillById(0)))
        skill->DamageDealer().CopyData(_damageDealer);
    // The cast comes last, since the dealer data has to be copied before the creature strikes. If
    // skill 0 is not an OrbSummonSkill the copy is skipped and the cast is still forced.
    skills.ForceCastSkillById(0);
}

void FallingForEvil::DeclareFields(Host::TypeBuilder<FallingForEvil>& t) {
    MoveFields::TemplateField(t, "_summonPrefab", &FallingForEvil::_summonPrefab);
    DeclareMoveFields(t);
    DeclareBackdropFields(t);
}

// ---- PhoenixDive ----

void PhoenixDive::InitializeStateMachine() {
    UltimateMove::InitializeStateMachine();
    Actor& hero = Hero();
    if (Host::Transform* muzzle = _firePoint.get()) MountMuzzle(hero, *muzzle);
    // With no bone name, or a name the skeleton lacks, Execute leaves the muzzle where it was
    // mounted.
    _firePointBone = _boneName.empty() ? nullptr : hero.AnimationEngine().FindBone(_boneName);
    if (Host::GameObject* shot = _bulletTemplate.get()) PoolFactory::WarmPool(*shot, 6);
    if (Host::GameObject* effect = _effect.get()) PoolFactory::WarmPool(*effect, 1);
}

void PhoenixDive::Enter() {
    UltimateMove::Enter();
    PlayStateSound(_screamSound);
    // The returned share is dropped on purpose: this move has no damage bonus to feed.
    SpendCharge();
    HoldGuards(false);  // statuses only: in the arena the hero can still be hit
    _damageReductionMod.Raise(Hero());
    HoldCrowdControlImmunity(true);
    ShowBackdrop();
}

// Moves the muzzle to the animated bone on each update, after the base's own step, so a shot
// leaves from where the bone was last placed.
void PhoenixDive::Execute() {
    UltimateMove::Execute();
    Host::Transform* muzzle = _firePoint.get();
    if (muzzle && _firePointBone) muzzle->SetPosition(BoneWorldPosition(Hero(), *_firePointBone));
}

void PhoenixDive::Exit() {
    UltimateMove::Exit();
    ReleaseGuards();
    _damageReductionMod.Lower(Hero());
    HoldCrowdControlImmunity(false);
    CancelMoveTween();
    HideBackdrop();
}

void PhoenixDive::OnAttack(const Host::Skeleton::Event&) {
    PlayStateSound(_attackSound);
    Actor& hero = Hero();
    if (Host::GameObject* effect = _effect.get())
        PoolFactory::Spawn(*effect, hero.CachedTransform().position(), hero.GraphicTransform().rotation());
    Host::GameObject* shotTemplate = _bulletTemplate.get();
    Host::Transform* muzzle = _firePoint.get();
    // Without a shot template or a muzzle, the sound and the burst above still happen and only the
    // shot is left out.
    if (!shotTemplate || !muzzle) return;
    // A shot can still be in flight when the move is destroyed, so the callback holds a handle and
    // ignores the hit once the move is gone.
    const Host::Handle<PhoenixDive> self(*this);
    auto* shot = FireShot(*shotTemplate, *muzzle, hero, [self](Tallowpine::Bullet2D::Bullet2D&, Actor& target) {
        if (PhoenixDive* move = self.get()) move->OnShotHit(target);
    });
    if (shot) shot->StartBullet();
}

// Runs when a shot lands, which may be after Exit. The status is added before the damage is dealt,
// so the target already carries it when the blow lands.
void PhoenixDive::OnShotHit(Actor& target) {
    Actor& hero = Hero();
    GainHeroCharge(hero, _chargePointGain);  // the meter emptied on entry refills from the dive's own hits
    if (Host::GameObject* hurt = _hurtStatus.get()) target.StatusEngine().AddStatus(&hero, *hurt, false);
    _damageDealer.DealDamage(hero, target);
    SpawnHeroHitEffect(hero, target.CenterPosition());
}

void PhoenixDive::DeclareFields(Host::TypeBuilder<PhoenixDive>& t) {
    DeclareMoveFields(t);
    t.Field("_chargePointGain", &PhoenixDive::_chargePointGain)
        .Field("_firePoint", &PhoenixDive::_firePoint)
        .Field("_boneName", &PhoenixDive::_boneName);
    MoveFields::TemplateField(t, "_bulletTemplate", &PhoenixDive::_bulletTemplate);
    MoveFields::TemplateField(t, "_hurtStatus", &PhoenixDive::_hurtStatus);
    MoveFields::TemplateField(t, "_effect", &PhoenixDive::_effect);
    DeclareBackdropFields(t);
}

// ---- FighterEarthQuake ----

void FighterEarthQuake::InitializeStateMachine() {
    UltimateMove::InitializeStateMachine();
    Actor& hero = Hero();
    _areaDamage = MakeQuery<AttackOverlapArea>(0.f);
    _areaDamage.value()->OnSuccess = [hero = &hero](Actor&, Host::Vector3 at, bool, bool) { SpawnHeroHitEffect(*hero, at); };
    _soundEventData = hero.AnimationEngine().FindEvent("voice");
    // The last blow is the one that reaches the count of "attack" events in the animation's data.
    IAnimationEngine& animations = hero.AnimationEngine();
    const Host::Skeleton::Animation* animation = animations.FindAnimation(_animation);
    // For `_animation` "quake", "hero/quake" matches while "hero/bigquake" does not, because the
    // slash is part of the suffix. The loop does not stop at a match, so with several the last one
    // listed wins.
    if (!animation)  // a logical name: the set's animation ends in "/<name>"
        for (const std::string& name : animations.GetAnimationNamesContainString(_animation))
            if (name.size() > _animation.size() && name.ends_with("/" + _animation)) animation = animations.FindAnimation(name);
    // Events are matched by the identity of their data, not by name. If no animation is found the
    // count stays 0, which AttackCount + 1 never equals, so no blow carries `lastHitEffect`.
    int events = 0;
    if (animation)
        for (const Host::Skeleton::Event& e : animation->events()) events += e.data == _attackEventData.get();
    _attackEvents = events;
}

void FighterEarthQuake::Enter() {
    UltimateMove::Enter();
    PlayStateSound(_screamSound);
    Actor& hero = Hero();
    _damageReductionMod.Raise(hero);
    HoldCrowdControlImmunity(true);
    // The count must start at 0 on each cast, or the final blow would be recognised at the wrong
    // event.
    AttackCount = 0;
    HoldGuards(true);
    ShowBackdrop();
    SpendCharge();
}

void FighterEarthQuake::Exit() {
    UltimateMove::Exit();
    _damageReductionMod.Lower(Hero());
    HoldCrowdControlImmunity(false);
    ReleaseGuards();
    HideBackdrop();
    AttackCount = 0;
}

void FighterEarthQuake::OnAttack(const Host::Skeleton::Event&) {
    Actor& hero = Hero();
    const Host::Vector3 p = hero.CachedTransform().position();
    const float s = hero.MovementEngine().DirectionSign();
    // The box starts at `offsetX` along the facing and extends forward from there. With the hero
    // at x = 10, offset -1 and width 6, it spans 9 to 15 for a sign of 1, and 11 down to 5 for a
    // sign of -1, so it reaches slightly behind the hero either way.
    const float x0 = p.x + offsetX * s;
    // AttackCount holds the blows already struck, hence the + 1: with three events the third blow
    // sees 2 + 1 == 3 and carries the effect. The increment has to stay after the strike.
    StrikeCarrying(lastHitEffect.get(), AttackCount + 1 == _attackEvents, [&] {
        _areaDamage.value()->DealDamage({x0, p.y + _areaSize.y, 0.f}, {x0 + _areaSize.x * s, p.y, 0.f}, hero.EnemyLayerMask());
    });
    AttackCount = AttackCount + 1;
}

void FighterEarthQuake::OnOtherEvent(const Host::Skeleton::Event& e) {
    if (Own(e, _soundEventData)) PlayStateSound(_attackSound);
}

void FighterEarthQuake::DeclareFields(Host::TypeBuilder<FighterEarthQuake>& t) {
    DeclareMoveFields(t);
    DeclareBackdropFields(t);
    t.Field("_areaSize", &FighterEarthQuake::_areaSize)
        .Field("offsetX", &FighterEarthQuake::offsetX)
        .Field("lastHitEffect", &FighterEarthQuake::lastHitEffect);
}

// SpendCharge is defined in this .cpp and the header declares these instantiations extern, so an
// ultimate on another base needs its own line here and in the header.
template class UltimateMove<SharedSkillState>;
template class UltimateMove<FighterSkillState>;

}  // namespace Framework::Character

// Registered under SharedSkillState, the template's argument, as UltimateMove itself is not
// registered. The three types derived from this one name it as their base and do not repeat
// IFourthSkill.
HOST_REGISTER_TYPE(Framework::Character::ChargeSpendingUltimate, Framework::Character::SharedSkillState,
                   Framework::Character::IFourthSkill);
HOST_REGISTER_TYPE(Framework::Character::Bladefall, Framework::Character::ChargeSpendingUltimate);
HOST_REGISTER_TYPE(Framework::Character::AbyssalCry, Framework::Character::ChargeSpendingUltimate);
HOST_REGISTER_TYPE(Framework::Character::FallingForEvil, Framework::Character::ChargeSpendingUltimate);
HOST_REGISTER_TYPE(Framework::Character::PhoenixDive, Framework::Character::SharedSkillState, Framework::Character::IFourthSkill);
HOST_REGISTER_TYPE(Framework::Character::FighterEarthQuake, Framework::Character::FighterSkillState,
                   Framework::Character::IFourthSkill);
