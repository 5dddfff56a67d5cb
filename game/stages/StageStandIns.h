#pragma once
// Thin stand-ins for the game modes and stages module, with the names the rest of the game uses:
// the adventure and tower progress the player data holds, and the spawner and adventure scene a
// bot's tree reads. When the module lands, delete this file.

#include <vector>

#include "framework/util/DateTimeExtension.h"
#include "game/boot/tables/GameEnums.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Bound2D.h"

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

// A stage's monster spawner: whether every wave of its stage has been cleared.
class MonsterSpawner : public Host::Behaviour {
public:
    bool IsStageClear() const { return stageClear; }
    bool stageClear = false;  // set by the stage flow (tests set it directly)
};

// The adventure scene's controller: its spawner, whether a wave is being entered, the map bound.
class AdventureSceneController : public Host::Behaviour {
public:
    MonsterSpawner* Spawner() const { return spawner.get(); }
    bool IsEnteringWave() const { return enteringWave; }
    const Host::Bound2D& MapBound() const { return mapBound; }

    Host::Handle<MonsterSpawner> spawner;
    bool enteringWave = false;
    Host::Bound2D mapBound;
};

}  // namespace Framework::Stages
