// The ad-free items: the one on sale owns both, and whichever the remote value names later keeps
// interstitials off, also for a player whose purchases never counted. Their offer opens the
// shipped popup layout with the shipped rows' price tag and rewards.

#include "game/features/shop/SkipInterstitialAdsStoreItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/SkipInterstitialAdsPackage.h"
#include "game/features/shop/offers/PackagePopupLayouts.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/ui/Pointer.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"
#include "tests/game/features/shop/offers/PopupTestItem.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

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

// The offer of either ad-free item, as the top bar and the beginner package open it, on the rows
// and the popup layout the game ships, in a store of the two items over the package host.
class SkipInterstitialAdsPopupTest : public PackageTesting::PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer()))
                for (const auto& row : asset.GetSheet<ShopItemData>())
                    if (row->Id.rfind("skipinterstitialads", 0) == 0) hub->StoreDatabase->Rows.push_back(row);
        hub->LootFactory->AddLootCreator(std::make_shared<VipPointLootCreator>());
        PackagePopupLayouts::Register();
        manager->modalDialogData.push_back(PackagePopupLayouts::HostDialogData());
        manager->Initialize();
        offers = std::make_unique<StoreManager>(
            *hub, *hub->StoreDatabase, manager, *hub->LootFactory,
            std::vector<StoreItemClass>{StoreItemClassOf<SkipInterstitialAdsStoreItem1>("Framework.Shop.SkipInterstitialAdsStoreItem1"),
                                        StoreItemClassOf<SkipInterstitialAdsStoreItem2>("Framework.Shop.SkipInterstitialAdsStoreItem2")});
        offers->ItemServices.fillIconSlot = [this](GeneralItemIconSlot&, const ILoot&) { ++iconsFilled; };
    }
    void TearDown() override {
        offers.reset();
        PackageFixture::TearDown();
    }
    static SkipInterstitialAdsPackage* OnlyPopup() {
        const auto open = OpenPackagePopups();
        return open.size() == 1 ? dynamic_cast<SkipInterstitialAdsPackage*>(open.front()) : nullptr;
    }

    std::unique_ptr<StoreManager> offers;
};

TEST_F(SkipInterstitialAdsPopupTest, EachAdFreeOfferOpensItsPopupWithItsPriceTagAndRewardsAndSellsItsItem) {
    struct Case {
        const char* item;
        const char* price;
        const char* original;
    };
    for (const Case& c : {Case{"skipinterstitialads1", "$1.99", "$3.99"}, Case{"skipinterstitialads2", "$3.99", "$7.99"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(hub->StoreDatabase->GetItem(c.item), nullptr);
        Host::LogCapture log;
        iconsFilled = 0;
        if (std::string(c.item).back() == '1') offers->ShowPopup<SkipInterstitialAdsStoreItem1>();
        else offers->ShowPopup<SkipInterstitialAdsStoreItem2>();
        Frames(2);
        EXPECT_FALSE(log.ContainsSubstring("Failed to show package"));
        ASSERT_EQ(OpenPackageHosts().size(), 1u);
        SkipInterstitialAdsPackage* popup = OnlyPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->transform().IsChildOf(*OpenPackageHosts().front()->content));
        EXPECT_EQ(popup->Price->text(), c.price);
        EXPECT_EQ(popup->OriginalPrice->text(), c.original);
        EXPECT_EQ(popup->SalePercentage->text(), "50%");
        EXPECT_TRUE(popup->saleBadge->activeSelf());
        // The gems and the VIP points, one icon each under the rewards, the template left hidden.
        EXPECT_EQ(iconsFilled, 2);
        int shown = 0;
        for (const auto& slot : popup->slots.value())
            if (slot && slot->gameObject().activeSelf() && slot->transform().IsChildOf(*popup->slotRoot)) ++shown;
        EXPECT_EQ(shown, 2);
        EXPECT_FALSE(popup->slotTemplate->gameObject().activeSelf());

        EXPECT_TRUE(Host::UI::Pointer::Click(popup->BuyButton->gameObject()));
        EXPECT_EQ(purchases->Started().back(), c.item);
        Frames(10);
        EXPECT_TRUE(OpenPackagePopups().empty());
        EXPECT_TRUE(OpenPackageHosts().empty());
    }
}

}  // namespace
}  // namespace Framework::Shop
