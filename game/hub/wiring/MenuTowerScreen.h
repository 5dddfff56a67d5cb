#pragma once
// The menu's tower screen: the tower and its floors over the menu, with the floor detail that
// loads the tower scene.

#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"

namespace Framework {
class GameSceneManager;
}

namespace Framework::Stages {

// The menu's tower screen: the tower and the current floor's mark.
inline constexpr const char* kTowerTemplate = "Tower/TowerBuilding";
inline constexpr const char* kTowerMarkTemplate = "Tower/TowerMark";
// The physics layer of the floors' boxes (tools/templates_tower.py).
inline constexpr int kTowerFloorClickLayer = 5;

// The tower screen over the menu, as the menu asks when the tower's result screens sent it back.
void OpenTowerScreenOverMenu(MenuSceneController& menu, GameSceneManager& hub);
// The menu's tower button loads the tower's layout ("ui/TowerView"); this builds its presenters.
// It also hands the menu the opener above, over the same hub.
void AddMenuTowerScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

}  // namespace Framework::Stages
