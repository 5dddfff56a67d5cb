#pragma once
// Thin stand-ins for services the locator hands out whose own modules are not in the tree yet.
// Each keeps the name and namespace of the real type; when the real one lands, delete its block
// here and include its header instead.

#include "game/boot/ICameraManager.h"
#include "host/core/Component.h"

namespace Tallowpine::SceneManagement {

// The persistent scene component that runs the game's scenes.
class BaseSceneManager : public Host::Behaviour {};

// One controller per scene, driven by the scene manager.
class BaseSceneController : public Host::Behaviour {};

}  // namespace Tallowpine::SceneManagement

namespace Framework {

// The persistent hub that owns every manager and database; quests hand it to their parts.
class GameSceneManager : public Tallowpine::SceneManagement::BaseSceneManager {};

// Marker of the audio service; nothing fills its slot in this game.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
};

}  // namespace Framework
