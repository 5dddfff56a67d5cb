/*
 * Indexes adventure reward rows by difficulty and then by map id, so that a map's star rewards are
 * found with two lookups. The sheet constructor only fetches the rows and delegates to the
 * constructor that fills the index.
 */
#include "game/hub/GameDatabases.h"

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
        auto& rewards = _rewardLookup[row->Difficulty][row->MapId];
        int k = 1;
        // With 20 stages, a row of three rewards gets the thresholds 20, 40 and 60.
        for (const auto& params : row->Rewards) rewards.emplace_back(k++ * numberOfStages, lootFactory.CreateLoot(params));
    }
}

const std::vector<MapRewardInstance>& MapRewardDatabase::GetMapRewards(Difficulty difficulty, int mapId) const {
    // Static, so the reference returned for a miss stays valid after the call.
    static const std::vector<MapRewardInstance> kNone;
    const auto byDifficulty = _rewardLookup.find(difficulty);
    if (byDifficulty == _rewardLookup.end()) return kNone;
    const auto byMap = byDifficulty->second.find(mapId);
    return byMap == byDifficulty->second.end() ? kNone : byMap->second;
}

}  // namespace Framework
