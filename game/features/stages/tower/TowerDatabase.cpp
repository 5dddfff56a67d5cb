/*
 * Indexes the tower's floor rows by id while keeping the order they came in; lookups go through
 * the map, and a miss is logged and returned as false.
 */
#include "game/features/stages/tower/TowerDatabase.h"

#include <stdexcept>
#include <string>

#include "host/log/Log.h"

namespace Framework {

TowerDatabase::TowerDatabase(const std::vector<std::shared_ptr<TowerFloorData>>& floors) {
    for (const auto& floor : floors) {
        if (!floor) continue;
        // emplace keeps the first entry and returns false for a known id, so a repeat stops
        // construction before it reaches _floors.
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
