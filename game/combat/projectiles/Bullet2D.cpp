/*
 * Keeps a projectile's damage dealer, owner and target layers together, passing the owner on to
 * the dealer in use.
 */
#include "game/combat/projectiles/Bullet2D.h"

#include "game/actors/Actor.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::Bullet2D {

Bullet2D::Bullet2D() = default;

// Copies the dealer the template currently uses, even one set from outside. _damageDealer is left
// to its default initializer, so it points at this object's _ownDealer and not into the template.
Bullet2D::Bullet2D(const Bullet2D& other)
    : Host::Behaviour(other),
      _ownDealer(*other._damageDealer),
      _enemyLayer(other._enemyLayer),
      _owner(other._owner) {}

void Bullet2D::SetDamageDealer(Framework::Damage::DamageDealer* dealer) { _damageDealer = dealer ? dealer : &_ownDealer; }

// Only the dealer in use now is told; one set later does not receive the owner from
// SetDamageDealer.
void Bullet2D::SetOwner(Framework::Character::Actor* owner) {
    _owner = owner;
    if (_damageDealer) _damageDealer->SetOwner(owner);
}

void Bullet2D::DeclareFields(Host::TypeBuilder<Bullet2D>& t) { t.Field("_enemyLayer", &Bullet2D::_enemyLayer); }

}  // namespace Tallowpine::Bullet2D

HOST_REGISTER_TYPE(Tallowpine::Bullet2D::Bullet2D, Host::Behaviour);
