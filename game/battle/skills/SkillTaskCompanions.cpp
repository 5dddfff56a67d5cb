/*
 * Hands a projectile's owner to the skill step as its caster when the projectile raises its start
 * event.
 */
#include "game/battle/skills/SkillTaskCompanions.h"

#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

void SkillTaskBulletAdapter::Awake() {
    // The bullet must be set by now: a later Set does not subscribe.
    if (auto* bullet = _bullet.get()) _started = bullet->StartEvent().Subscribe([this] { OnBulletStart(); });
}

void SkillTaskBulletAdapter::OnBulletStart() {
    auto* bullet = _bullet.get();
    auto* task = _task.get();
    // Read at the start, not in Awake, so the step follows the owner of that moment.
    if (bullet && task) task->SetCaster(bullet->Owner());
}

void SkillTaskBulletAdapter::DeclareFields(Host::TypeBuilder<SkillTaskBulletAdapter>& t) {
    t.Field("_bullet", &SkillTaskBulletAdapter::_bullet).Field("_task", &SkillTaskBulletAdapter::_task);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::SkillTaskBulletAdapter, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::Skills::RepeatTask, Host::Behaviour);
