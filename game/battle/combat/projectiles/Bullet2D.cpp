/*
 * Runs a projectile's life from start to despawn. StartBullet opens a flight by resetting the
 * counters, raising the start event and starting the movement; after that BulletStep checks the
 * distance flown and OnTriggerEnter2D handles contacts, and either can end the flight through
 * Despawn. Reset prepares a reused object and has to run before the firing code configures it,
 * since it wipes the target, the hit handlers and a shared bound. Owner, dealer and layers survive
 * a Reset.
 */
#include "game/battle/combat/projectiles/Bullet2D.h"

#include "framework/pooling/PoolFactory.h"
#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"

namespace Tallowpine::Bullet2D {

void HitTargetHandlers::Add(Handler handler) {
    // Empty functions are refused here, so Invoke can call every stored handler without testing
    // it.
    if (!handler) return;
    if (_clearPending && !_invoking) Clear();
    _handlers.push_back(std::move(handler));
}

void HitTargetHandlers::Clear() {
    if (_invoking) {
        _clearPending = true;
        return;
    }
    _handlers.clear();
    _clearPending = false;
}

void HitTargetHandlers::Invoke(Bullet2D& bullet, Framework::Character::Actor& struck) {
    if (_invoking) return;  // a handler that makes the same projectile hit again is not heard twice
    _invoking = true;
    // By index up to the count at the start: a handler may add another, heard from the next hit.
    const std::size_t count = _handlers.size();
    // A pending clear ends the walk early: if the first of two handlers despawns the projectile,
    // the second is not called.
    for (std::size_t i = 0; i < count && !_clearPending; ++i) _handlers[i](bullet, struck);
    _invoking = false;
    if (_clearPending) Clear();
}

Bullet2D* BaseBulletMovement::Bullet() const { return GetComponent<Bullet2D>(); }

Bullet2D::Bullet2D() = default;

// The dealer is copied from whichever one the source uses now, even one lent by SetDamageDealer,
// while the copy's pointer falls back to its own. A copy of a copy takes the configured distance,
// not the current one: with 20 configured and a flight ended by writing 0, the new copy still
// resets to 20. Events, hit handlers and flight state start fresh.
Bullet2D::Bullet2D(const Bullet2D& other)
    : Host::Behaviour(other),
      _impactEffect(other._impactEffect),
      _critHitEffect(other._critHitEffect),
      _ownDealer(*other._damageDealer),
      _enemyLayer(other._enemyLayer),
      _maxDistance(other._maxDistance),
      _configuredMaxDistance(other._isCopy ? other._configuredMaxDistance : other._maxDistance),
      _isCopy(true),
      _dealDamageOnContact(other._dealDamageOnContact),
      _destroyOnImpact(other._destroyOnImpact),
      _destroyOnMaximumDistance(other._destroyOnMaximumDistance),
      _targetNumber(other._targetNumber),
      _requireInsideCollider(other._requireInsideCollider),
      _owner(other._owner),
      _movementBound(other._movementBound) {}

const Host::Bound2D& Bullet2D::MovementBound() const {
    if (Framework::Character::Actor* actor = _boundOwner.get()) return actor->MovementEngine().MovementBound();
    return _movementBound;
}

void Bullet2D::SetMovementBound(const Host::Bound2D& bound) {
    _boundOwner.reset();
    _movementBound = bound;
}

void Bullet2D::ShareMovementBound(Framework::Character::Actor& actor) { _boundOwner = Host::Handle<Framework::Character::Actor>(&actor); }

void Bullet2D::SetDamageDealer(Framework::Damage::DamageDealer* dealer) { _damageDealer = dealer ? dealer : &_ownDealer; }

void Bullet2D::SetOwner(Framework::Character::Actor* owner) {
    _owner = owner;
    // Only the dealer in use now learns the owner; one set later through SetDamageDealer is not
    // told by this class.
    if (_damageDealer) _damageDealer->SetOwner(owner);
}

void Bullet2D::SetImpactEffect(Host::GameObject* effect) { _impactEffect = effect; }
void Bullet2D::SetCritHitEffect(Host::GameObject* effect) { _critHitEffect = effect; }

void Bullet2D::Awake() {
    _col = GetComponent<Host::Physics::Collider2D>();
    _movement = GetComponent<BaseBulletMovement>();
}

// The position must be final before this call, because the maximum distance is measured from here.
// The start event comes before the movement starts, so listeners can still prepare the flight, and
// `_update` comes last, so no distance check runs before everything is set.
void Bullet2D::StartBullet() {
    _targetCount = 0;
    StartingPosition = transform().position();
    ReachMaxDistance = false;
    _onStartBullet.Invoke();
    if (BaseBulletMovement* movement = _movement.get()) {
        movement->SetEnabled(true);
        movement->StartMovement();
    }
    _update = true;
}

void Bullet2D::Reset() {
    _targetCount = 0;
    ReachMaxDistance = false;
    Target = nullptr;
    OnHitTarget.Clear();
    TargetPosition = Host::Vector3::zero();
    _boundOwner.reset();
    if (_isCopy) _maxDistance = _configuredMaxDistance;
    if (BaseBulletMovement* movement = _movement.get()) movement->Reset();
}

void Bullet2D::Despawn() {
    // Stops the distance check until the next StartBullet.
    _update = false;
    _boundOwner.reset();
    OnHitTarget.Clear();
    Pooling::PoolFactory::Despawn(&gameObject());
}

void Bullet2D::Update() { BulletStep(); }

void Bullet2D::BulletStep() {
    if (!_update || ReachMaxDistance) return;
    const Host::Vector3 offset = transform().position() - StartingPosition;
    const float sqrDistance = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
    // Squares are compared to spare a root: with a maximum of 10, an offset of (6, 8, 0) gives 100
    // against 100 and ends the flight. A maximum of 0 ends it even at the starting point, which
    // FixedTargetMovement relies on.
    if (sqrDistance < _maxDistance * _maxDistance) return;
    // Keeps the event and the effect to once per flight when the projectile stays alive at its
    // maximum distance.
    ReachMaxDistance = true;
    _maxDistanceEvent.Invoke();
    SpawnEffect(_impactEffect, transform().position());
    if (_destroyOnMaximumDistance) Despawn();
}

void Bullet2D::SpawnEffect(const Host::Handle<Host::GameObject>& effect, Host::Vector3 position) const {
    if (Host::GameObject* prefab = effect.get())
        Pooling::PoolFactory::Spawn(*prefab, position, Host::Rotation::identity());
}

void Bullet2D::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    Host::GameObject* other = contact.otherGameObject.get();
    // Touching edges is not enough in this mode: the other object's own position must lie inside
    // this collider.
    if (_requireInsideCollider) {
        const Host::Physics::Collider2D* own = _col.get();
        if (!own || !other || !own->OverlapPoint(other->transform().position().xy())) return;
    }
    if (!Host::Physics::MaskContains(_enemyLayer, contact.otherLayer)) return;
    // Contacts beyond the limit are ignored entirely, with no damage, event or despawn.
    if (_targetCount >= _targetNumber) return;
    ++_targetCount;  // before the actor test: an enemy-layer object that is no actor uses a target up
    Framework::Character::Actor* defender = other ? other->GetComponent<Framework::Character::Actor>() : nullptr;
    if (!defender) return;
    // Dealing damage or a listener may destroy the actor, so it is held by handle and tested again
    // before each later use.
    const Host::Handle<Framework::Character::Actor> struck(defender);

    Framework::Damage::DamageDealer* dealer = _damageDealer;
    Framework::Character::Actor* owner = _owner.get();
    // The dealer hits on the owner's behalf; a projectile nobody fired still touches but deals nothing.
    if (_dealDamageOnContact && dealer && owner) {
        const Framework::Damage::HitResult result = dealer->DealDamage(*owner, *defender);
        if (result.Success() && struck) {
            OnImpact(*defender);
            SpawnEffect(result.Critical() ? _critHitEffect : _impactEffect, defender->CenterPosition());
        }
    }
    // Raised for an unsuccessful hit too; only OnImpact and the effect depend on success.
    _hitEvent.Invoke();
    if (Framework::Character::Actor* target = struck.get()) OnHitTarget.Invoke(*this, *target);
    // This ends the flight at the first actor whatever `_targetNumber` says, so a projectile meant
    // to pierce three actors needs `_destroyOnImpact` off.
    if (_destroyOnImpact) Despawn();
}

void Bullet2D::DeclareFields(Host::TypeBuilder<Bullet2D>& t) {
    // Settings only. The configured distance is left out because the copy constructor derives it.
    t.Field("_impactEffect", &Bullet2D::_impactEffect)
        .Field("_critHitEffect", &Bullet2D::_critHitEffect)
        .Field("_enemyLayer", &Bullet2D::_enemyLayer)
        .Field("_maxDistance", &Bullet2D::_maxDistance)
        .Field("_dealDamageOnContact", &Bullet2D::_dealDamageOnContact)
        .Field("_destroyOnImpact", &Bullet2D::_destroyOnImpact)
        .Field("_destroyOnMaximumDistance", &Bullet2D::_destroyOnMaximumDistance)
        .Field("_targetNumber", &Bullet2D::_targetNumber)
        .Field("_requireInsideCollider", &Bullet2D::_requireInsideCollider);
}

}  // namespace Tallowpine::Bullet2D

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::BaseBulletMovement, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::ISpeedMod);
HOST_REGISTER_TYPE(Tallowpine::Bullet2D::Bullet2D, Host::Behaviour);
