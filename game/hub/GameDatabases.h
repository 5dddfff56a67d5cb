#pragma once
// Small databases the hub builds from the sheets: the chest settings of gameplay, the star
// rewards of each adventure map, and the tower floors by floor id (with the tower).

#include <map>
#include <memory>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/Loot.h"
#include "game/features/items/MapRewardInstance.h"
#include "game/features/stages/tower/TowerDatabase.h"

namespace Framework {

// The chest rows ("Core") the adventure scene hands to its monster-chest spawning.
class GameplayDatabase {
public:
    explicit GameplayDatabase(std::vector<std::shared_ptr<ChestGameplayData>> chestData)
        : ChestData(std::move(chestData)) {}
    std::vector<std::shared_ptr<ChestGameplayData>> ChestData;
};

class MapRewardDatabase {
public:
    // Every AdventureRewardData row of `sheet`, in row order: its k-th reward (from 1) needs
    // k x numberOfStages stars. Two rows of one map append to one list, each counting from 1.
    MapRewardDatabase(int numberOfStages, const LootFactory& lootFactory, const Data::RSDAsset& sheet);
    // The same from rows already read.
    MapRewardDatabase(int numberOfStages, const LootFactory& lootFactory,
                      const std::vector<std::shared_ptr<AdventureRewardData>>& rows);

    // The map's rewards in row order; empty for a difficulty or map the sheet lacks.
    const std::vector<MapRewardInstance>& GetMapRewards(Difficulty difficulty, int mapId) const;

private:
    std::map<Difficulty, std::map<int, std::vector<MapRewardInstance>>> _rewardLookup;
};

}  // namespace Framework
