#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <algorithm>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseModalDialog.h"
#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/input/AIVariableWatcher.h"
#include "game/data/rows/RowEnums.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "game/features/stages/adventure/AdventureProgression.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "host/log/Log.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

namespace Framework {
namespace AI {
class BaseMonsterSpawner;
}
struct AdventureLevelData;
class VipManager;
class IconSlotHandler;
class PlayerData;
namespace Data {
class RSDAsset;
}
}  // namespace Framework

namespace Framework::Stages {

struct TowerFloorProgression {
    int FloorId = 0;
    bool Complete = false;
};

class TowerProgression {
public:
    TowerProgression() = default;
    // One floor progression per floor of the database, sorted.
    template <class TowerDatabaseT>
    explicit TowerProgression(const TowerDatabaseT& towerDatabase) {
        for (const auto& floor : towerDatabase.Floors()) Floors.push_back({.FloorId = floor->FloorId, .Complete = false});
        std::sort(Floors.begin(), Floors.end(), [](const auto& a, const auto& b) { return a.FloorId < b.FloorId; });
    }
    bool Unlock = false;
    std::vector<TowerFloorProgression> Floors;
    void SetFloorCompletion(int floorId, bool complete) {
        for (auto& f : Floors)
            if (f.FloorId == floorId) f.Complete = complete;
    }
    // The first floor not complete, else the last; null without floors.
    const TowerFloorProgression* CurrentFloor() const {
        for (const auto& f : Floors)
            if (!f.Complete) return &f;
        return Floors.empty() ? nullptr : &Floors.back();
    }
};

}  // namespace Framework::Stages
