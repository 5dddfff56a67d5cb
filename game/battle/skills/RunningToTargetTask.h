#pragma once
// Stand-in for the step that runs the caster towards its target, with its exact name, until the
// monster attack chains build it: the skill engine lets a more urgent skill stop a multi-task
// skill while this exact step runs.

#include "game/battle/skills/SkillTask.h"

namespace Framework::Skills {

class RunningToTargetTask : public SkillTask {};

}  // namespace Framework::Skills
