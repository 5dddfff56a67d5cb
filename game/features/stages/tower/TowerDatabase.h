#pragma once
// The tower's floors by floor id, as the "Core" sheet's TowerFloorData rows give them. It sits
// with the tower so the tower's screens and scene reach it; the hub builds it at start.

#include <map>
#include <memory>
#include <vector>

#include "game/data/rows/StageRows.h"

namespace Framework {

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
