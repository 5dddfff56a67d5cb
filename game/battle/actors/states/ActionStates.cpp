/*
 * Runs three states that take the actor out of ordinary movement: a dash measured by distance, a
 * reaction to being hit, and a death that ends in an announcement and, if so set, a despawn. Enter
 * takes locks, immunity or body constraints from the actor, Execute checks on each update whether
 * the state is over, and Exit gives back what was taken. Control presses, animation events and
 * damage results reach the states between those calls, so their handlers first check that the
 * moment is right.
 */
#include "game/battle/actors/states/ActionStates.h"

#include <cmath>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/BoneExploder.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/actors/states/CharacterEvents.h"
#include "game/battle/actors/states/GroundStates.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Character {

using Host::Physics::RigidbodyConstraints2D;
using Tallowpine::EventSystem::Messenger;

// ---- dash ----

Tallowpine::Stat::ModifierSource DashState::ModSource() const { return &gameObject(); }

void DashState::InitializeStateMachine() {
    BaseSkillState::InitializeStateMachine();
    // Execute moves by this stat and not by _speed, so a speed given through SetDash has to be
    // there before this runs. The distance is read afresh on each update.
    _speedStat = Tallowpine::Stat::Stat(_speed, 0.f, kMaxSpeed);
}

void DashState::Enter() {
    BaseSkillState::Enter();
    Actor& hero = Hero();
    PlayStateSound(_dashSound);
    // One control fires both; the on-ground flag lets exactly one act.
    SubscribeControl(ControlCode::Attack, ControlAction::Bind<&DashState::AttackInAir>(*this));
    SubscribeControl(ControlCode::Attack, ControlAction::Bind<&DashState::AttackOnGround>(*this));
    hero.AnimationEngine().ChangeAnimation("dash", false, false);
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody()) {
        _savedConstraints = body->constraints();
        // The freeze is added to the saved set, so an axis that was already frozen stays frozen
        // during the dash.
        body->SetConstraints(_savedConstraints | RigidbodyConstraints2D::FreezePositionY);
    }
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), true);
    _direction = hero.MovementEngine().FacingDirection();
    // The dash is measured along x from this point and not by time, so a speed modifier changes
    // how long it lasts, not how far it is meant to go.
    _startX = hero.CachedTransform().position().x;
}

void DashState::Execute() {
    BaseCharacterState::Execute();
    Actor& hero = Hero();
    IMovementEngine& movement = hero.MovementEngine();
    // Only the bound ahead ends the dash; one behind the hero is ignored. A direction with x of
    // exactly 0 counts as facing right.
    const bool blocked = (movement.ReachBoundRight() && _direction.x >= 0.f) || (movement.ReachBoundLeft() && _direction.x < 0.f);
    if (!blocked) {
        movement.MoveDirection(_direction, _speedStat.Value());
        // With _distance 4, a dash from x = 2 goes on until x reaches 6, or -2 when facing left.
        // The position is not clamped, so the last step may carry a little past that.
        if (std::fabs(hero.CachedTransform().position().x - _startX) < _distance) return;
    }
    if (_isOnGround) {
        ToIdleState();
    } else {
        ToFallingState();
    }
}

void DashState::Exit() {
    Actor& hero = Hero();
    // The bindings are built anew from the same method and object, so these two lines must stay
    // matched with the ones in Enter.
    UnsubscribeControl(ControlCode::Attack, ControlAction::Bind<&DashState::AttackInAir>(*this));
    UnsubscribeControl(ControlCode::Attack, ControlAction::Bind<&DashState::AttackOnGround>(*this));
    if (Host::Physics::Rigidbody2D* body = hero.Rigidbody()) body->SetConstraints(_savedConstraints);
    hero.StatusEngine().SetImmune(std::string_view(Tags::CrowdControl), false);
}

void DashState::AttackInAir() {
    if (!_isOnGround) ToJumpAttackState();
}

void DashState::AttackOnGround() {
    if (_isOnGround) ToBasicAttackState();
}

void DashState::DeclareFields(Host::TypeBuilder<DashState>& builder) {
    builder.Field("_dashSound", &DashState::_dashSound)
        .Field("_distance", &DashState::_distance)
        .Field("_speed", &DashState::_speed);
}

// ---- hurt ----

void HurtState::InitializeStateMachine() {
    Actor& actor = *Machine();
    // Looked up once, so the callback can compare pointers instead of names.
    _moveEventData = actor.AnimationEngine().FindEvent("move");
    // Keeps a second initialisation from subscribing twice, and tells OnDestroy whether there is a
    // subscription to remove.
    if (!_listensToAnimation) {
        _listensToAnimation = true;
        actor.AnimationEngine().SubscribeEvent(AnimationEventCallback::Bind<&HurtState::OnAnimationEvent>(*this));
    }
}

void HurtState::Enter() {
    Actor& actor = *Machine();
    actor.HoldLocks(_holds, {LockKind::Skill});
    actor.SkillEngine().InterrupAllSkills();
}

void HurtState::Execute() {
    Actor& actor = *Machine();
    if (actor.IsDead()) return;
    actor.SetIsHurt(true);
    if (_ignoreHurtAnim) actor.ChangeState<IdleState>();
    IAnimationEngine& animation = actor.AnimationEngine();
    // Completion is asked for only after EnsureSetAnimation has returned true, so the wait is for
    // "hit" and not for whatever was playing before it.
    if (animation.EnsureSetAnimation("hit", false, false) && animation.IsCurrentAnimationComplete())
        actor.BackToDefaultState();
}

void HurtState::Exit() {
    Actor& actor = *Machine();
    _holds.Release();
    actor.SetIsHurt(false);
}

void HurtState::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Actor* actor = Machine();
    // The subscription is made at initialisation and outlives the state, so events from other
    // animations arrive here too and have to be filtered out.
    if (!actor || !_moveEventData || e.data != _moveEventData || !actor->AnimationEngine().IsPlaying("hit")) return;
    const Host::Vector3 target =
        actor->CachedTransform().position() + _hurtDir * (e.floatValue * SkeletonAnimationEngineBase::DistanceScale);
    actor->MovementEngine().MoveTweening(target, actor->AnimationEngine().FrameToSeconds(e.intValue), nullptr, false, false,
                                         Host::EaseType::OutBack);
}

void HurtState::OnDamageResult(Actor* attacker, Actor* defender, Damage::DamageSource&, Damage::HitResult result) {
    Actor* actor = Machine();
    if (!actor || defender != actor || !IsActive()) return;
    // A hit without an attacker has no side to push from, so the last direction is kept.
    if (attacker) {
        const Host::Vector3 away = defender->CachedTransform().position() - attacker->CachedTransform().position();
        const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
        // Unit length leaves the push distance to the animation event alone: an offset of (3, 4,
        // 0) has length 5 and becomes (0.6, 0.8, 0). Actors on the same spot give a zero vector,
        // which avoids dividing by almost nothing and means no push.
        _hurtDir = length > 1e-5f ? away / length : Host::Vector3{};
    }
    if (result.Hurt()) actor->BackToDefaultState();
}

void HurtState::OnDestroy() {
    if (!_listensToAnimation) return;
    _listensToAnimation = false;
    if (Actor* actor = Machine())
        actor->AnimationEngine().UnsubcribeEvent(AnimationEventCallback::Bind<&HurtState::OnAnimationEvent>(*this));
}

void HurtState::DeclareFields(Host::TypeBuilder<HurtState>& builder) {
    builder.Field("_ignoreHurtAnim", &HurtState::_ignoreHurtAnim);
}

// ---- death ----

void DeathState::Enter() {
    Actor& actor = *Machine();
    PlayStateSound(_deathSound);
    Messenger::Broadcast<Actor*>(Events::ActorDie, &actor);  // listeners still see the actor alive
    // Execute waits for the death animation to complete, so a time scale left at 0 by something
    // else would hold the actor in this state.
    actor.AnimationEngine().SetTimeScale(1.f);
    actor.SetIsDead(true);
    _fireEvent = false;
    actor.Health().SetCurrentHealth(0.f);

    // All five locks go into the one _holds, so a single Release in Exit frees them together.
    actor.HoldLocks(_holds, {LockKind::Animation});
    actor.MovementEngine().SetIsMoving(false);
    actor.HoldLocks(_holds, {LockKind::Movement});
    actor.SetActiveCollider(false);
    actor.HoldLocks(_holds, {LockKind::Input});

    Skills::ISkillEngine& skills = actor.SkillEngine();
    skills.InterrupAllSkills();
    actor.HoldLocks(_holds, {LockKind::Skill});
    skills.ResetAllSkills();

    actor.HoldLocks(_holds, {LockKind::Status});
    actor.StatusEngine().ClearAllStatus(false);

    // When the death animation is ignored the body is not broken apart either, and Execute goes
    // straight to the end.
    if (BoneExploder* exploder = _boneExploder.get(); exploder && !_ignoreDeathAnimation)
        exploder->Explode(actor.CenterPosition());
}

void DeathState::Execute() {
    Actor& actor = *Machine();
    // An actor killed in the air goes on falling until y = 0. Only then is the body made
    // kinematic, which takes it out of gravity's reach, and stopped.
    if (actor.CachedTransform().position().y <= 0.f) {
        if (Host::Physics::Rigidbody2D* body = actor.Rigidbody()) {
            body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
            body->SetVelocity({0.f, 0.f});
        }
    }
    if (_ignoreDeathAnimation) {
        if (_despawnOnDeath) {
            FinishAndDespawn();
        } else if (!_fireEvent) {
            // A body that stays in the scene keeps executing this state, so _fireEvent limits it
            // to one announcement and one grave.
            AnnounceEnd();
        }
        return;
    }
    IAnimationEngine& animation = actor.AnimationEngine();
    if (!animation.ForceEnsureSetAnimation(_animation, false, false)) return;
    if (!animation.IsCurrentAnimationComplete() || _fireEvent) return;
    if (_despawnOnDeath) {
        FinishAndDespawn();
    } else {
        AnnounceEnd();
    }
}

void DeathState::AnnounceEnd() {
    // Set before the broadcast, so a listener that asks EndAnnounced already gets true.
    _fireEvent = true;
    Messenger::Broadcast<int>(Events::EndDieAnimation, gameObject().GetInstanceID());
    if (Host::GameObject* grave = gravePrefab.get())
        Tallowpine::Pooling::PoolFactory::Spawn(*grave, Machine()->CachedTransform().position(), Host::Rotation::identity());
}

void DeathState::FinishAndDespawn() {
    Actor& actor = *Machine();
    // Comes before the despawn because the grave is placed at the body's current position, and the
    // despawn is given a different one.
    AnnounceEnd();
    const Host::Bound2D& bound = actor.MovementEngine().MovementBound();
    Tallowpine::Pooling::PoolFactory::DespawnMovingAway(&actor.gameObject(), {bound.XHigh, bound.Center().y, 0.f});
}

void DeathState::Exit() {
    Actor& actor = *Machine();
    // Leaving the state clears the flags, locks and collider change, but not the zero health set
    // in Enter or the kinematic body type set in Execute.
    actor.SetIsDead(false);
    _fireEvent = false;
    _holds.Release();
    actor.SetActiveCollider(true);
}

void DeathState::RemapHandles(const Host::HandleRemap& remap) {
    TypedState<Actor>::RemapHandles(remap);
    remap.Remap(_boneExploder);
    remap.Remap(gravePrefab);
}

void DeathState::DeclareFields(Host::TypeBuilder<DeathState>& builder) {
    builder.Field("_deathSound", &DeathState::_deathSound)
        .Field("_despawnOnDeath", &DeathState::_despawnOnDeath)
        .Field("_animation", &DeathState::_animation)
        .Field("IgnoreDeathAnimation", &DeathState::_ignoreDeathAnimation);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::DashState, Framework::Character::BaseSkillState);
HOST_REGISTER_TYPE(Framework::Character::HurtState, Tallowpine::StateMachine::State);
HOST_REGISTER_TYPE(Framework::Character::DeathState, Tallowpine::StateMachine::State);
