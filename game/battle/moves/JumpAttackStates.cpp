/*
 * Runs the hero's air attacks as states driven by the skeleton's animation events. A jump attack
 * launches the body in Enter, steers it in Execute, strikes or shoots when "attack" is heard, and
 * then hands over to falling, idle or the landing attack. In a ground strike, "xuong" starts the
 * plunge tween, "chamdat" ends it and opens the controls, and "attack" casts the ray.
 * InitializeStateMachine has to run first, since it finds the events, ties the damage dealers to
 * the hero's stats and builds the detectors that the later callbacks use. OnDestroy unties the
 * dealers, while Exit undoes what belongs to one entry, such as control bindings and the running
 * tween.
 */
#include "game/battle/moves/JumpAttackStates.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/states/AirStates.h"
#include "game/battle/combat/DamageDealerData.h"
#include "game/battle/moves/MoveFields.h"
#include "game/battle/moves/MoveMechanics.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/physics/Rigidbody2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/tween/Tween.h"

namespace Framework::Character {

// The key is the base type itself, so it stays the same whichever weapon's state derives from it.
template <> std::type_index AttackStateKey<BaseJumpAttackState>() { return typeid(BaseJumpAttackState); }
template <> std::type_index AttackStateKey<BaseLandingAttackState>() { return typeid(BaseLandingAttackState); }

using Tallowpine::Pooling::PoolFactory;

namespace {
nlohmann::json TaggerJson(const Tallowpine::Tag::Tagger& tagger) { return nlohmann::json(tagger.Tags()); }
// The JSON must be an array of strings: nlohmann's get throws a type error on any other shape.
void ReadTagger(Tallowpine::Tag::Tagger& tagger, const nlohmann::json& j) {
    tagger.Deserialize(j.get<std::vector<std::string>>());
}
}  // namespace

// ---- the jump-attack base ----

void BaseJumpAttackState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    Actor& hero = Hero();
    // The flag pairs one Initialize with one Release in OnDestroy, so running the initialisation
    // again does not tie the dealer to the stats twice.
    if (!_dealerFollowsHero) {
        _damageDealer.Initialize(hero.Stats());
        _dealerFollowsHero = true;
    }
    const auto* jump = hero.HasState<JumpState>() ? hero.GetState<JumpState>() : nullptr;
    // Worked out once, here: a jump speed of 5 with a multiplier of 0.5 steers at 2.5. A hero
    // without a JumpState gets 0, and a later change to the jump speed is not picked up until this
    // runs again.
    _jumpSpeedX = (jump ? jump->JumpSpeedX() : 0.f) * _changeDirForceMulX;
}

void BaseJumpAttackState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    Host::Physics::Rigidbody2D* body = hero.Rigidbody();
    if (!body) return;
    IMovementEngine& movement = hero.MovementEngine();
    const Host::Vector2 velocity = body->velocity();
    float vx = velocity.x;
    if (IsUsingJoystick()) {
        movement.SyncGraphicRotation(JoystickDirection3());
        // With a multiplier of 0 the joystick still turns the graphic, but the body keeps the
        // horizontal speed it was launched with. Without this test the steering would write 0 and
        // stop it.
        if (_changeDirForceMulX > 0.f) vx = movement.DirectionSign() * _jumpSpeedX;
    }
    // Checked after the steering, so that a reached bound overrides whatever speed the joystick
    // asked for.
    if (movement.ReachBoundLeft() || movement.ReachBoundRight()) vx = 0.f;
    // The vertical speed is written back as it stands, so steering does not disturb the rise given
    // by Launch.
    body->SetVelocity({vx, body->velocity().y});
}

void BaseJumpAttackState::Launch(Host::Vector2 impulse, bool stopHorizontally) {
    Host::Physics::Rigidbody2D* body = Hero().Rigidbody();
    if (!body) return;
    // Clearing the vertical speed first makes the push give the same rise whether the hero was
    // going up or already falling. The horizontal speed is kept or dropped as the caller asks, and
    // the impulse is added on top of it.
    body->SetVelocity({stopHorizontally ? 0.f : body->velocity().x, 0.f});
    body->SetGravityScale(0.f);
    body->AddForce(impulse, Host::Physics::ForceMode2D::Impulse);
}

void BaseJumpAttackState::OnDestroy() {
    if (_dealerFollowsHero) {
        // The machine may be gone by the time the state is destroyed, so the stats are reached
        // only through a hero that still exists. The flag is cleared either way, which keeps a
        // second call from releasing again.
        if (Actor* hero = Machine()) _damageDealer.Release(hero->Stats());
        _dealerFollowsHero = false;
    }
    BaseCharacterState::OnDestroy();
}

void BaseJumpAttackState::DeclareFields(Host::TypeBuilder<BaseJumpAttackState>& t) {
    t.Field(
         "_damageDealer", [](BaseJumpAttackState& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
         [](const BaseJumpAttackState& s) { return Damage::DealerData(s._damageDealer); })
        .Field("_changeDirForceMulX", &BaseJumpAttackState::_changeDirForceMulX)
        .Field(
            "_tagger", [](BaseJumpAttackState& s, const nlohmann::json& j) { ReadTagger(s._tagger, j); },
            [](const BaseJumpAttackState& s) { return TaggerJson(s._tagger); });
}

// ---- melee jump attacks ----

void MeleeJumpAttack::InitializeStateMachine() {
    BaseJumpAttackState::InitializeStateMachine();
    _eventData = Hero().AnimationEngine().FindEvent("attack");
    SubscribeAnimationEvents();
    // The detector keeps pointers to the hero and to this state's own dealer, and its callback
    // holds a plain `this`. That works because the state owns the detector. The callback goes
    // through the virtual OnAttackSuccess, which is how the Hammer puts in its own reaction.
    _areaAttack = std::make_unique<AttackOverlapArea>(&Hero(), &_damageDealer, kMoveTargets);
    _areaAttack.value()->OnSuccess = [this](Actor& target, Host::Vector3 at, bool, bool) { OnAttackSuccess(target, at); };
}

void MeleeJumpAttack::Enter() {
    BaseJumpAttackState::Enter();
    PlayStateSound(_entrySound);
    SubscribeControl(ControlCode::Attack, ControlAction::Bind<&MeleeJumpAttack::OnAttack>(*this));
    SubscribeControl(ControlCode::HoldingAttack, ControlAction::Bind<&MeleeJumpAttack::OnAttack>(*this));
    // Both flags belong to one entry. If the first were still true from an earlier jump, Execute
    // would return early every time and the end of the animation would no longer lead out of the
    // state.
    _completeJumpAttackAnim = false;
    _landingAttack = false;
    Launch({0.f, _upForce}, false);
}

// Bound to both the press and the hold, so a hold that began too low can still count once the hero
// has risen. The height is the position's y, with the ground line at 0: 0.6 is enough, 0.59 is
// ignored.
void MeleeJumpAttack::OnAttack() {
    // Once asked for high enough, the plunge cannot be taken back.
    if (Hero().CachedTransform().position().y >= LandingAttackMinHeight) _landingAttack = true;
}

void MeleeJumpAttack::Execute() {
    BaseJumpAttackState::Execute();
    if (_completeJumpAttackAnim || !PlayedOnce(Hero(), _animation)) return;
    // Set before the transition is asked for, so that the end of the animation is acted on once
    // per entry.
    _completeJumpAttackAnim = true;
    if (_landingAttack) ToLandingAttackState();
    else ToFallingState();
}

void MeleeJumpAttack::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor& hero = Hero();
    if (!IsOwnEvent(hero, e, _eventData, _animation) || !_areaAttack.value()) return;
    // Above the centre and centred on it, the same on both facings.
    const Host::Vector3 c = hero.CenterPosition();
    // The two points are the top left and bottom right corners. With the centre at (10, 1) and a
    // size of 2 by 1.5 they are (9, 2.5) and (11, 1), so the box starts at the centre's height and
    // nothing below it is covered.
    _areaAttack.value()->DealDamage({c.x - _areaSize.x / 2.f, c.y + _areaSize.y, 0.f}, {c.x + _areaSize.x / 2.f, c.y, 0.f},
                                    hero.EnemyLayerMask());
}

void MeleeJumpAttack::OnAttackSuccess(Actor&, Host::Vector3 hitPoint) { ReactToHit(Hero(), hitPoint, _chargePointGain); }

// Touching the ground before the animation ends goes to idle, even if a plunge was already asked
// for; the request is dropped and Enter clears it for the next jump.
void MeleeJumpAttack::OnLanding() {
    SetPositionOnGround();
    ToIdleState();
}

void MeleeJumpAttack::Exit() {
    BaseJumpAttackState::Exit();
    // These bindings must match the ones made in Enter exactly, or presses would go on reaching
    // OnAttack after the state has been left.
    UnsubscribeControl(ControlCode::Attack, ControlAction::Bind<&MeleeJumpAttack::OnAttack>(*this));
    UnsubscribeControl(ControlCode::HoldingAttack, ControlAction::Bind<&MeleeJumpAttack::OnAttack>(*this));
}

void MeleeJumpAttack::DeclareFields(Host::TypeBuilder<MeleeJumpAttack>& t) {
    // The entry sound and the charge gain are missing here on purpose: each weapon declares them
    // under its own key, while the code that uses them stays shared.
    t.Field("_animation", &MeleeJumpAttack::_animation)
        .Field("_areaSize", &MeleeJumpAttack::_areaSize)
        .Field("_upForce", &MeleeJumpAttack::_upForce);
}

void GreatSwordJumpAttackState::DeclareFields(Host::TypeBuilder<GreatSwordJumpAttackState>& t) {
    using Self = GreatSwordJumpAttackState;
    // Taking the address of an inherited member gives a pointer to member of MeleeJumpAttack,
    // where the field is declared. The cast turns it into one of Self, the type this builder works
    // on.
    t.Field("_attackSound", static_cast<std::string Self::*>(&Self::_entrySound))
        .Field("_chargePointGain", static_cast<float Self::*>(&Self::_chargePointGain));
}

// Takes the place of the base reaction instead of adding to it, so ReactToHit does not run for the
// Hammer. The charge is gained even when the list is empty or the chosen template is gone.
void HammerJumpAttack::OnAttackSuccess(Actor&, Host::Vector3 hitPoint) {
    if (!_hitEffects.empty()) {
        const int at = Host::Random::Range(0, static_cast<int>(_hitEffects.size()));
        if (Host::GameObject* effect = _hitEffects[static_cast<std::size_t>(at)].get())
            PoolFactory::Spawn(*effect, hitPoint, Host::Rotation::identity());
    }
    GainHeroCharge(Hero(), _chargePointGain);
}

void HammerJumpAttack::DeclareFields(Host::TypeBuilder<HammerJumpAttack>& t) {
    using Self = HammerJumpAttack;
    t.Field("_screamSound", static_cast<std::string Self::*>(&Self::_entrySound))
        .Field("_chargeGainPercentage", static_cast<float Self::*>(&Self::_chargePointGain))
        .Field(
            "_hitEffects", [](Self& s, const nlohmann::json& j) { MoveFields::ReadTemplates(s._hitEffects, j); },
            [](const Self& s) { return MoveFields::WriteTemplates(s._hitEffects); });
}

// ---- shooting jump attacks ----

void ShootingJumpAttack::InitializeStateMachine() {
    BaseJumpAttackState::InitializeStateMachine();
    // Ten bullets are prepared up front, so the first shots need not create theirs in the middle
    // of the fight.
    if (Host::GameObject* t = _bulletTemplate.get()) PoolFactory::WarmPool(*t, 10);
    _eventData = Hero().AnimationEngine().FindEvent("attack");
    if (_eventData) SubscribeAnimationEvents();
    // Hung under the hero's graphic so that the muzzles travel with it.
    if (Host::Transform* root = _firePointRoot.get()) root->SetParent(&Hero().GraphicTransform(), true);
}

// With a direction sign of 1, a back force of 3 and an up force of 5 the impulse is (-3, 5). The
// old horizontal speed is dropped first, so the recoil does not depend on how the hero was moving.
// Joystick steering in the base Execute can still replace the backward part on a later frame.
void ShootingJumpAttack::Enter() {
    BaseJumpAttackState::Enter();
    PlayStateSound(_screamSound);
    // Up and away from the facing.
    Launch({-Hero().MovementEngine().DirectionSign() * _backForce, _upForce}, true);
}

void ShootingJumpAttack::Execute() {
    BaseJumpAttackState::Execute();
    if (PlayedOnce(Hero(), _animation)) ToFallingState();
}

void ShootingJumpAttack::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (!IsOwnEvent(Hero(), e, _eventData, _animation)) return;
    PlayStateSound(_attackSound);
    // The sound belongs to the event and not to the bullet, so it plays once however many muzzles
    // Shoot uses, and also when none of them fires.
    Shoot();
}

void ShootingJumpAttack::FireFrom(const Host::Transform& muzzle) {
    Host::GameObject* shotTemplate = _bulletTemplate.get();
    if (!shotTemplate) return;
    // A shot can hit after this state has been destroyed, so its callback holds a handle instead
    // of `this`; if the handle comes back null, the hit does nothing. The bullet is started only
    // once FireShot has returned it with the callback in place.
    const Host::Handle<ShootingJumpAttack> self(*this);
    auto* shot = FireShot(*shotTemplate, muzzle, Hero(), [self](Tallowpine::Bullet2D::Bullet2D&, Actor& target) {
        if (ShootingJumpAttack* state = self.get()) state->OnHitTarget(target);
    });
    if (shot) shot->StartBullet();
}

void ShootingJumpAttack::OnHitTarget(Actor& target) {
    Actor& hero = Hero();
    GainHeroCharge(hero, _chargePointGain);
    _damageDealer.DealDamage(hero, target);
    SpawnHeroHitEffect(hero, target.CenterPosition());
}

void ShootingJumpAttack::DeclareFields(Host::TypeBuilder<ShootingJumpAttack>& t) {
    t.Field("_screamSound", &ShootingJumpAttack::_screamSound)
        .Field("_attackSound", &ShootingJumpAttack::_attackSound)
        .Field("_chargePointGain", &ShootingJumpAttack::_chargePointGain)
        .Field("_animation", &ShootingJumpAttack::_animation)
        .Field("_upForce", &ShootingJumpAttack::_upForce)
        .Field("_backForce", &ShootingJumpAttack::_backForce)
        .Field(
            "_bulletTemplate",
            [](ShootingJumpAttack& s, const nlohmann::json& j) { MoveFields::ReadTemplate(s._bulletTemplate, j); },
            [](const ShootingJumpAttack& s) { return MoveFields::WriteTemplate(s._bulletTemplate); })
        .Field("_firePointRoot", &ShootingJumpAttack::_firePointRoot);
}

void BowJumpAttackState::InitializeStateMachine() {
    // The base goes first because it hangs the fire point root under the graphic, and the follower
    // built below then drives that same root.
    ShootingJumpAttack::InitializeStateMachine();
    Host::Transform* root = _firePointRoot.get();
    auto* skeleton = Hero().GraphicTransform().gameObject().GetComponentInChildren<Host::Skeleton::SkeletonAnimation>();
    // Lacking a root, a skeleton or a bone name, the state still works: no follower is made and
    // the arrows leave from wherever the fire points stand.
    if (!root || !skeleton || _boneName.empty()) return;
    _boneFollower = std::make_unique<BoneFollower>(skeleton, root, _boneName);
    BoneFollower& follower = *_boneFollower.value();
    follower.FollowZPosition = false;
    // Following the bone's rotation makes the arrows leave along the bow's current aim. The
    // options are all set before Initialize is called.
    follower.FollowBoneRotation = true;
    follower.FollowSkeletonFlip = true;
    follower.FollowLocalScale = false;
    follower.Initialize();
}

void BowJumpAttackState::Shoot() {
    // Brings the root to the bone's present pose just before firing; otherwise the muzzles would
    // be read where the last update left them.
    if (BoneFollower* follower = _boneFollower.value().get()) follower->Update();
    for (const auto& point : _firePoints)
        if (const Host::Transform* muzzle = point.get()) FireFrom(*muzzle);
}

// Repeats the base sequence in full, because the hurt status has to go in between the charge and
// the damage. A change to ShootingJumpAttack::OnHitTarget therefore has to be made here as well.
void BowJumpAttackState::OnHitTarget(Actor& target) {
    Actor& hero = Hero();
    GainHeroCharge(hero, _chargePointGain);
    if (Host::GameObject* hurt = _hurtStatus.get()) target.StatusEngine().AddStatus(&hero, *hurt, false);
    _damageDealer.DealDamage(hero, target);
    SpawnHeroHitEffect(hero, target.CenterPosition());
}

void BowJumpAttackState::DeclareFields(Host::TypeBuilder<BowJumpAttackState>& t) {
    t.Field(
         "_hurtStatus", [](BowJumpAttackState& s, const nlohmann::json& j) { MoveFields::ReadTemplate(s._hurtStatus, j); },
         [](const BowJumpAttackState& s) { return MoveFields::WriteTemplate(s._hurtStatus); })
        .Field("_boneName", &BowJumpAttackState::_boneName);
    // The muzzles by their paths from the template's root, pointed into each copy.
    t.Field(
        "_firePoints",
        std::function<void(BowJumpAttackState&, const nlohmann::json&, const Host::FieldContext&)>(
            [](BowJumpAttackState& s, const nlohmann::json& j, const Host::FieldContext& context) {
                // Reading replaces the old list, so anything that is not an array leaves the bow
                // without muzzles. Entries that are not strings are skipped, and a handle that
                // leads nowhere is passed over later by Shoot.
                s._firePoints.clear();
                if (!j.is_array()) return;
                for (const auto& path : j)
                    if (path.is_string()) s._firePoints.emplace_back(Host::detail::ResolveTemplatePath(context, path.get<std::string>()));
            }),
        std::function<nlohmann::json(const BowJumpAttackState&)>([](const BowJumpAttackState& s) {
            nlohmann::json out = nlohmann::json::array();
            for (const auto& point : s._firePoints) out.push_back(Host::detail::PathFromRoot(s, point.id()));
            return out;
        }),
        std::function<void(BowJumpAttackState&, const Host::HandleRemap&)>([](BowJumpAttackState& s, const Host::HandleRemap& map) {
            // Without this step the handles of a copied state would still point at the original's
            // fire points.
            for (auto& point : s._firePoints) map.Remap(point);
        }));
}

void OrbJumpAttack::Enter() {
    ShootingJumpAttack::Enter();
    _atkCount = 0;
}

void OrbJumpAttack::Shoot() {
    const Host::Transform* muzzle = (_atkCount == 0 ? _firePoint1 : _firePoint2).get();
    // The turn passes on even when the chosen muzzle is missing. Events use point 1, point 2,
    // point 1 and so on, so with no second point every other event plays the sound and fires
    // nothing.
    _atkCount = _atkCount == 0 ? 1 : 0;
    if (muzzle) FireFrom(*muzzle);
}

void OrbJumpAttack::DeclareFields(Host::TypeBuilder<OrbJumpAttack>& t) {
    t.Field("_firePoint1", &OrbJumpAttack::_firePoint1).Field("_firePoint2", &OrbJumpAttack::_firePoint2);
}

void FighterJumpAttack::Enter() {
    BaseJumpAttackState::Enter();
    if (Host::Physics::Rigidbody2D* body = Hero().Rigidbody()) {
        // Stops the vertical motion and the gravity but keeps the horizontal speed. There is no
        // push, unlike the other jump attacks, and the change of state comes last because Enter
        // has nothing left to do in a state already being left.
        body->SetVelocity({body->velocity().x, 0.f});
        body->SetGravityScale(0.f);
    }
    ToLandingAttackState();
}

// ---- the landing-attack base ----

void BaseLandingAttackState::InitializeStateMachine() {
    BaseCharacterState::InitializeStateMachine();
    IAnimationEngine& animation = Hero().AnimationEngine();
    _downEventData = animation.FindEvent("xuong");
    _landingEventData = animation.FindEvent("chamdat");
    _attackEventData = animation.FindEvent("attack");
    // One subscription serves all three events, and a skeleton that has none of them needs no
    // subscription.
    if (_downEventData || _landingEventData || _attackEventData) SubscribeAnimationEvents();
}

void BaseLandingAttackState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor& hero = Hero();
    // The event's integer is a length in frames: at 30 frames a second, 9 would give a plunge of
    // 0.3 seconds.
    if (IsOwnEvent(hero, e, _downEventData, kAnimationName)) OnDown(hero.AnimationEngine().FrameToSeconds(e.intValue));
    else if (IsOwnEvent(hero, e, _landingEventData, kAnimationName)) LandingGround();
    else if (IsOwnEvent(hero, e, _attackEventData, kAnimationName)) OnAttack();
}

// Until this runs, the state itself binds none of these controls, so the plunge cannot be cut
// short through them. A control added here needs its counterpart in Exit.
void BaseLandingAttackState::LandingGround() {
    _landed = true;
    SubscribeControl(ControlCode::Dash, ControlAction::Bind<&BaseCharacterState::ToDashState>(*this));
    SubscribeControl(ControlCode::Jump, ControlAction::Bind<&BaseCharacterState::ToJumpState>(*this));
    SubscribeControl(ControlCode::Skill1, ControlAction::Bind<&BaseCharacterState::ToFirstSkillState>(*this));
    SubscribeControl(ControlCode::Skill2, ControlAction::Bind<&BaseCharacterState::ToSecondSkillState>(*this));
    SubscribeControl(ControlCode::Skill3, ControlAction::Bind<&BaseCharacterState::ToThirdSkillState>(*this));
    SubscribeControl(ControlCode::Skill4, ControlAction::Bind<&BaseCharacterState::ToFourthSkillState>(*this));
}

void BaseLandingAttackState::Exit() {
    BaseCharacterState::Exit();
    _landed = false;
    // Runs whether or not the ground was reached: Bow and Orb, for example, leave straight from
    // Enter, before anything was bound.
    UnsubscribeControl(ControlCode::Dash, ControlAction::Bind<&BaseCharacterState::ToDashState>(*this));
    UnsubscribeControl(ControlCode::Jump, ControlAction::Bind<&BaseCharacterState::ToJumpState>(*this));
    UnsubscribeControl(ControlCode::Skill1, ControlAction::Bind<&BaseCharacterState::ToFirstSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill2, ControlAction::Bind<&BaseCharacterState::ToSecondSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill3, ControlAction::Bind<&BaseCharacterState::ToThirdSkillState>(*this));
    UnsubscribeControl(ControlCode::Skill4, ControlAction::Bind<&BaseCharacterState::ToFourthSkillState>(*this));
}

// ---- ground strikes ----

void GroundStrikeLandingAttack::InitializeStateMachine() {
    BaseLandingAttackState::InitializeStateMachine();
    Actor& hero = Hero();
    if (!_dealerFollowsHero) {
        _damageDealer.Initialize(hero.Stats());
        _dealerFollowsHero = true;
    }
    // The ray detector works with this state's own dealer, separate from the jump attack's, so the
    // plunge's strike has its own damage data.
    _attack = std::make_unique<AttackRaycast2D>(&hero, &_damageDealer, kMoveTargets);
    _attack.value()->OnSuccess = [this](Actor&, Host::Vector3 at, bool, bool) { ReactToHit(Hero(), at, _chargePointGain); };
    _shakeCamEventData = hero.AnimationEngine().FindEvent("rung");
    if (_shakeCamEventData) SubscribeAnimationEvents();
}

void GroundStrikeLandingAttack::Execute() {
    BaseCharacterState::Execute();
    if (PlayedOnce(Hero(), kAnimationName)) ToSheathWeaponState();
}

void GroundStrikeLandingAttack::OnAnimationEvent(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) {
    // The base handles its three events first; the camera shake is tested separately, since "rung"
    // is not one of them.
    BaseLandingAttackState::OnAnimationEvent(entry, e);
    if (IsOwnEvent(Hero(), e, _shakeCamEventData, kAnimationName)) ShakeCamera(0);
}

void GroundStrikeLandingAttack::OnDown(float landingDuration) {
    ChangeToRigidBody();
    Host::Transform& trans = Hero().CachedTransform();
    Host::Vector3 ground = trans.position();
    // Only y changes, so the hero drops straight down from where it was when the event came: from
    // (4, 3) it goes to (4, 0).
    ground.y = 0.f;
    // An earlier plunge tween is stopped first, so that two tweens never pull on the same
    // transform; the new id is kept for LandingGround and Exit.
    Host::Tweens::Kill(_downTweenId);
    _downTweenId = Host::Tweens::Move(trans, ground, landingDuration).id();
}

void GroundStrikeLandingAttack::LandingGround() {
    BaseLandingAttackState::LandingGround();
    SetPositionOnGround();
    ChangeToRigidBody();
    // The event can come before the tween has run its full time. Stopping it here keeps its
    // remaining steps from moving a hero who has already been put on the ground.
    Host::Tweens::Kill(_downTweenId);
}

void GroundStrikeLandingAttack::StrikeRay(Host::Vector3 centre, Host::Vector3& start, Host::Vector3& direction) const {
    // The ray starts 0.3 below the centre and runs `_range` units the way the hero faces, so this
    // version does not reach behind the hero.
    start = {centre.x, centre.y - 0.3f, 0.f};
    direction = Hero().MovementEngine().FacingDirection();
}

void GroundStrikeLandingAttack::OnAttack() {
    PlayStateSound(_attackSound);
    if (!_attack.value()) return;
    Host::Vector3 start, direction;
    StrikeRay(Hero().CenterPosition(), start, direction);
    _attack.value()->DealDamage(start, direction, _range, Hero().EnemyLayerMask());
}

void GroundStrikeLandingAttack::Exit() {
    BaseLandingAttackState::Exit();
    // Leaving in the middle of the plunge must stop the tween, or it would keep dragging the hero
    // to the ground during the next state.
    Host::Tweens::Kill(_downTweenId);
}

void GroundStrikeLandingAttack::OnDestroy() {
    if (_dealerFollowsHero) {
        if (Actor* hero = Machine()) _damageDealer.Release(hero->Stats());
        _dealerFollowsHero = false;
    }
    BaseLandingAttackState::OnDestroy();
}

void GroundStrikeLandingAttack::DeclareFields(Host::TypeBuilder<GroundStrikeLandingAttack>& t) {
    // The charge gain is left to the weapons, because the Hammer stores it under a different key
    // from the GreatSword and the Fighter.
    t.Field("_attackSound", &GroundStrikeLandingAttack::_attackSound)
        .Field("_range", &GroundStrikeLandingAttack::_range)
        .Field(
            "_damageDealer",
            [](GroundStrikeLandingAttack& s, const nlohmann::json& j) { Damage::ReadDealerData(s._damageDealer, j); },
            [](const GroundStrikeLandingAttack& s) { return Damage::DealerData(s._damageDealer); });
}

void GreatSwordLandingAttack::DeclareFields(Host::TypeBuilder<GreatSwordLandingAttack>& t) {
    t.Field("_chargePointGain", static_cast<float GreatSwordLandingAttack::*>(&GreatSwordLandingAttack::_chargePointGain));
}

void HammerLandingAttack::Enter() {
    GroundStrikeLandingAttack::Enter();
    PlayStateSound(_screamSound);
}

void HammerLandingAttack::DeclareFields(Host::TypeBuilder<HammerLandingAttack>& t) {
    t.Field("_screamSound", &HammerLandingAttack::_screamSound)
        .Field("_chargeGainPercentage", static_cast<float HammerLandingAttack::*>(&HammerLandingAttack::_chargePointGain));
}

// The frames from the event are ignored; the tween itself is still the base's.
void FighterLandingAttack::OnDown(float) { GroundStrikeLandingAttack::OnDown(landingTimer); }

void FighterLandingAttack::StrikeRay(Host::Vector3 centre, Host::Vector3& start, Host::Vector3& direction) const {
    // With a range of 2 and the centre at (5, 1), the ray starts at (4, 0.7) and runs right to x =
    // 6. One ray thus covers both sides, and its total length is still `_range`.
    start = {centre.x - 0.5f * _range, centre.y - 0.3f, 0.f};
    direction = {1.f, 0.f, 0.f};
}

void FighterLandingAttack::DeclareFields(Host::TypeBuilder<FighterLandingAttack>& t) {
    t.Field("_chargePointGain", static_cast<float FighterLandingAttack::*>(&FighterLandingAttack::_chargePointGain))
        .Field("landingTimer", &FighterLandingAttack::landingTimer);
}

// The fall is asked for within Enter, so the landing animation's events play no part for this
// weapon.
void BowLandingAttackState::Enter() {
    BaseLandingAttackState::Enter();
    ToFallingState();
}

void OrbLandingAttack::Enter() {
    BaseLandingAttackState::Enter();
    ToFallingState();
}

}  // namespace Framework::Character

// Each line names a type and its direct base, and within this list a base comes before the types
// derived from it. A new weapon state needs its own line, with the same base as in its class
// declaration.
HOST_REGISTER_TYPE(Framework::Character::BaseJumpAttackState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::MeleeJumpAttack, Framework::Character::BaseJumpAttackState);
HOST_REGISTER_TYPE(Framework::Character::GreatSwordJumpAttackState, Framework::Character::MeleeJumpAttack);
HOST_REGISTER_TYPE(Framework::Character::HammerJumpAttack, Framework::Character::MeleeJumpAttack);
HOST_REGISTER_TYPE(Framework::Character::ShootingJumpAttack, Framework::Character::BaseJumpAttackState);
HOST_REGISTER_TYPE(Framework::Character::BowJumpAttackState, Framework::Character::ShootingJumpAttack);
HOST_REGISTER_TYPE(Framework::Character::OrbJumpAttack, Framework::Character::ShootingJumpAttack);
HOST_REGISTER_TYPE(Framework::Character::FighterJumpAttack, Framework::Character::BaseJumpAttackState);
HOST_REGISTER_TYPE(Framework::Character::BaseLandingAttackState, Framework::Character::BaseCharacterState);
HOST_REGISTER_TYPE(Framework::Character::GroundStrikeLandingAttack, Framework::Character::BaseLandingAttackState);
HOST_REGISTER_TYPE(Framework::Character::GreatSwordLandingAttack, Framework::Character::GroundStrikeLandingAttack);
HOST_REGISTER_TYPE(Framework::Character::HammerLandingAttack, Framework::Character::GroundStrikeLandingAttack);
HOST_REGISTER_TYPE(Framework::Character::FighterLandingAttack, Framework::Character::GroundStrikeLandingAttack);
HOST_REGISTER_TYPE(Framework::Character::BowLandingAttackState, Framework::Character::BaseLandingAttackState);
HOST_REGISTER_TYPE(Framework::Character::OrbLandingAttack, Framework::Character::BaseLandingAttackState);
