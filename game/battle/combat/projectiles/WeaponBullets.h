/*
 * Declares the bullets, the components that move them and the records their hits are reported in.
 * A bullet finds its movement and its damage modifiers on its own object, and Spawn passes the
 * target and gun point on to the movement. Movements and the distance check share one pattern: a
 * flag starts them, Update calls a virtual step once a frame, and a step that returns false ends
 * them. Objects are pooled, so state that belongs to one flight has to be reset at its start or
 * end.
 */
#pragma once
// Gun-style bullets that fly in three dimensions on the 3D trigger volumes and report their hits on
// the event bus ("bullethit") instead of dealing damage. Spawners replace themselves by children.
// The distance check and the movement run as per-frame steps that a despawn stops for good.

#include <deque>
#include <vector>

#include "framework/util/LayerMaskExtension.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Quaternion.h"
#include "host/physics/Physics3D.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::Weapon::Bullet {

// What a listener receives for a hit. Shells fill in all four values; a beam sets only the damage
// and the collider.
class IBulletHitEventInfo {
public:
    virtual ~IBulletHitEventInfo() = default;
    virtual void SetDamage(float damage) = 0;
    virtual float Damage() const = 0;
    virtual void SetHitCollider(Host::Physics::Collider3D* collider) = 0;
    virtual Host::Physics::Collider3D* HitCollider() const = 0;
    virtual void SetHitPosition(Host::Vector3 position) = 0;
    virtual Host::Vector3 HitPosition() const = 0;
    virtual void SetHitDirection(Host::Vector3 direction) = 0;
    virtual Host::Vector3 HitDirection() const = 0;
};

class BasicBulletHitInfo : public IBulletHitEventInfo {
public:
    void SetDamage(float damage) override { _damage = damage; }
    float Damage() const override { return _damage; }
    void SetHitCollider(Host::Physics::Collider3D* collider) override { _hitCollider = collider; }
    // Read through a handle, so a listener should be ready for null.
    Host::Physics::Collider3D* HitCollider() const override { return _hitCollider.get(); }
    void SetHitPosition(Host::Vector3 position) override { _hitPosition = position; }
    Host::Vector3 HitPosition() const override { return _hitPosition; }
    void SetHitDirection(Host::Vector3 direction) override { _hitDirection = direction; }
    Host::Vector3 HitDirection() const override { return _hitDirection; }

private:
    float _damage = 0.f;
    Host::Handle<Host::Physics::Collider3D> _hitCollider;
    Host::Vector3 _hitPosition;
    Host::Vector3 _hitDirection;
};

// A factor on a shell's damage, where 1 changes nothing. It must be a component on the bullet's
// own object to be found.
class IBulletDamageModifier {
public:
    virtual ~IBulletDamageModifier() = default;
    virtual float GetModifier() const = 0;
};

class BaseBulletMovement;

class BaseBullet : public Host::Behaviour {
public:
    static constexpr const char* EVENT_BULLET_HIT = "bullethit";

    // Overrides call this to start the distance check; a spawner, which ends within its own Spawn,
    // does not.
    virtual void Spawn(Host::Transform* target, Host::Transform* gunPoint);
    virtual void Despawn();
    void SendHitEvent(IBulletHitEventInfo& hitInfo);

    Host::GameObject* MainEffectPrefab() const { return _mainEffect.get(); }
    Host::GameObject* MuzzleEffectPrefab() const { return _muzzleEffect.get(); }
    Host::GameObject* ImpactEffectPrefab() const { return _impactEffect.get(); }
    void SetEffects(Host::GameObject* main, Host::GameObject* muzzle, Host::GameObject* impact);
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    Util::LayerMask EnemyLayer() const { return _enemyLayer; }
    void SetEnemyLayer(Util::LayerMask mask) { _enemyLayer = mask; }
    BaseBulletMovement* Movement() const { return _movement.get(); }
    // Compared with the running contact count; a fractional part becomes the chance of a hit on a
    // contact.
    float Pierce = 0.f;
    Host::Transform* Target() const { return _target.get(); }
    Host::Transform* GunPoint() const { return _gunPoint.get(); }
    Host::Transform& BulletTransform() { return transform(); }
    const std::vector<IBulletDamageModifier*>& Modifiers() const { return _modifiers; }
    bool IsChecking() const { return _checking; }

    static void DeclareFields(Host::TypeBuilder<BaseBullet>& t);

protected:
    BaseBullet() = default;
    void Awake() override;
    void Update() override;
    // One frame of the distance check; false ends it.
    virtual bool _CheckReachMaxDistance() = 0;
    // The aim rotation along the gun point's forward vector, level when asked.
    static Host::Quaternion AimRotation(const Host::Transform& gunPoint, bool level);
    void SpawnEffect(Host::GameObject* prefab, Host::Vector3 position, Host::Quaternion rotation) const;

private:
    Host::Handle<Host::GameObject> _mainEffect;
    Host::Handle<Host::GameObject> _muzzleEffect;
    Host::Handle<Host::GameObject> _impactEffect;
    float _maxDistance = 0.f;
    Util::LayerMask _enemyLayer = 0;
    Host::RuntimeOnly<Host::Handle<BaseBulletMovement>> _movement;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _target;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _gunPoint;
    Host::RuntimeOnly<std::vector<IBulletDamageModifier*>> _modifiers;  // components of the same object, for the moment of a hit
    Host::RuntimeOnly<bool> _checking;
};

class DamageDistanceMod : public Host::Behaviour, public IBulletDamageModifier {
public:
    float GetModifier() const override;
    void SetFinalPercentage(float value) { _finalPercentage = value; }
    static void DeclareFields(Host::TypeBuilder<DamageDistanceMod>& t);

private:
    // The share of damage left at the maximum distance, as a fraction: 0.4 means 40 percent, and
    // the default of 1 means no falloff.
    float _finalPercentage = 1.f;
};

class BaseBulletMovement : public Host::Behaviour {
public:
    virtual void Move(Host::Transform* target, Host::Transform* gunPoint);
    // Ends the movement until the next Move; the target and gun point stay stored.
    virtual void Stop() { _moving = false; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    Host::Transform* Target() const { return _target.get(); }
    Host::Transform* GunPoint() const { return _gunPoint.get(); }
    Util::LayerMask TargetLayerMask() const;
    bool IsMoving() const { return _moving; }

protected:
    BaseBulletMovement() = default;
    void Update() override;
    // One frame of the movement; false ends it.
    virtual bool _MovementMethod() = 0;
    void Forward(float dt);
    Host::RuntimeOnly<int> _step;  // frames since Move

private:
    float _speed = 0.f;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _target;
    Host::RuntimeOnly<Host::Handle<Host::Transform>> _gunPoint;
    Host::RuntimeOnly<bool> _moving;
};

class BulletStraightMovement : public BaseBulletMovement {
protected:
    bool _MovementMethod() override;
};
class BulletStraightPositionMovement : public BaseBulletMovement {
protected:
    bool _MovementMethod() override;
};
// Returns false on its first frame, so the movement ends at once and the bullet stays where it is.
class BulletRayMovement : public BaseBulletMovement {
protected:
    bool _MovementMethod() override { return false; }
};

class BulletSensor : public Host::Behaviour, public Host::Physics::ITriggerListener3D {
public:
    Host::Handle<Host::Transform> Target;
    Util::LayerMask TargetLayerMask = 0;
    void OnTriggerEnter(const Host::Physics::Contact3D& contact) override;

protected:
    // Forgets the target when the object is switched off, so that a sensor used again starts its
    // search afresh.
    void OnDisable() override { Target = nullptr; }
};

class BulletSensorMovement : public BaseBulletMovement {
protected:
    void Awake() override;
    void Start() override;
    bool _MovementMethod() override;

private:
    float _turningSpeed = 0.f;
    Host::Handle<BulletSensor> _sensor;
};

class BulletFollowMovement : public BaseBulletMovement {
public:
    void Move(Host::Transform* target, Host::Transform* gunPoint) override;
    void Set(float delay, float turningSpeed, float ignoreRotationDistance) {
        _delayBeforeStartingFollow = delay;
        _turningSpeed = turningSpeed;
        _ignoreRotaionDistance = ignoreRotationDistance;
        // The movement compares squared distances, so this value has to change together with the
        // plain one.
        _sqrIgnoreRotationDistance = ignoreRotationDistance * ignoreRotationDistance;
    }
    static void DeclareFields(Host::TypeBuilder<BulletFollowMovement>& t);

protected:
    // Covers a distance that came from the declared field, for which Set was not called.
    void Awake() override { _sqrIgnoreRotationDistance = _ignoreRotaionDistance * _ignoreRotaionDistance; }
    bool _MovementMethod() override;

private:
    float _delayBeforeStartingFollow = 0.f;
    // The share of the remaining angle turned per second, not degrees per second.
    float _turningSpeed = 0.f;
    float _ignoreRotaionDistance = 0.f;
    float _sqrIgnoreRotationDistance = 0.f;
    float _delayTimer = 0.f;
};

// Flies by its movement component and ends by range or by contacts. It needs a gun point to start.
class ShellBullet : public BaseBullet, public Host::Physics::ITriggerListener3D {
public:
    ShellBullet() = default;
    void Spawn(Host::Transform* target, Host::Transform* gunPoint) override;
    void Despawn() override;
    void OnTriggerEnter(const Host::Physics::Contact3D& contact) override;
    void SetDamage(float damage) { _damage = damage; }
    static void DeclareFields(Host::TypeBuilder<ShellBullet>& t);

protected:
    bool _CheckReachMaxDistance() override;

private:
    float _damage = 0.f;
    bool _ignoreVerticalAngle = false;
    Host::RuntimeOnly<float> _sqrDis;
    Host::RuntimeOnly<Host::Vector3> _gunPointFiringPosition;
    // One record, filled again for each hit, so a hit overwrites the values of the one before.
    Host::RuntimeOnly<BasicBulletHitInfo> _hitInfo;
    Host::RuntimeOnly<int> _pierceCounter;
};

// A beam that stays on its gun point and lasts until Despawn is called. Contacts are gathered as
// they enter and leave, and Update reports them at intervals.
class ContinuousBullet : public BaseBullet, public Host::Physics::ITriggerListener3D {
public:
    ContinuousBullet();
    ContinuousBullet(const ContinuousBullet& other);
    void Spawn(Host::Transform* target, Host::Transform* gunPoint) override;
    void Despawn() override;
    void OnTriggerEnter(const Host::Physics::Contact3D& contact) override;
    void OnTriggerExit(const Host::Physics::Contact3D& contact) override;
    void SetDamagePerSec(float damage) { _damagePerSec = damage; }
    static void DeclareFields(Host::TypeBuilder<ContinuousBullet>& t);

protected:
    void Update() override;
    // Ends the distance check on its first frame: a beam has no range limit of its own, and its
    // reports go on without the check.
    bool _CheckReachMaxDistance() override { return false; }

private:
    float _damagePerSec = 0.f;
    std::vector<Host::Handle<Host::Physics::Collider3D>> _targetColliders;
    // Entry i belongs to entry i of the collider list, so the two must be changed together. The
    // pointers refer to records owned by the deque below.
    std::vector<IBulletHitEventInfo*> _hitInfoList;
    std::vector<IBulletHitEventInfo*> _hitInfoStorage;  // spare records, used last-in first-out
    std::deque<BasicBulletHitInfo> _records;             // owns every record ever made; addresses stay put
    float _timer = 0.f;
};

// Spawners: both replace themselves by children in a cone around the aim.
class MultiTargetBullet : public BaseBullet {
public:
    void Spawn(Host::Transform* target, Host::Transform* gunPoint) override;
    void Set(int targetNumber, Host::GameObject* child, float coneH, float coneV, bool lockY);
    static void DeclareFields(Host::TypeBuilder<MultiTargetBullet>& t);

protected:
    void Awake() override;
    bool _CheckReachMaxDistance() override { return false; }

private:
    int _damage = 0;
    int _targetNumber = 0;
    Host::Handle<Host::GameObject> _childBulletPrefab;
    float _coneAngleHorizontal = 0.f;
    float _coneAngleVertical = 0.f;
    bool _lockY = false;
    // Filled by the search in Spawn and used within that same call. The raw pointers may be stale
    // afterwards and should not be read later.
    std::vector<Host::Physics::Collider3D*> _targetColliders;
};

// Fires a fixed number of children at one shared target, where the spawner above makes one child
// for each enemy found.
class CompositeBullet : public BaseBullet {
public:
    void Spawn(Host::Transform* target, Host::Transform* gunPoint) override;
    void Set(int count, Host::GameObject* child, float coneH, float coneV, bool lockY);
    static void DeclareFields(Host::TypeBuilder<CompositeBullet>& t);

protected:
    void Awake() override {}  // the base creation does not run: no movement, no modifiers
    bool _CheckReachMaxDistance() override;

private:
    Host::Handle<Host::GameObject> _childBulletPrefab;
    int _numberOfChildBullet = 0;
    float _coneAngleHorizontal = 0.f;
    float _coneAngleVertical = 0.f;
    bool _lockY = false;
};

}  // namespace Tallowpine::Weapon::Bullet
