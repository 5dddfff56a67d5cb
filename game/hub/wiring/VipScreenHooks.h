#pragma once
// The menu's VIP screen reaches the hub through this builder: the VIP manager and loot factory,
// and the top bar, the gem shop, the icons, the reward popup and the OK notice as callbacks.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
class MenuScenePresenter;
}  // namespace Menus
struct VipScreenServices;
class GameSceneManager;

namespace VipScreenHooksFile {
// The VIP screen's services over the menu and the hub.
VipScreenServices VipServices(Menus::MenuScenePresenter& scene, GameSceneManager& hub);
}  // namespace VipScreenHooksFile

void AddMenuVipScreenBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

}  // namespace Framework
