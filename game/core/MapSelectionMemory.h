#pragma once
// The scene memories of the chosen stage, written by the stage detail just before the adventure
// scene loads: the stage's difficulty and row, and whether the next round or a repeat of this one
// starts on its own (both force auto play). The second generation's record names a map row.

#include <memory>

#include "framework/scenes/ShortTermMemory.h"
#include "game/data/tables/GameEnums.h"

namespace Framework {
struct AdventureLevelData;
namespace NewData {
struct AdventureMapData;
}
}  // namespace Framework

namespace Framework::Stages {

// The stage row is the map database's, known weakly: a record kept past its database (the
// engine's reset) names no stage rather than a freed one.
class MapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    MapSelectionMemory() = default;
    MapSelectionMemory(Data::Difficulty difficulty, std::weak_ptr<const AdventureLevelData> levelData)
        : Difficulty(difficulty), LevelData(std::move(levelData)) {}
    // The chosen stage's row while its database holds it, else none.
    std::shared_ptr<const AdventureLevelData> Level() const { return LevelData.lock(); }
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    std::weak_ptr<const AdventureLevelData> LevelData;
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
};

// The map row known weakly, as the stage row above: a record kept past its database names no map.
class NewMapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    explicit NewMapSelectionMemory(std::weak_ptr<const NewData::AdventureMapData> mapData)
        : MapData(std::move(mapData)) {}
    // The chosen map's row while its database holds it, else none.
    std::shared_ptr<const NewData::AdventureMapData> Map() const { return MapData.lock(); }
    std::weak_ptr<const NewData::AdventureMapData> MapData;
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
};

}  // namespace Framework::Stages
