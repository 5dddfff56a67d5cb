/*
 * Hurts the actors inside a circle and leaves the timing to the authored fields. With neither an
 * animation nor a duration, Begin deals one pass and completes; with an animation, passes come
 * from its event and Run waits for it to end; otherwise Run deals a pass each time the period
 * elapses until the duration is over. The three ways meet in DamagePass, which picks the dealer
 * and fills the target buffer sized at wake. Start subscribes to the caster's events and ties the
 * dealer to its stats, and two flags tell OnDestroy what to undo.
 */
#include "game/battle/skills/steps/AreaDamageTask.h"

#include <cmath>
#include <numbers>

#include "framework/pooling/PoolFactory.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/steps/StepRules.h"
#include "host/core/AuthoredEventField.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/skeleton/SkeletonData.h"
#include "host/time/Time.h"

namespace Framework::Skills {

Damage::DamageDealer& AreaDamageTask::StepRulesDealer() { return StepRules::StepDealer(*this, _damageDealer); }

void AreaDamageTask::StagehostAwake() {
    SkillTask::StagehostAwake();
    // A negative number is taken as zero, because the cast to size_t would turn it into a huge
    // length. Passes refill this buffer and do not resize it.
    _targets.assign(static_cast<std::size_t>(std::max(_targetNumber, 0)), nullptr);
}

void AreaDamageTask::StagehostStart() {
    SkillTask::StagehostStart();
    Character::Actor* caster = Caster();
    if (!caster) return;
    // An event that the caster's skeleton does not have leaves the step unsubscribed, and
    // _listening stays false so that OnDestroy has nothing to remove.
    if (!_eventName.empty() && !_listening) {
        _attackEventData = caster->AnimationEngine().FindEvent(_eventName);
        if (_attackEventData.get()) {
            caster->AnimationEngine().SubscribeEvent(
                Character::AnimationEventCallback::Bind<&AreaDamageTask::OnAnimationEvent>(*this));
            _listening = true;
        }
    }
    // The flag keeps a repeated start from initializing the dealer twice and pairs this call with
    // the Release in OnDestroy.
    if (!_dealerFollowsCaster) {
        StepRulesDealer().Initialize(caster->Stats());
        _dealerFollowsCaster = true;
    }
}

void AreaDamageTask::OnDestroy() {
    if (Character::Actor* caster = Caster()) {
        if (_listening)
            caster->AnimationEngine().UnsubcribeEvent(
                Character::AnimationEventCallback::Bind<&AreaDamageTask::OnAnimationEvent>(*this));
        if (_dealerFollowsCaster) StepRulesDealer().Release(caster->Stats());
    }
    SkillTask::OnDestroy();
}

void AreaDamageTask::Begin() {
    SkillTask::Begin();
    // A caster decides the mask first, with its own layer when allies are meant. Without one, the
    // projectile's mask is used if asked for; failing that, the authored or set mask stays as it
    // is.
    if (Character::Actor* caster = Caster())
        _enemyMask = _targetAllies ? Host::Physics::LayerBit(caster->gameObject().layer()) : caster->EnemyLayerMask();
    else if (_usingMaskOfBullet && _bullet)
        _enemyMask = _bullet->EnemyLayer();
    _periodTimer = 0.f;
    _durationTimer = 0.f;
    // With no animation and no duration, Run would have nothing to wait for, so the whole step
    // happens here.
    if (_animationName.empty() && _duration == 0.f) {
        DamagePass();
        SetIsCompleted(true);
    }
}

void AreaDamageTask::DamagePass() {
    // Pointers from the last pass may belong to colliders that are gone by now.
    for (auto& target : _targets) target = nullptr;
    const Host::Vector3 own = transform().position();
    const Host::Vector3 center = _center ? _center->position() : own;
    const int found = Host::Physics::Physics2D::OverlapCircle({center.x, center.y}, _radius, _targets, _enemyMask);
    // Riding a projectile with no caster, the step hits for whoever fired it, through its dealer.
    Character::Actor* caster = Caster();
    Damage::DamageDealer* dealer = &StepRulesDealer();
    Tallowpine::Bullet2D::Bullet2D* bullet = _bullet.get();
    if (!caster && bullet) {
        caster = bullet->Owner();
        if (bullet->DamageDealer()) dealer = bullet->DamageDealer();
    }
    // The dealer may be the projectile's own, so the skill id is set on each pass and not once at
    // start.
    dealer->DamageSource().SkillId = SkillId();
    for (int i = 0; i < found; ++i) {
        Host::Physics::Collider2D* collider = _targets[static_cast<std::size_t>(i)];
        Character::Actor* actor = collider ? collider->GetComponent<Character::Actor>() : nullptr;
        if (!actor) continue;
        const Host::Vector3 at = actor->CachedTransform().position();
        const float dx = at.x - center.x, dy = at.y - center.y, dz = at.z;
        // The query finds colliders that touch the circle, while this keeps actors whose position
        // lies within the radius, with z measured from 0. With radius 2, an actor 1 off in x and y
        // at z 1 gives 3 against 4 and is hit; at z 2 it gives 6 and is skipped.
        if (dx * dx + dy * dy + dz * dz > _radius * _radius) continue;
        const Damage::HitResult result = caster ? dealer->DealDamage(*caster, *actor) : Damage::HitResult::FailedResult();
        // Fires before the result is looked at, so listeners also hear of hits that failed or had
        // no caster.
        _onHit.Invoke();
        if (!result.Success()) continue;
        StepRules::ReportHit(*this, *caster, *actor);
        Host::GameObject* effect = result.LastHit() && _lastHitEffect ? _lastHitEffect.get() : _hitEffect.get();
        if (!effect) continue;
        // Its right axis along the way from the step to the hit actor.
        const Host::Vector3 point = actor->CenterPosition();
        // Measured from the step's own position even when _center moves the circle elsewhere. An
        // actor one unit right and one up gives 45 degrees.
        const float angle = std::atan2(point.y - own.y, point.x - own.x) * 180.f / std::numbers::pi_v<float>;
        Tallowpine::Pooling::PoolFactory::Spawn(*effect, point, Host::Rotation::Euler(angle));
    }
}

void AreaDamageTask::Run() {
    SkillTask::Run();
    if (IsCompleted()) return;
    // A named animation alone decides the end here, and the duration and period are not read.
    if (!_animationName.empty()) {
        if (Character::Actor* caster = Caster(); caster && StepRules::PlayedToEnd(*caster, _animationName)) SetIsCompleted(true);
        return;
    }
    if (_duration <= 0.f) return;
    const float dt = Host::Time::deltaTime();
    _periodTimer = _periodTimer + dt;
    _durationTimer = _durationTimer + dt;
    // At most one pass falls in a frame, and time beyond the period is dropped: with a period of
    // 0.25 and frames of 0.1, the passes come every 0.3. A period of 0 gives a pass each frame.
    if (_periodTimer >= _period) {
        _periodTimer = 0.f;
        DamagePass();
    }
    if (_durationTimer >= _duration) {
        _durationTimer = 0.f;
        SetIsCompleted(true);
    }
}

void AreaDamageTask::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    Character::Actor* caster = Caster();
    // The subscription lasts from start to destruction, so events that arrive while the step is
    // not running have to be turned away here.
    if (!IsRunning || !caster || !StepRules::IsStepEvent(*caster, e, _attackEventData, _animationName)) return;
    _onAttack.Invoke();
    DamagePass();
}

void AreaDamageTask::DeclareFields(Host::TypeBuilder<AreaDamageTask>& t) {
    t.Field("_hitEffect", &AreaDamageTask::_hitEffect)
        .Field("_lastHitEffect", &AreaDamageTask::_lastHitEffect)
        .Field("_targetAllies", &AreaDamageTask::_targetAllies)
        .Field("_enemyMask", &AreaDamageTask::_enemyMask)
        .Field("_damageDealer", &AreaDamageTask::_damageDealer)
        .Field("_center", &AreaDamageTask::_center)
        .Field("_radius", &AreaDamageTask::_radius)
        .Field("_targetNumber", &AreaDamageTask::_targetNumber)
        .Field("_animationName", &AreaDamageTask::_animationName)
        .Field("_eventName", &AreaDamageTask::_eventName)
        .Field("_duration", &AreaDamageTask::_duration)
        .Field("_period", &AreaDamageTask::_period)
        .Field("_usingMaskOfBullet", &AreaDamageTask::_usingMaskOfBullet)
        .Field("_bullet", &AreaDamageTask::_bullet);
    Host::EventField(t, "_onAttack", &AreaDamageTask::_onAttack);
    Host::EventField(t, "_onHit", &AreaDamageTask::_onHit);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::AreaDamageTask, Framework::Skills::SkillTask);
