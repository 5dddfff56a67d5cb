// The ad-free items: the one on sale owns both, and whichever the remote value names later keeps
// interstitials off, also for a player whose purchases never counted.

#include "game/features/shop/SkipInterstitialAdsStoreItems.h"

#include <gtest/gtest.h>

#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/hub/boot/BareHub.h"
#include "host/core/Engine.h"

namespace Framework::Shop {
namespace {

class SwitchAds : public IAdsManager {
public:
    bool enabled = true;
    bool EnableInterstitialAd() const override { return enabled; }
    void EnableInterstitialAd(bool enable) override { enabled = enable; }
    bool IsRewardedAdReady() const override { return false; }
    bool TryShowRewardedAd(std::string_view) override { return false; }
    void Initialize() override {}
    void Tick(float) override {}
    void Dispose() override {}
};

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
    SwitchAds ads;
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
    EXPECT_FALSE(ads.enabled);

    // A restart with the other remote value: fresh items read the saved flags, the other is on sale.
    SkipInterstitialAdsStoreItem1 restartedFirst;
    SkipInterstitialAdsStoreItem2 restartedSecond;
    for (BaseSkipInterstitialAdsStoreItem* item : {static_cast<BaseSkipInterstitialAdsStoreItem*>(&restartedFirst),
                                                   static_cast<BaseSkipInterstitialAdsStoreItem*>(&restartedSecond)})
        item->UseServices(&store->ItemServices);
    restartedFirst.ReadSave(first->WriteSave());
    restartedSecond.ReadSave(second->WriteSave());
    remote = 7;
    ads.enabled = true;
    restartedFirst.Init(*hub);
    EXPECT_TRUE(ads.enabled);  // not the item on sale now
    restartedSecond.Init(*hub);
    EXPECT_FALSE(ads.enabled);
    // The hub's after-load step reads this beside the first-purchase flag (CASH_SPEND 0 here).
    EXPECT_TRUE(BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(*store));
}

TEST_F(SkipInterstitialAdsTest, TheItemNotOnSaleOnlyOwnsItself) {
    second->OnBuyItem(*hub, nullptr);
    EXPECT_TRUE(second->Owned());
    EXPECT_FALSE(first->Owned());
    EXPECT_TRUE(ads.enabled);
    EXPECT_FALSE(BaseSkipInterstitialAdsStoreItem::ActiveItemOwned(*store));
}

}  // namespace
}  // namespace Framework::Shop
