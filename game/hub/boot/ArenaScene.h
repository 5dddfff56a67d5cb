#pragma once
// The game's arena battle scene over the hub (game/features/scenes/arena/ArenaScene.h).

#include "game/features/scenes/arena/ArenaScene.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/HeroLoadouts.h"  // the scenes' templates build the loadouts with it

namespace Host {
class Scene;
}

namespace Framework::Stages {

inline constexpr const char* kArenaScene = "Arena";

// The scene's objects: the camera whose room the map fills, the controller and its screens.
void BuildArenaScene(Host::Scene& scene, ArenaSceneHooks hooks);

class ArenaSceneControllerGame final : public ArenaSceneControllerOf<GameSceneManager> {
public:
    ArenaSceneControllerGame() = default;
    ArenaSceneControllerGame(const ArenaSceneControllerGame&) = default;
};

}  // namespace Framework::Stages
