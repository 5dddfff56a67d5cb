#pragma once
// The scene memory of the chosen stage, as far as the battle reads it: whether the next round or
// a repeat of this one starts on its own (both force auto play).

#include "framework/scenes/ShortTermMemory.h"

namespace Framework::Stages {

class MapSelectionMemory : public Tallowpine::SceneManagement::ISceneMemory {
public:
    bool AutoNextRound = false;
    bool AutoRepeatRound = false;
};

}  // namespace Framework::Stages
