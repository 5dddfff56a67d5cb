#pragma once
// The AI behaviour table start-up builds lives with the bots now (game/battle/ai/bots); this header
// stays for its includers. The monster databases are real: game/battle/actors/npc/MonsterDatabase.h.

#include "game/battle/ai/bots/AIBehaviorDatabase.h"
