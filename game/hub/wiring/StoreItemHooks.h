#pragma once
// Fills the store items' hooks (StoreManager::ItemServices) from the hub's managers, read when
// an item asks, so managers built after the store manager are found; installs the deployment's
// receipt check.

namespace Framework {
class GameSceneManager;
namespace Shop {
struct StoreItemServices;
}
void FillStoreItemServices(GameSceneManager& hub);
// The packages' part: reward popup, saves, notices, pets, the Witch's record and costumes, icons.
void FillPackageServices(GameSceneManager& hub, Shop::StoreItemServices& services);
}  // namespace Framework
