#pragma once
// Lets an area-damage skill step hit for a projectile: each time the projectile starts, the step
// takes the projectile's owner as its attacker and a copy of the projectile's damage (value, type,
// method, health share, switches, owner and effects).

#include "game/battle/combat/projectiles/IAreaDamageStep.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/TypeLookup.h"
#include "host/core/TypeRegistry.h"
#include "host/events/MulticastEvent.h"

namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Framework::Utils {

class AreaDamageAdapter : public Host::Behaviour {
public:
    AreaDamageAdapter() = default;

    void SetBullet(Tallowpine::Bullet2D::Bullet2D* bullet);
    void SetTask(Damage::IAreaDamageStep* task);
    void OnBulletStart();

    static void DeclareFields(Host::TypeBuilder<AreaDamageAdapter>& t);

protected:
    void Awake() override;

private:
    void Subscribe();

    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    Host::Handle<Damage::IAreaDamageStep> _task;
    Host::RuntimeOnly<Host::EventSubscription> _started;
};

}  // namespace Framework::Utils
