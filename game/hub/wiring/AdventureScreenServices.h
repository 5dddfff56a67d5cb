#pragma once
// What the adventure's menu screens reach on the hub's floor, bound to one hub: the shared
// dialogs, the item icons, the save, the reward popup and the battle loadout.

#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"

namespace Framework {

class GameSceneManager;
namespace Menus {
class MenuScenePresenter;
}

// `openItemShop` belongs to the menu scene that shows the screens.
StageDetailServices MakeStageDetailServices(GameSceneManager& hub, std::function<void(bool)> openItemShop);
// The world map of the menu `scene`: its menu links, top bar and home figure are the scene's.
MapSelectionServices MakeMapSelectionServices(GameSceneManager& hub, Menus::MenuScenePresenter& scene);
// The hub's map-reward database.
MapRewardLookup MakeMapRewardLookup(GameSceneManager& hub);

}  // namespace Framework
