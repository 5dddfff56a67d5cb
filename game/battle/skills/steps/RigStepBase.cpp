/*
 * Ties a step to one named event of its caster's animation and gives a chain of steps one shared
 * set of lock holds. The name is resolved to an event definition once, later events are matched
 * against that definition, and the subscription ends with the step.
 */
#include "game/battle/skills/steps/RigStepBase.h"

#include "framework/tasks/TaskRunner.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/skeleton/SkeletonData.h"

namespace Framework::Skills {

void CasterEventStep::ListenCasterEvent(std::string_view eventName) {
    Character::Actor* caster = Caster();
    // Once listening, further calls do nothing, so the callback is subscribed once. A failed
    // lookup leaves _listened empty, so a later call can try again.
    if (!caster || eventName.empty() || _listened.get()) return;
    _eventData = caster->AnimationEngine().FindEvent(eventName);
    if (!_eventData.get()) return;
    caster->AnimationEngine().SubscribeEvent(Character::AnimationEventCallback::Bind<&CasterEventStep::OnAnimationEvent>(*this));
    // Remembers the actor actually subscribed to, so OnDestroy unsubscribes from that one without
    // asking Caster() again.
    _listened = Host::Handle<Character::Actor>(caster);
}

void CasterEventStep::OnAnimationEvent(Host::Skeleton::TrackEntry&, const Host::Skeleton::Event& e) {
    if (_eventData.get() && e.data == _eventData.get()) OnCasterEvent(e);
}

void CasterEventStep::OnDestroy() {
    if (Character::Actor* caster = _listened.get())
        caster->AnimationEngine().UnsubcribeEvent(Character::AnimationEventCallback::Bind<&CasterEventStep::OnAnimationEvent>(*this));
    SkillTask::OnDestroy();
}

void ChainLockHolds::Set(Character::CountedLock& lock, bool locked) {
    if (locked) _holds.Take(lock);
    else _holds.Release(lock);
}

ChainLockHolds& ChainLockHolds::Of(Tallowpine::TaskManagement::Task& step) {
    Host::GameObject* root = &step.gameObject();
    const auto* skillStep = dynamic_cast<SkillTask*>(&step);
    // A SkillTask relies on its own Skill() alone; if that is null, the search goes straight on to
    // the runner.
    if (BaseSkill* skill = skillStep ? skillStep->Skill() : step.gameObject().GetComponentInParent<BaseSkill>(true)) {
        root = &skill->gameObject();
    } else if (auto* runner = step.gameObject().GetComponentInParent<Tallowpine::TaskManagement::TaskRunner>(true)) {
        root = &runner->gameObject();
    }
    if (auto* holds = root->GetComponent<ChainLockHolds>()) return *holds;
    return root->AddComponent<ChainLockHolds>();
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::CasterEventStep, Framework::Skills::SkillTask);
HOST_REGISTER_TYPE(Framework::Skills::ChainLockHolds, Host::Behaviour);
