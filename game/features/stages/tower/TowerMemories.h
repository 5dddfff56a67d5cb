#pragma once
// The tower's scene memories: the floor a tower battle fights with the reward made for it in
// advance, and the marker that sends the menu straight back to the tower screen.

#include <memory>

#include "framework/scenes/ShortTermMemory.h"
#include "game/data/rows/StageRows.h"

namespace Framework {
class ILoot;
}

namespace Framework::Stages {

// Written by the floor detail's Fight, read by the tower scene and its result screens; the tower
// never forgets it, so a retry or a replay fights the same floor. A new Fight replaces it.
class TowerFloorMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    TowerFloorMemory(std::shared_ptr<Framework::TowerFloorData> floor, std::shared_ptr<ILoot> reward)
        : TowerFloorData(std::move(floor)), Reward(std::move(reward)) {}
    std::shared_ptr<Framework::TowerFloorData> TowerFloorData;
    std::shared_ptr<ILoot> Reward;  // granted on victory: the loot the detail previewed
};

// Left by the tower's result screens: the menu opens the tower screen, then forgets it.
class OpenTowerMemory : public Tallowpine::SceneManagement::ISceneMemory {};

}  // namespace Framework::Stages
