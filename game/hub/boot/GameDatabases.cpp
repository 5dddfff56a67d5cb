/*
 * Builds the reward and tower lookups once, in the constructors, and answers reads from them
 * afterwards. Both constructors skip null rows, so a gap in the sheet data is not an error, and a
 * failed lookup gives an empty result instead of throwing.
 */
#include "game/hub/boot/GameDatabases.h"

#include <stdexcept>
#include <string>

#include "host/log/Log.h"

namespace Framework {

MapRewardDatabase::MapRewardDatabase(int numberOfStages, const LootFactory& lootFactory, const Data::RSDAsset& sheet)
    : MapRewardDatabase(numberOfStages, lootFactory, sheet.GetSheet<AdventureRewardData>()) {}

MapRewardDatabase::MapRewardDatabase(int numberOfStages, const LootFactory& lootFactory,
                                     const std::vector<std::shared_ptr<AdventureRewardData>>& rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        // Indexing creates the entry, so a row without rewards leaves an empty list, which reads
        // the same as an absent map.
        auto& rewards = _rewardLookup[row->Difficulty][row->MapId];
        int k = 1;
        // With numberOfStages 10, a row of three rewards asks for 10, 20 and 30 stars.
        for (const auto& params : row->Rewards) rewards.emplace_back(k++ * numberOfStages, lootFactory.CreateLoot(params));
    }
}

const std::vector<MapRewardInstance>& MapRewardDatabase::GetMapRewards(Difficulty difficulty, int mapId) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<MapRewardInstance> kNone;
    const auto byDifficulty = _rewardLookup.find(difficulty);
    if (byDifficulty == _rewardLookup.end()) return kNone;
    const auto byMap = byDifficulty->second.find(mapId);
    return byMap == byDifficulty->second.end() ? kNone : byMap->second;
}

TowerDatabase::TowerDatabase(const std::vector<std::shared_ptr<TowerFloorData>>& floors) {
    for (const auto& floor : floors) {
        if (!floor) continue;
        // A refused insert throws before the push below, so the map and the list hold the same
        // floors.
        if (!_floorDataLookup.emplace(floor->FloorId, floor).second)
            throw std::invalid_argument("TowerDatabase: floor id " + std::to_string(floor->FloorId) + " is repeated");
        _floors.push_back(floor);
    }
}

bool TowerDatabase::TryGetFloorData(int floorId, std::shared_ptr<TowerFloorData>& floorData) const {
    const auto it = _floorDataLookup.find(floorId);
    if (it == _floorDataLookup.end()) {
        floorData = nullptr;
        Host::Log::Error("Floor data does not exist FloorId: " + std::to_string(floorId));
        return false;
    }
    floorData = it->second;
    return true;
}

}  // namespace Framework
