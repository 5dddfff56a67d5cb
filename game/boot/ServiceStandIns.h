#pragma once
// Thin stand-ins for services the locator hands out whose own modules are not in the tree yet.
// Each keeps the name and namespace of the real type; when the real one lands, delete its block
// here and include its header instead.

#include "host/core/Component.h"

namespace Tallowpine::SceneManagement {

// The persistent scene component that runs the game's scenes.
class BaseSceneManager : public Host::Behaviour {};

// One controller per scene, driven by the scene manager.
class BaseSceneController : public Host::Behaviour {};

}  // namespace Tallowpine::SceneManagement

namespace Framework {

// Marker of the audio service; nothing fills its slot in this game.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;
};

// The hub: the persistent scene manager that owns the game's managers. Behaviour trees of AI heroes
// receive it as their "GameSceneManager" variable.
class GameSceneManager : public Tallowpine::SceneManagement::BaseSceneManager {};

// The gameplay camera of the current battle scene.
class ICameraManager {
public:
    virtual ~ICameraManager() = default;
};

}  // namespace Framework
