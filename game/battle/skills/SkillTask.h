#pragma once
// The step base of a skill's task chain: a `Task` that knows its skill and its caster and ties its
// begin, end and interruption to the skill's manual payment and manual cooldown.

#include "framework/tasks/Task.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/skills/BaseSkill.h"
#include "host/core/Handle.h"

namespace Framework::Skills {

// A component that must undo its work when its multi-task skill is stopped.
class IStopHandler {
public:
    virtual ~IStopHandler() = default;
    virtual void OnStop() = 0;
};

class SkillTask : public Tallowpine::TaskManagement::Task, public IStopHandler {
public:
    SkillTask() = default;

    Character::Actor* Caster() const { return _actor.get(); }
    void SetCaster(Character::Actor* caster) { _actor = caster; }
    BaseSkill* Skill() const { return _skill.get(); }
    void SetSkill(BaseSkill* skill) { _skill = skill; }
    // The skill's id, or the step's own when it belongs to no skill.
    int SkillId() const;
    bool InvokesCastingSkill() const { return _invokeCastingSkill; }
    void SetInvokeCastingSkill(bool invoke) { _invokeCastingSkill = invoke; }
    bool CooldownAtBegin() const { return _cooldownAtBegin; }
    void SetCooldownAtBegin(bool value) { _cooldownAtBegin = value; }
    bool CooldownAtEnd() const { return _cooldownAtEnd; }
    void SetCooldownAtEnd(bool value) { _cooldownAtEnd = value; }

    // Fills the caster and the skill from the step's object or its parents, where not set.
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    // The skill was stopped: a cooldown flag starts its manual cooldown if it is not running yet,
    // then the step completes and undoes its work.
    void OnStop() override;
    // Undoes what the step started (locks, invincibility, movement, animation); empty here.
    virtual void Interrupt() {}

    static void DeclareFields(Host::TypeBuilder<SkillTask>& t);

private:
    int _skillId = NoSkillId;
    bool _invokeCastingSkill = false;
    bool _cooldownAtBegin = false;
    bool _cooldownAtEnd = false;
    Host::Handle<BaseSkill> _skill;
    Host::Handle<Character::Actor> _actor;
};

}  // namespace Framework::Skills
