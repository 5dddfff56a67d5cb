#pragma once
// Callbacks the hub's builders of menu screens share: the top bar with its back control and a
// title, the general icon filler, and the asynchronous save. Each holds the menu by handle and the
// hub's parts weakly, so a screen that outlives them calls nothing.

#include <functional>
#include <string>

#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"

namespace Framework {
class GameSceneManager;
namespace Menus {
class MenuScenePresenter;
}

std::function<void(const std::string& title)> MenuTopBarTitle(Menus::MenuScenePresenter& scene);
std::function<void(GeneralItemIconSlot&, const ILoot&)> GeneralIconFiller(GameSceneManager& hub);
std::function<void()> AsyncGameSave(GameSceneManager& hub);

}  // namespace Framework
