#pragma once
// Thin stand-ins for the adventure and tower progress (the game modes and stages module), with
// the names the player data holds. When the module lands, delete this file.

#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/boot/tables/GameEnums.h"

namespace Framework::Stages {

class AdventureProgression {
public:
    Data::Difficulty CurrentDifficulty = Data::Difficulty::Normal;
    int CurrentMapId = 0, CurrentStageId = 0;
    int XPlayerExpCount = 0, XMasteryExpCount = 0, XGoldCount = 0, XItemCount = 0;
    Tallowpine::Util::DateTime ResetXRewardTime{};
};

struct TowerFloorProgression {
    int FloorId = 0;
    bool Complete = false;
};

class TowerProgression {
public:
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
