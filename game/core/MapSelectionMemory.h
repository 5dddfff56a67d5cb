#pragma once
// The scene memories of the chosen stage, written by the stage detail just before the adventure
// scene loads: the stage's difficulty and row, and whether the next round or a repeat of this one
// starts on its own (both force auto play). The second generation's record names a map row.

#include "framework/scenes/ShortTermMemory.h"
#include "game/data/tables/GameEnums.h"

namespace Framework {
struct AdventureLevelData;
namespace NewData {
struct AdventureMapData;
}
}  // namespace Framework

namespace Framework::Stages {

// The rows belong to the map databases, which outlive every scene.
class MapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    MapSelectionMemory() = default;
    MapSelectionMemory(Data::Difficulty difficulty, const AdventureLevelData* levelData) : Difficulty(difficulty), LevelData(levelData) {}
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    const AdventureLevelData* LevelData = nullptr;
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
};

class NewMapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit NewMapSelectionMemory(const NewData::AdventureMapData* mapData) : MapData(mapData) {}
    const NewData::AdventureMapData* MapData = nullptr;
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
};

}  // namespace Framework::Stages
