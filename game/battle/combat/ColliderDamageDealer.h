#pragma once
// Hits every enemy inside a projectile's trigger area again at a fixed period: an actor is hit as
// it enters and then each time the timer reaches the period, until its contact ends.

#include <span>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/Contact2D.h"

namespace Host {
template <class T> class TypeBuilder;
}
namespace Framework::Character {
class Actor;
}
namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Framework::Damage {

class ColliderDamageDealer : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    ColliderDamageDealer();
    ColliderDamageDealer(const ColliderDamageDealer& other);
    ColliderDamageDealer& operator=(const ColliderDamageDealer&) = delete;

    float Period() const { return _period; }
    void SetPeriod(float period) { _period = period; }
    float Timer() const { return _timer; }
    Tallowpine::Bullet2D::Bullet2D* Bullet() const;
    void SetBullet(Tallowpine::Bullet2D::Bullet2D* bullet);
    // Once per contact: an actor with two colliders inside is listed, and hit, twice.
    std::span<const Host::Handle<Character::Actor>> Targets() const { return _targets; }

    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<ColliderDamageDealer>& t);

protected:
    void Awake() override;  // the projectile of the same object, when none was given
    void Update() override;

private:
    void Hit(Character::Actor& target);
    void DropAbsentTargets();

    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    float _period = 0.f;  // seconds
    // Room for three at creation; a fourth grows the list once on its enter, never on a hit.
    std::vector<Host::Handle<Character::Actor>> _targets;
    float _timer = 0.f;
};

}  // namespace Framework::Damage
