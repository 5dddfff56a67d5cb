// The built-in growth funds are sold by the hero played (the growth-fund tab, the main menu's
// offer), never from the bundle list, which shows a row to every hero alike.

#include <gtest/gtest.h>

#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/game/features/shop/ShopSheetHub.h"

namespace Framework::Shop {
namespace {

class GrowthFundRowsTest : public ShopTest::SheetHubTest {};

TEST_F(GrowthFundRowsTest, NoGrowthFundIsABundleRowButEachKeepsItsPopup) {
    for (const auto& row : hub_->StoreDatabase->GetItems(ShopCategory::Bundle))
        EXPECT_EQ(dynamic_cast<LevelPackageStoreItem*>(hub_->StoreManager->GetStoreItem(row->Id)), nullptr) << row->Id;
    StoreManager& store = *hub_->StoreManager;
    for (const auto& row : {store.GetShopItemData<LevelPackageStoreItem>(), store.GetShopItemData<LevelPackageStoreItemWitch>(),
                            store.GetShopItemData<LevelPackageStoreItemFighter>()}) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->PopupPrefabPath.empty()) << row->Id;
    }
}

}  // namespace
}  // namespace Framework::Shop
