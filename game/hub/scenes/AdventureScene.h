#pragma once
// The game's adventure scene: the adventure stage over the hub (game/features/scenes/AdventureScene.h).

#include "framework/scenes/ShortTermMemory.h"
#include "game/features/scenes/AdventureScene.h"
#include "game/features/scenes/AdventureScreens.h"
#include "game/hub/GameSceneManager.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

// The scene's objects: the controller, its screens and the camera whose rooms the map fills.
void BuildAdventureScene(Host::Scene& scene, AdventureSceneHooks hooks);
// What the menu opens when a stage's screens lead back to it by that road.
void RememberAdventureMenuRoad(Tallowpine::SceneManagement::ShortTermMemory& memory, AdventureMenuRoad road);
// The hero every battle of the game spawns.
inline constexpr const char* kAdventureHeroTemplate = "Gameplay/Hero";
// The hero a grave raises beside the player.
inline constexpr const char* kAdventureAllyTemplate = "Gameplay/Hero_Ally";

class AdventureSceneControllerGame final : public AdventureSceneControllerOf<GameSceneManager> {
public:
    AdventureSceneControllerGame() = default;
    AdventureSceneControllerGame(const AdventureSceneControllerGame&) = default;
};

}  // namespace Framework::Stages
