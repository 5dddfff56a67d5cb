#pragma once
// Two small companions of skill steps: the adapter that makes a step carried by a projectile act
// for whoever fired it, and the marker step that repeats nothing by itself.

#include "game/battle/combat/projectiles/Bullet2D.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Skills {

// When its projectile starts, its step's caster becomes the projectile's owner.
class SkillTaskBulletAdapter : public Host::Behaviour {
public:
    void Set(Tallowpine::Bullet2D::Bullet2D* bullet, SkillTask* task) {
        _bullet = bullet;
        _task = task;
    }
    static void DeclareFields(Host::TypeBuilder<SkillTaskBulletAdapter>& t);

protected:
    void Awake() override;

private:
    void OnBulletStart();

    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    Host::Handle<SkillTask> _task;
    Host::RuntimeOnly<Host::EventSubscription> _started;
};

// A marker in a chain's template: it has no fields and does nothing at start or per frame.
class RepeatTask : public Host::Behaviour {};

}  // namespace Framework::Skills
