#pragma once
// The step that runs the caster towards its target, where the skill engine and multi-task skills
// look for it: the skill engine lets a more urgent skill stop a chain while this exact step runs.

#include "game/battle/skills/steps/CasterMovementSteps.h"
