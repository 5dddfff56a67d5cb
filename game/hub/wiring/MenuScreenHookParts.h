#pragma once
// Callbacks the hub's builders of menu screens share: the top bar with its back control and a
// title, the general icon filler, the asynchronous save, the rewarded-ads offer and the red dots.
// Each holds the menu or the hub by handle and the hub's parts weakly, so a screen that outlives
// them calls nothing.

#include <functional>
#include <string>

#include "game/features/items/Loot.h"
#include "game/features/items/ui/IconSlots.h"

namespace Host {
class Transform;
}
namespace Framework {
class GameSceneManager;
namespace Menus {
class MenuScenePresenter;
}

std::function<void(const std::string& title)> MenuTopBarTitle(Menus::MenuScenePresenter& scene);
std::function<void(GeneralItemIconSlot&, const ILoot&)> GeneralIconFiller(GameSceneManager& hub);
std::function<void()> AsyncGameSave(GameSceneManager& hub);
// The rewarded-ads offer dialog of the hub's ad gifts, saving after a claim.
std::function<void()> AdsRewardsOffer(GameSceneManager& hub);
// Every red-dot badge of the game checked again against the hub.
std::function<void()> RedDotRefresh(GameSceneManager& hub);

// A menu screen's builder handed the hub the menu's services were made from (held by handle: a
// build after the hub went throws HubGoneError rather than reading a freed one).
using HubScreenBuild = void (*)(GameSceneManager& hub, Menus::MenuScenePresenter& scene,
                                Host::Transform& view);
std::function<void(Menus::MenuScenePresenter&, Host::Transform&)> OverHub(GameSceneManager& hub,
                                                                          HubScreenBuild build);

}  // namespace Framework
