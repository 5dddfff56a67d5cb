#pragma once
// What the loot slot fillers get of the hub: its stores, dialogs and icons, and the loot kinds of
// costumes, pets and crafting that live above the items.

#include <memory>

#include "game/features/items/ui/IconSlotHandlers.h"

namespace Framework {

class GameSceneManager;

// Reads the hub's parts when called, so it is made after the stores and factories are built.
std::shared_ptr<const IconSlotServices> MakeIconSlotServices(GameSceneManager& hub);

}  // namespace Framework
