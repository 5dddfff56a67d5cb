#pragma once
// The game's tower scene: the tower floor battle over the hub (game/features/scenes/TowerScene.h).

#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/scenes/TowerScene.h"
#include "game/hub/boot/GameSceneManager.h"

namespace Host {
class Scene;
}

namespace Framework::Stages {

inline constexpr const char* kTowerScene = "Tower";
// The menu's tower screen: the tower and the current floor's mark.
inline constexpr const char* kTowerTemplate = "Tower/TowerBuilding";
inline constexpr const char* kTowerMarkTemplate = "Tower/TowerMark";
// The physics layer of the floors' boxes (tools/templates_tower.py).
inline constexpr int kTowerFloorClickLayer = 5;

// The scene's objects: the camera whose room the map fills, the controller and its screens.
void BuildTowerScene(Host::Scene& scene, TowerSceneHooks hooks);
// The tower screen over the menu, as the menu asks when the tower's result screens sent it back.
void OpenTowerScreenOverMenu(MenuSceneController& menu);
// The menu's tower button loads the tower's layout ("ui/TowerView"); this builds its presenters.
void AddMenuTowerScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

class TowerSceneControllerGame final : public TowerSceneControllerOf<GameSceneManager> {
public:
    TowerSceneControllerGame() = default;
    TowerSceneControllerGame(const TowerSceneControllerGame&) = default;
};

}  // namespace Framework::Stages
