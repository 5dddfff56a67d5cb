#pragma once
// The game's arena battle scene over the hub (game/features/scenes/arena/ArenaScene.h).

#include "game/features/scenes/arena/ArenaScene.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/rules/HeroLoadouts.h"  // the scenes' templates build the loadouts with it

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
// The arena battle scene's controller by its own name.
using ArenaSceneController = ArenaSceneControllerGame;

}  // namespace Framework::Stages
