#pragma once
// The scene memory of the chosen stage, as far as the battle reads it: whether the next round or
// a repeat of this one starts on its own (both force auto play).

#include <memory>

#include "framework/scenes/ShortTermMemory.h"
#include "game/data/rows/StageRows.h"

namespace Framework::Stages {

class MapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
    // The chosen stage: its difficulty and its row.
    Data::Difficulty Difficulty = Data::Difficulty::Normal;
    std::shared_ptr<const AdventureLevelData> LevelData;
};

}  // namespace Framework::Stages
