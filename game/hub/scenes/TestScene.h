#pragma once
// The game's test scene: the developer's practice stage over the hub
// (game/features/scenes/TestScene.h). No screen loads it; its replay button loads it again.

#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/TestScene.h"
#include "game/hub/GameSceneManager.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/rules/HeroLoadouts.h"  // the scenes' templates build the loadouts with it

namespace Host {
class Scene;
}

namespace Framework::Stages {

inline constexpr const char* kTestScene = "Test";

// The scene's objects: the camera whose rooms the map fills, the controller and its screens.
void BuildTestScene(Host::Scene& scene, WaveSceneHooks hooks);

class TestSceneController final : public TestSceneControllerOf<GameSceneManager> {
public:
    TestSceneController() = default;
    TestSceneController(const TestSceneController&) = default;
};

}  // namespace Framework::Stages
