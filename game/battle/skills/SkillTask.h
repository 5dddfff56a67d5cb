#pragma once
// Stand-in for the skill subsystem's step base, with its exact name, until the skills land: a
// task step run for a caster. Paying the cast and starting the cooldown come with the skills.

#include "game/battle/actors/Actor.h"
#include "framework/tasks/Task.h"
#include "host/core/Handle.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

class SkillTask : public Tallowpine::TaskManagement::Task {
public:
    Character::Actor* Caster() const { return _caster.get(); }
    void SetCaster(Character::Actor* caster) { _caster = caster; }

protected:
    SkillTask() = default;
    SkillTask(const SkillTask&) = default;

private:
    Host::Handle<Character::Actor> _caster;
};

}  // namespace Framework::Skills
