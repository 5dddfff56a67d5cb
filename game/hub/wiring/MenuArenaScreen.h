#pragma once
// The hub's builders of the menu's arena screen and of the shop's arena ticket panel (registered
// with the menu scene's services).

#include <memory>

namespace Tallowpine::UI {
class BaseViewPresenter;
}
namespace Host {
class Transform;
}
namespace Framework::Menus {
class MenuScenePresenter;
struct ArenaScreenServices;
struct ArenaShopServices;
}  // namespace Framework::Menus

namespace Framework {

class GameSceneManager;

// What the arena screen and the shop's arena panel reach of the hub and the menu.
Menus::ArenaScreenServices MakeArenaScreenServices(GameSceneManager& hub, Menus::MenuScenePresenter& scene);
Menus::ArenaShopServices MakeArenaShopServices(GameSceneManager& hub);

void BuildMenuArenaScreen(GameSceneManager& hub, Menus::MenuScenePresenter& scene, Host::Transform& view);
// None without the hub's player.
std::shared_ptr<Tallowpine::UI::BaseViewPresenter> BuildMenuArenaShop(GameSceneManager& hub,
                                                                      Menus::MenuScenePresenter& scene,
                                                                      Host::Transform& view);

}  // namespace Framework
