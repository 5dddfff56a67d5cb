/*
 * Small behaviours that sit beside a projectile and work independently of each other.
 * Bullet2DPooling and BulletPushBack look up the Bullet2D on their own object, one to reset it on
 * every spawn and the other to borrow its enemy layers; the rest work from the transform or the
 * contact alone.
 */
#include "game/battle/combat/projectiles/BulletAddOns.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/ProjectileMath.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Physics2D.h"
#include "host/time/Time.h"

namespace Tallowpine::Bullet2D {

void Bullet2DPooling::Awake() { _bullet = GetComponent<Bullet2D>(); }

void Bullet2DPooling::OnEnable() {
    _spawned = Pooling::PoolManager::OnSpawnEvent.Subscribe([this](Host::GameObject& spawned) {
        // The spawn event is shared by all pooled objects, so each listener picks out its own
        // spawn by address.
        if (&spawned != &gameObject()) return;
        if (Bullet2D* bullet = _bullet.get()) bullet->Reset();
    });
}

void Bullet2DPooling::OnDisable() { _spawned.Unsubscribe(); }

void BulletBoundDestructor::Update() {
    const float y = transform().position().y;
    // Both limits count as outside: with (-5, 12), a height of exactly 12 is given back. Two equal
    // limits leave no allowed height.
    if (y >= _boundY.y || y <= _boundY.x) Pooling::PoolFactory::Despawn(&gameObject());
}

void BulletBoundDestructor::DeclareFields(Host::TypeBuilder<BulletBoundDestructor>& t) {
    t.Field("_boundY", &BulletBoundDestructor::_boundY);
}

// Starting from the current position keeps the first displacement from being measured from the
// world origin.
void BulletKnockBack::Start() { _startPos = _oldPos = transform().position(); }

void BulletKnockBack::Update() {
    const Host::Vector3 position = transform().position();
    _vec = position - _oldPos;
    _oldPos = position;
}

void BulletKnockBack::OnKnockBack(Framework::Character::Actor* target) {
    if (!target || target->gameObject().CompareTag("Obstacle")) return;
    // The goal is measured from the projectile, not from the actor: a projectile at x 3 flying
    // right with `_dist` 0.5 sends the actor to x 3.5, wherever it was struck.
    const Host::Vector3 point = transform().position() + _vec.normalized() * _dist;
    target->MovementEngine().MoveTweening(point, _knockBackDuration, {}, true, false, Host::EaseType::Linear);
}

void BulletKnockBack::DeclareFields(Host::TypeBuilder<BulletKnockBack>& t) {
    t.Field("_dist", &BulletKnockBack::_dist).Field("_knockBackDuration", &BulletKnockBack::_knockBackDuration);
}

void TriggerCollision::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    // Fires for each matching object that enters, without a target limit.
    if (Host::Physics::MaskContains(_triggerMask, contact.otherLayer)) _onTrigger.Invoke();
}

void TriggerCollision::DeclareFields(Host::TypeBuilder<TriggerCollision>& t) {
    t.Field("_triggerMask", &TriggerCollision::_triggerMask);
}

}  // namespace Tallowpine::Bullet2D

namespace Framework {

void BulletPushBack::Awake() { _bullet = GetComponent<Tallowpine::Bullet2D::Bullet2D>(); }

void BulletPushBack::OnTriggerStay2D(const Host::Physics::Contact2D& contact) {
    const Tallowpine::Bullet2D::Bullet2D* bullet = _bullet.get();
    if (!bullet || !Host::Physics::MaskContains(bullet->EnemyLayer(), contact.otherLayer)) return;
    auto found = _transDict.find(contact.otherInstanceId);
    // Transforms are cached by instance id to spare a lookup on every physics step. An entry whose
    // object is gone is looked up again and replaced.
    if (found == _transDict.end() || !found->second) {
        Host::GameObject* other = contact.otherGameObject.get();
        if (!other) return;
        found = _transDict.insert_or_assign(contact.otherInstanceId, Host::Handle<Host::Transform>(&other->transform())).first;
    }
    if (Host::Transform* pushed = found->second.get())
        pushed->Translate(transform().right() * _speed * Host::Time::fixedDeltaTime());
}

void BulletPushBack::DeclareFields(Host::TypeBuilder<BulletPushBack>& t) { t.Field("_speed", &BulletPushBack::_speed); }

}  // namespace Framework

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::Bullet2DPooling, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::BulletBoundDestructor, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::BulletKnockBack, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::BulletPushBack, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::TriggerCollision, Host::Behaviour);
