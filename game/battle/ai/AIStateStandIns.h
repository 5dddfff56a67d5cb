#pragma once
// The monster brain's states that statuses and skills reach for (the idle state a panic asks for,
// the dodge a taunt holds shut, the state a caster holds while a skill drives it), kept under this
// name for the files that include it.

#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/ai/UtilityStates.h"
