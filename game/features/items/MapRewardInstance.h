#pragma once
// One star reward of an adventure map: the loot and how many stars of the map it needs. The hub's
// map-reward database builds them; the world map grants them.

#include <utility>

#include "game/features/items/Loot.h"

namespace Framework {

class MapRewardInstance {
public:
    MapRewardInstance(int requireStarNumber, LootPtr loot) : RequireStarNumber(requireStarNumber), Loot(std::move(loot)) {}
    int RequireStarNumber;
    LootPtr Loot;
};

}  // namespace Framework
