/*
 * Passes a projectile's damage on to an area-damage step at the moment the projectile starts.
 * Awake and SetBullet both go through Subscribe, so the adapter works whether the projectile was
 * wired on the template or set from code.
 */
#include "game/battle/combat/projectiles/AreaDamageAdapter.h"

#include "game/battle/actors/Actor.h"
#include "game/battle/combat/projectiles/Bullet2D.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Utils {

void AreaDamageAdapter::Awake() { Subscribe(); }

void AreaDamageAdapter::SetBullet(Tallowpine::Bullet2D::Bullet2D* bullet) {
    _bullet = bullet;
    Subscribe();
}

void AreaDamageAdapter::SetTask(Damage::IAreaDamageStep* task) { _task = task; }

void AreaDamageAdapter::Subscribe() {
    // The old subscription is dropped first, so SetBullet after Awake rebinds instead of adding a
    // second listener.
    _started = {};
    auto* bullet = _bullet.get();
    if (bullet == nullptr) return;
    // The callback holds a handle, not `this`, because the projectile's event may outlive the
    // adapter.
    Host::Handle<AreaDamageAdapter> self(*this);
    _started = bullet->StartEvent().Subscribe([self] {
        if (AreaDamageAdapter* adapter = self.get()) adapter->OnBulletStart();
    });
}

void AreaDamageAdapter::OnBulletStart() {
    auto* bullet = _bullet.get();
    auto* task = _task.get();
    if (bullet == nullptr || task == nullptr) return;
    // Owner and dealer are read at this moment, so the firing code sets them before StartBullet.
    task->SetStepCaster(bullet->Owner());
    if (const auto* dealer = bullet->DamageDealer()) task->StepDamageDealer().CopyData(*dealer);
}

void AreaDamageAdapter::DeclareFields(Host::TypeBuilder<AreaDamageAdapter>& t) {
    t.Field("_bullet", &AreaDamageAdapter::_bullet).Field("_task", &AreaDamageAdapter::_task);
}

}  // namespace Framework::Utils

HOST_REGISTER_TYPE(Framework::Utils::AreaDamageAdapter, Host::Behaviour);
