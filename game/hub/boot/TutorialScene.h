#pragma once
// The game's tutorial scene: the tutorial stage over the hub (game/features/scenes/TutorialScene.h).
// A first run goes here from the tap-to-play.

#include "game/features/scenes/TutorialScene.h"
#include "game/hub/boot/GameSceneManager.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

// The scene's objects: the camera whose rooms the map fills, the controller and its screens.
void BuildTutorialScene(Host::Scene& scene);

class TutorialSceneController final : public TutorialSceneControllerOf<GameSceneManager> {
public:
    TutorialSceneController() = default;
    TutorialSceneController(const TutorialSceneController&) = default;
};

}  // namespace Framework::Stages

namespace Framework {
using Stages::TutorialSceneController;
}
