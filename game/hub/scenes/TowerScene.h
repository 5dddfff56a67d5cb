#pragma once
// The game's tower scene: the tower floor battle over the hub (game/features/scenes/TowerScene.h).

#include "game/features/scenes/TowerScene.h"
#include "game/hub/GameSceneManager.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

inline constexpr const char* kTowerScene = "Tower";
// The scene's objects: the camera whose room the map fills, the controller and its screens.
void BuildTowerScene(Host::Scene& scene, TowerSceneHooks hooks);

class TowerSceneControllerGame final : public TowerSceneControllerOf<GameSceneManager> {
public:
    TowerSceneControllerGame() = default;
    TowerSceneControllerGame(const TowerSceneControllerGame&) = default;
};

}  // namespace Framework::Stages
