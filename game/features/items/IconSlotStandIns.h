#pragma once
// The loot slots and their fillers now live in ui/IconSlots.h and ui/IconSlotHandlers.h; this
// header stays for the screens that still include it by this name.

#include "game/features/items/ui/IconSlotHandlers.h"
#include "game/features/items/ui/IconSlots.h"
