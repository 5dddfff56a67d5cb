/*
 * Ties a throw to the caster's animation: StagehostStart looks up the named event and subscribes
 * OnAttack, Begin halts the caster, and Run keeps the throw animation set until it has played out.
 * The projectiles come from OnAttack, not from Run, so their timing follows the event in the
 * animation. An animation that fires the event twice throws two volleys.
 */
#include "game/battle/skills/steps/ThrowTask.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/util/MathUtils.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::Bullet2D {

// Written out because the unique_ptr member rules out a default copy. The damage dealer is cloned,
// so changing one task's dealer leaves the other's alone. _eventData is left out and stays null
// until the copy's own StagehostStart finds the event for its caster.
ThrowTask::ThrowTask(const ThrowTask& other)
    : Framework::Skills::SkillTask(other),
      _throwablePrefabs(other._throwablePrefabs),
      _animation(other._animation),
      _firePoint(other._firePoint),
      _eventName(other._eventName),
      _random(other._random),
      _bulletNumberTargetHero(other._bulletNumberTargetHero),
      _damageDealer(other._damageDealer ? std::make_unique<Framework::Damage::DamageDealer>(*other._damageDealer) : nullptr) {}

// Creates the dealer on first use and returns the same one afterwards. Calling it is enough to
// make OnAttack overwrite the bullets' damage data, even if nothing is then set on it.
Framework::Damage::DamageDealer& ThrowTask::UseDamageDealer() {
    if (!_damageDealer) _damageDealer = std::make_unique<Framework::Damage::DamageDealer>();
    return *_damageDealer;
}

void ThrowTask::StagehostStart() {
    Framework::Skills::SkillTask::StagehostStart();
    Framework::Character::Actor* caster = Caster();
    if (!caster) return;
    _eventData = caster->AnimationEngine().FindEvent(_eventName);
    if (_eventData)
        caster->AnimationEngine().SubscribeEvent(
            Framework::Character::AnimationEventCallback::Bind<&ThrowTask::OnAttack>(*this));
}

void ThrowTask::Begin() {
    Framework::Skills::SkillTask::Begin();
    if (Framework::Character::Actor* caster = Caster()) caster->MovementEngine().SetIsMoving(false);
}

void ThrowTask::Run() {
    Framework::Skills::SkillTask::Run();
    Framework::Character::Actor* caster = Caster();
    if (!caster) return;
    auto& animation = caster->AnimationEngine();
    // Completion is asked for only once the throw animation is confirmed as set, so the end of a
    // previous animation cannot complete the step.
    if (animation.EnsureSetAnimation(_animation, false, false) && animation.IsCurrentAnimationComplete())
        SetIsCompleted(true);
}

void ThrowTask::OnAttack(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& event) {
    Framework::Character::Actor* caster = Caster();
    // The subscription delivers other events too, so this lets through just the looked-up event,
    // matched by its data pointer, and only while this step's animation is playing.
    if (!caster || !_eventData || event.data != _eventData || !caster->AnimationEngine().IsPlaying(_animation)) return;
    const Host::Transform* firePoint = _firePoint.get();
    const Host::Vector3 position = firePoint ? firePoint->position() : caster->transform().position();
    const Host::Rotation rotation = firePoint ? firePoint->rotation() : Host::Rotation::identity();
    for (const Host::Handle<Host::GameObject>& prefab : _throwablePrefabs) {
        Host::GameObject* asset = prefab.get();
        if (!asset) continue;
        Bullet2D* bullet = Pooling::PoolFactory::Spawn<Bullet2D>(*asset, position, rotation).get();
        if (!bullet) continue;
        bullet->SetEnemyLayer(caster->EnemyLayerMask());
        bullet->SetOwner(caster);
        // Needs a dealer on both sides; otherwise the bullet keeps the damage data it has.
        if (_damageDealer && bullet->DamageDealer()) bullet->DamageDealer()->CopyData(*_damageDealer);
        // Each projectile draws its own random point. The aimed form reads the enemy's position
        // once, at the throw, and with no current enemy TargetPosition is left as it was.
        if (_random)
            bullet->TargetPosition = Math::MathUtils::RandomPointInBound2D(caster->MovementEngine().MovementBound());
        else if (const Framework::Character::Actor* enemy = caster->TargetFinder().CurrentTargetEnemy())
            bullet->TargetPosition = enemy->transform().position();
        // Comes last so that the bullet starts with its mask, owner, damage and target already
        // set.
        bullet->StartBullet();
    }
}

void ThrowTask::RemapHandles(const Host::HandleRemap& remap) {
    Framework::Skills::SkillTask::RemapHandles(remap);
    // The fire point can belong to the copied hierarchy, so a copy must be pointed at its own; the
    // throwables are templates and stay shared.
    remap.Remap(_firePoint);
}

void ThrowTask::DeclareFields(Host::TypeBuilder<ThrowTask>& t) {
    t.Field("_animation", &ThrowTask::_animation)
        .Field("_eventName", &ThrowTask::_eventName)
        .Field("_random", &ThrowTask::_random)
        .Field("_bulletNumberTargetHero", &ThrowTask::_bulletNumberTargetHero)
        .Field("_firePoint", &ThrowTask::_firePoint);
}

}  // namespace Tallowpine::Bullet2D

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::ThrowTask, Framework::Skills::SkillTask);
