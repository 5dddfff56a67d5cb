#pragma once
// The loot side of the items module in one include, for the screens and stores that take it
// whole: the loot kinds and their creators and processors.

#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
