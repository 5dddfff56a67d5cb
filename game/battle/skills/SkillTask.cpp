/*
 * Triggers a skill's manual casting and cooldown from the steps of its task chain. Begin may do
 * both, End only the cooldown, and OnStop makes up a cooldown that is not running when the chain
 * is cut short. A step without a skill touches neither.
 */
#include "game/battle/skills/SkillTask.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

int SkillTask::SkillId() const {
    const BaseSkill* skill = Skill();
    return skill ? skill->Id() : _skillId;
}

void SkillTask::StagehostAwake() {
    Task::StagehostAwake();
    if (!_actor) _actor = gameObject().GetComponentInParent<Character::Actor>(true);
    if (!_skill) _skill = gameObject().GetComponentInParent<BaseSkill>(true);
}

void SkillTask::Begin() {
    Task::Begin();
    BaseSkill* skill = Skill();
    if (Ignore() || !skill) return;
    if (skill->InvokeCastingSkillManually() && _invokeCastingSkill) skill->InvokeCastingSkill();
    // Begin and End each want their own flag alone: with both set, neither starts the cooldown and
    // it is left to OnStop.
    if (skill->StartCooldownManually() && _cooldownAtBegin && !_cooldownAtEnd) skill->StartCooldown();
}

void SkillTask::End() {
    Task::End();
    BaseSkill* skill = Skill();
    if (Ignore() || !skill) return;
    if (skill->StartCooldownManually() && _cooldownAtEnd && !_cooldownAtBegin) skill->StartCooldown();
}

void SkillTask::OnStop() {
    BaseSkill* skill = Skill();
    // The IsCooldowning test keeps a cooldown that Begin already started from starting over.
    // Ignore is not asked here.
    if (skill && !skill->IsCooldowning() && skill->StartCooldownManually() && (_cooldownAtBegin || _cooldownAtEnd))
        skill->StartCooldown();
    // Completed first, so an override of Interrupt already finds the step finished.
    SetIsCompleted(true);
    Interrupt();
}

void SkillTask::DeclareFields(Host::TypeBuilder<SkillTask>& t) {
    t.Field("_skillId", &SkillTask::_skillId)
        .Field("_invokeCastingSkill", &SkillTask::_invokeCastingSkill)
        .Field("_cooldownAtBegin", &SkillTask::_cooldownAtBegin)
        .Field("_cooldownAtEnd", &SkillTask::_cooldownAtEnd)
        .Field("_skill", &SkillTask::_skill)
        .Field("_actor", &SkillTask::_actor);
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::IStopHandler);
HOST_REGISTER_TYPE(Framework::Skills::SkillTask, Tallowpine::TaskManagement::Task, Framework::Skills::IStopHandler);
