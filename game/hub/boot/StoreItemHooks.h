#pragma once
// Fills the store items' hooks (StoreManager::ItemServices) from the hub's managers, read when
// an item asks, so managers built after the store manager are found; installs the deployment's
// receipt check.

namespace Framework {
class GameSceneManager;
void FillStoreItemServices(GameSceneManager& hub);
}  // namespace Framework
