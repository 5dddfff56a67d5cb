#pragma once
// A projectile, as far as the components beside it use it today: its damage dealer, the layers it
// hits and the actor it flies for. Flight, contacts, pooling and events come with the projectile
// core; they add to this class without changing these members.

#include "framework/util/LayerMaskExtension.h"
#include "game/combat/DamageDealer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Framework::Character {
class Actor;
}

namespace Tallowpine::Bullet2D {

class Bullet2D : public Host::Behaviour {
public:
    Bullet2D();
    // A copy deals through its own dealer, carrying the template's source, effects and tags.
    Bullet2D(const Bullet2D& other);
    Bullet2D& operator=(const Bullet2D&) = delete;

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

    static void DeclareFields(Host::TypeBuilder<Bullet2D>& t);

private:
    Framework::Damage::DamageDealer _ownDealer;
    Framework::Damage::DamageDealer* _damageDealer = &_ownDealer;
    Util::LayerMask _enemyLayer = 0;
    Host::Handle<Framework::Character::Actor> _owner;
};

}  // namespace Tallowpine::Bullet2D
