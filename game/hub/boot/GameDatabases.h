#pragma once
// Three small databases the hub builds from the sheets: the chest settings of gameplay, the star
// rewards of each adventure map, and the tower floors by floor id.

#include <map>
#include <memory>
#include <vector>

#include "game/data/rows/ItemRows.h"
#include "game/data/rows/StageRows.h"
#include "game/data/sheets/RSDAsset.h"
#include "game/features/items/LootStandIns.h"
#include "game/features/items/MapRewardInstance.h"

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

class TowerDatabase {
public:
    // A repeated FloorId is a std::invalid_argument naming it.
    explicit TowerDatabase(const std::vector<std::shared_ptr<TowerFloorData>>& floors);

    // False, no row and the error "Floor data does not exist FloorId: <id>" for a floor not stored.
    bool TryGetFloorData(int floorId, std::shared_ptr<TowerFloorData>& floorData) const;
    // Every floor, in the order given.
    const std::vector<std::shared_ptr<TowerFloorData>>& Floors() const { return _floors; }
    int NumberOfFloors() const { return static_cast<int>(_floors.size()); }

private:
    std::map<int, std::shared_ptr<TowerFloorData>> _floorDataLookup;
    std::vector<std::shared_ptr<TowerFloorData>> _floors;
};

}  // namespace Framework
