#pragma once
// A pooled projectile: a 2D trigger with its own damage dealer that hits the actors of its enemy
// layers, shows its impact effects, raises its events and goes back to the pool on impact or at its
// maximum distance. It does not move by itself: the movement component beside it does.

#include <functional>
#include <vector>

#include "framework/stat/StatModifier.h"
#include "framework/util/LayerMaskExtension.h"
#include "game/battle/combat/DamageDealer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/events/MulticastEvent.h"
#include "host/math/Bound2D.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Contact2D.h"

namespace Framework::Character {
class Actor;
}
namespace Host {
class GameObject;
class Transform;
}  // namespace Host

namespace Tallowpine::Bullet2D {

class Bullet2D;

// An event a template wires to other components. A copy starts unwired: wiring is per object.
struct BulletEvent : Host::MulticastEvent<> {
    BulletEvent() = default;
    BulletEvent(const BulletEvent&) : Host::MulticastEvent<>() {}
    BulletEvent& operator=(const BulletEvent&) { return *this; }
};

// The firing code's hit handlers. Adding reuses the list's room and clearing keeps it, so a
// warmed projectile's flight allocates nothing; a clear asked for by a handler (a despawn inside
// the call) waits until the walk is over.
class HitTargetHandlers {
public:
    using Handler = std::function<void(Bullet2D&, Framework::Character::Actor&)>;
    HitTargetHandlers() { _handlers.reserve(2); }
    HitTargetHandlers(const HitTargetHandlers&) : HitTargetHandlers() {}
    HitTargetHandlers& operator=(const HitTargetHandlers&) { return *this; }

    void Add(Handler handler);
    void Clear();
    void Invoke(Bullet2D& bullet, Framework::Character::Actor& struck);
    std::size_t Count() const { return _clearPending ? 0 : _handlers.size(); }

private:
    std::vector<Handler> _handlers;
    bool _invoking = false;
    bool _clearPending = false;
};

// A movement of a projectile: started by the projectile's start, reset by its reset.
class BaseBulletMovement : public Host::Behaviour {
public:
    virtual void StartMovement() {}
    virtual void Reset() {}

protected:
    BaseBulletMovement() = default;
    BaseBulletMovement(const BaseBulletMovement&) = default;
    // The projectile of the same object, or none.
    Bullet2D* Bullet() const;
};

// What a slowing area finds on a projectile to change its speed.
class ISpeedMod {
public:
    virtual ~ISpeedMod() = default;
    virtual Host::GameObject* ModSource() const = 0;
    virtual void AddSpeedModifier(Stat::StatModifierPtr modifier) = 0;
    virtual void RemoveSpeedModifier(const Stat::StatModifierPtr& modifier) = 0;
};

class Bullet2D : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Bullet2D();
    // A copy deals through its own dealer, carrying the template's source, effects and tags, and
    // remembers the template's maximum distance as the one every flight starts from.
    Bullet2D(const Bullet2D& other);
    Bullet2D& operator=(const Bullet2D&) = delete;

    virtual void StartBullet();
    virtual void OnImpact(Framework::Character::Actor& target) { (void)target; }
    virtual void Reset();
    virtual void Despawn();

    // The dealer the projectile hits with (its own unless another was set), or none.
    Framework::Damage::DamageDealer* DamageDealer() const { return _damageDealer; }
    // The caller keeps `dealer` alive while the projectile uses it; nullptr goes back to the
    // projectile's own dealer.
    void SetDamageDealer(Framework::Damage::DamageDealer* dealer);

    Util::LayerMask EnemyLayer() const { return _enemyLayer; }
    void SetEnemyLayer(Util::LayerMask mask) { _enemyLayer = mask; }

    Framework::Character::Actor* Owner() const { return _owner.get(); }
    // The dealer hits on the owner's behalf, so it learns the owner too.
    void SetOwner(Framework::Character::Actor* owner);

    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    bool DestroyOnImpact() const { return _destroyOnImpact; }
    void SetDestroyOnImpact(bool value) { _destroyOnImpact = value; }
    bool DestroyOnMaximumDistance() const { return _destroyOnMaximumDistance; }
    void SetDestroyOnMaximumDistance(bool value) { _destroyOnMaximumDistance = value; }
    bool DealDamageOnContact() const { return _dealDamageOnContact; }
    void SetDealDamageOnContact(bool value) { _dealDamageOnContact = value; }
    int TargetNumber() const { return _targetNumber; }
    void SetTargetNumber(int number) { _targetNumber = number; }
    int TargetCount() const { return _targetCount; }
    bool RequireInsideCollider() const { return _requireInsideCollider; }
    void SetRequireInsideCollider(bool value) { _requireInsideCollider = value; }
    Host::Handle<Host::GameObject> ImpactEffect() const { return _impactEffect; }
    void SetImpactEffect(Host::GameObject* effect);
    Host::Handle<Host::GameObject> CritHitEffect() const { return _critHitEffect; }
    void SetCritHitEffect(Host::GameObject* effect);

    BulletEvent& StartEvent() { return _onStartBullet; }
    BulletEvent& MaxDistanceEvent() { return _maxDistanceEvent; }
    BulletEvent& HitEvent() { return _hitEvent; }
    HitTargetHandlers OnHitTarget;

    bool IsUpdating() const { return _update; }
    Host::Transform& CachedTransform() { return transform(); }
    // The bound the movement keeps to: the bullet's own, or, once shared, an actor's own movement
    // bound read live while that actor lives (a change of it moves the walls mid-flight). A
    // despawn ends the share.
    const Host::Bound2D& MovementBound() const;
    void SetMovementBound(const Host::Bound2D& bound);
    void ShareMovementBound(Framework::Character::Actor& actor);
    bool ReachMaxDistance = false;
    Host::Handle<Host::Transform> Target;
    Host::Vector3 TargetPosition;
    Host::Vector3 StartingPosition;
    BaseBulletMovement* Movement() const { return _movement.get(); }
    Host::Physics::Collider2D* Collider() const { return _col.get(); }

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;

    static void DeclareFields(Host::TypeBuilder<Bullet2D>& t);

protected:
    void Awake() override;
    void Update() override;
    void RemapHandles(const Host::HandleRemap& remap) override { _ownDealer.RemapEffects(remap); }
    // The per-frame step of the base: the maximum-distance check.
    void BulletStep();
    void SpawnEffect(const Host::Handle<Host::GameObject>& effect, Host::Vector3 position) const;

private:
    Host::Handle<Host::GameObject> _impactEffect;
    Host::Handle<Host::GameObject> _critHitEffect;
    Framework::Damage::DamageDealer _ownDealer;
    Framework::Damage::DamageDealer* _damageDealer = &_ownDealer;
    Util::LayerMask _enemyLayer = 0;
    float _maxDistance = 0.f;
    // The configured distance, taken back by every reset: a fixed-point movement writes 0 to end
    // a flight, which would otherwise end every later flight of the reused copy at once.
    float _configuredMaxDistance = 0.f;
    bool _isCopy = false;  // only copies (pooled projectiles) have a configured distance to restore
    bool _dealDamageOnContact = true;
    bool _destroyOnImpact = true;
    bool _destroyOnMaximumDistance = true;
    int _targetNumber = 1;
    bool _requireInsideCollider = false;
    BulletEvent _onStartBullet;
    BulletEvent _maxDistanceEvent;
    BulletEvent _hitEvent;
    int _targetCount = 0;
    Host::Handle<Framework::Character::Actor> _owner;
    Host::Bound2D _movementBound;
    Host::Handle<Framework::Character::Actor> _boundOwner;  // whose bound is shared; not copied
    Host::Handle<Host::Physics::Collider2D> _col;
    Host::Handle<BaseBulletMovement> _movement;
    bool _update = false;
};

}  // namespace Tallowpine::Bullet2D
