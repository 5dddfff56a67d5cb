// The ad-free items: the one on sale owns both, and whichever the remote value names later keeps
// interstitials off, also for a player whose purchases never counted.

#include "game/features/shop/SkipInterstitialAdsStoreItems.h"

#include <gtest/gtest.h>

#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/boot/BareHub.h"
#include "host/core/Engine.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"

namespace Framework::Shop {
namespace {

class SkipInterstitialAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        hub = MakeBareHub();
        store = hub->StoreManager.get();
        store->ItemServices.adsManager = [this]() -> IAdsManager* { return &ads; };
        store->ItemServices.skipInterstitialAdsPackage = [this] { return remote; };
        first = store->GetStoreItem<SkipInterstitialAdsStoreItem1>();
        second = store->GetStoreItem<SkipInterstitialAdsStoreItem2>();
    }
    void TearDown() override {
        hub.reset();
        Host::Engine::Reset();
    }

    BareHubPtr hub;
    StoreManager* store = nullptr;
    ShopTests::ScriptedAdsManager ads;
    int remote = 1;
    SkipInterstitialAdsStoreItem1* first = nullptr;
    SkipInterstitialAdsStoreItem2* second = nullptr;
};

TEST_F(SkipInterstitialAdsTest, BuyingTheItemOnSaleOwnsBothAndTheOtherKeepsAdsOffAfterTheRemoteValueChanges) {
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    EXPECT_FALSE(BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(*store));

    first->OnBuyItem(*hub, nullptr);
    EXPECT_TRUE(first->Owned());
    EXPECT_TRUE(second->Owned());
    EXPECT_FALSE(ads.interstitials);

    // A restart with the other remote value: fresh items read the saved flags, the other is on sale.
    SkipInterstitialAdsStoreItem1 restartedFirst;
    SkipInterstitialAdsStoreItem2 restartedSecond;
    for (BaseSkipInterstitialAdsStoreItem* item : {static_cast<BaseSkipInterstitialAdsStoreItem*>(&restartedFirst),
                                                   static_cast<BaseSkipInterstitialAdsStoreItem*>(&restartedSecond)})
        item->UseServices(&store->ItemServices);
    restartedFirst.ReadSave(first->WriteSave());
    restartedSecond.ReadSave(second->WriteSave());
    remote = 7;
    ads.interstitials = true;
    restartedFirst.Init(*hub);
    EXPECT_TRUE(ads.interstitials);  // not the item on sale now
    restartedSecond.Init(*hub);
    EXPECT_FALSE(ads.interstitials);
    // The hub's after-load step reads this beside the first-purchase flag (CASH_SPEND 0 here).
    EXPECT_TRUE(BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(*store));
}

TEST_F(SkipInterstitialAdsTest, TheItemNotOnSaleOnlyOwnsItself) {
    second->OnBuyItem(*hub, nullptr);
    EXPECT_TRUE(second->Owned());
    EXPECT_FALSE(first->Owned());
    EXPECT_TRUE(ads.interstitials);
    EXPECT_FALSE(BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(*store));
}

}  // namespace
}  // namespace Framework::Shop
