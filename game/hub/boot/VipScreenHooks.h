#pragma once
// The menu's VIP screen reaches the hub through this builder: the VIP manager and loot factory,
// and the top bar, the gem shop, the icons, the reward popup and the OK notice as callbacks.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
}

void AddMenuVipScreenBuilder(Menus::MenuSceneServices& services);

}  // namespace Framework
