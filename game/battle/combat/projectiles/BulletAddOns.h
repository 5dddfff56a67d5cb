#pragma once
// Components a projectile template adds beside its Bullet2D: the pool reset, a height window, a
// shove of the struck actor, a push of whatever stays inside, and a plain layer trigger.

#include <unordered_map>

#include "framework/util/LayerMaskExtension.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Vector.h"
#include "host/physics/Contact2D.h"

namespace Tallowpine::Bullet2D {

// Every use of a pooled projectile starts from a reset one, before the firing code configures it.
class Bullet2DPooling : public Host::Behaviour {
public:
    Bullet2DPooling() = default;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Host::RuntimeOnly<Host::Handle<Bullet2D>> _bullet;
    Host::RuntimeOnly<Host::EventSubscription> _spawned;
};

// Gives the projectile back to the pool once it leaves the allowed heights (not through Despawn,
// so its hit handlers stay until the next spawn's reset).
class BulletBoundDestructor : public Host::Behaviour {
public:
    Host::Vector2 BoundY() const { return _boundY; }
    void SetBoundY(Host::Vector2 bound) { _boundY = bound; }
    static void DeclareFields(Host::TypeBuilder<BulletBoundDestructor>& t);

protected:
    void Update() override;

private:
    Host::Vector2 _boundY;  // x the lowest, y the highest height
};

// A short shove of the struck actor along the projectile's travel, wired by a template.
class BulletKnockBack : public Host::Behaviour {
public:
    void OnKnockBack(Framework::Character::Actor* target);
    Host::Vector3 LastDisplacement() const { return _vec; }
    static void DeclareFields(Host::TypeBuilder<BulletKnockBack>& t);

protected:
    void Start() override;
    void Update() override;

private:
    float _dist = 0.5f;
    float _knockBackDuration = 0.1f;
    Host::Vector3 _startPos;
    Host::Vector3 _vec;
    Host::Vector3 _oldPos;
};

class TriggerCollision : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Util::LayerMask TriggerMask() const { return _triggerMask; }
    void SetTriggerMask(Util::LayerMask mask) { _triggerMask = mask; }
    BulletEvent& OnTrigger() { return _onTrigger; }

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<TriggerCollision>& t);

private:
    Util::LayerMask _triggerMask = 0;
    BulletEvent _onTrigger;
};

}  // namespace Tallowpine::Bullet2D

namespace Framework {

// Pushes every enemy-layer object staying inside the trigger along the projectile's right vector.
class BulletPushBack : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    BulletPushBack() { _transDict.reserve(3); }
    BulletPushBack(const BulletPushBack& other) : Host::Behaviour(other), _speed(other._speed) { _transDict.reserve(3); }

    void OnTriggerStay2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<BulletPushBack>& t);

protected:
    void Awake() override;
    void OnEnable() override { _transDict.clear(); }

private:
    float _speed = 10.f;
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    std::unordered_map<int, Host::Handle<Host::Transform>> _transDict;
};

}  // namespace Framework
