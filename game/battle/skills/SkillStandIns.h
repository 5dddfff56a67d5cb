#pragma once
// The summoned minion's master, which the on-hit effects read, kept under this name for the files
// that include it: the minion lives in active/Minion.h.

#include "game/battle/skills/active/Minion.h"
