#pragma once
// The shop's tab pages reach the hub through this builder: the store, the wallet and bags, the
// ads, the piggy banks, and the shared dialogs, reward popup, progress and saves.

namespace Framework {
namespace Menus {
struct MenuSceneServices;
}
class GameSceneManager;
struct ShopTabServices;

// The tab services of the running hub.
void FillShopTabServices(GameSceneManager& hub, ShopTabServices& services);
void AddMenuShopTabsBuilder(Menus::MenuSceneServices& services, GameSceneManager& hub);

}  // namespace Framework
