#pragma once
// The game's raid scene: the raid battle over the hub (game/features/scenes/RaidScene.h).

#include "game/features/profile/PlayerData.h"
#include "game/features/scenes/RaidScene.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/presentation/IconSlotHandler.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

inline constexpr const char* kRaidScene = "Raid";

// The scene's objects: the camera whose room the map fills, the controller and its screens.
void BuildRaidScene(Host::Scene& scene, RaidSceneHooks hooks);

class RaidSceneController final : public RaidSceneControllerOf<GameSceneManager> {
public:
    RaidSceneController() = default;
    RaidSceneController(const RaidSceneController&) = default;
};

}  // namespace Framework::Stages
