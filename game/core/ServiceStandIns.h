#pragma once
// Thin stand-ins for services the locator hands out whose own modules are not in the tree yet.
// Each keeps the name and namespace of the real type; when the real one lands, delete its block
// here and include its header instead.

#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/BaseSceneManager.h"
#include "game/core/ICameraManager.h"

namespace Framework {

// Marker of the audio service; nothing fills its slot in this game.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
};

}  // namespace Framework
