// The growth fund, the daily gems and the main menu's limited sale open the popup layouts the game
// ships from their shipped store rows, each with the parts its popup fills, and close with their host.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/rows/EconomyRows.h"
#include "game/data/rows/SheetAssetFiles.h"
#include "game/features/shop/offers/PackagePopupLayouts.h"
#include "game/features/shop/packages/LevelPackageStoreItems.h"
#include "game/features/shop/packages/LevelUpPackageScreens.h"
#include "game/features/shop/packages/LimitSales.h"
#include "game/features/shop/packages/StarterPackagePopups.h"
#include "game/features/shop/packages/StarterPackages.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/StoreItemRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Pointer.h"
#include "tests/game/data/rows/SheetTestSupport.h"
#include "tests/game/features/shop/offers/PopupTestItem.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

namespace Framework::Shop {
namespace {

// Opens the shipped popup layouts from the shipped store rows and checks that the parts each popup
// fills are really there. SetUp copies the wanted rows from the Core sheet into the hub's
// database, registers the layouts and their host dialog, and builds a second store manager,
// offers, with just the item classes under test. The test then runs one loop over the rows: open,
// check, press close, and make sure that popup and host are gone. The items are started only once
// the rows are in, because their rungs, amounts and grouped packages come from there.
class OfferPopupLayoutsTest : public PackageTesting::PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        // The group's three packages are listed beside it, as its popup needs their rows for the
        // prices of its lines.
        const std::vector<std::string> ids = {"levelpackage", "dailygem", "limitsale_menuoffer_group", "limitsale_intelligent",
                                              "limitsale_expert", "limitsale_master"};
        for (auto& asset : ReadSheetAssets(RowsTest::SheetsDir()))
            if (asset.SheetName == "Core" && asset.Init(RowsTest::MakeSerializer()))
                for (const auto& row : asset.GetSheet<ShopItemData>())
                    if (std::find(ids.begin(), ids.end(), row->Id) != ids.end()) hub->StoreDatabase->Rows.push_back(row);
        PackagePopupLayouts::Register();
        // The host dialog is added to the manager's list before Initialize is called.
        manager->modalDialogData.push_back(PackagePopupLayouts::HostDialogData());
        manager->Initialize();
        // The grouped packages first: the group finds them when it starts.
        offers = std::make_unique<StoreManager>(
            *hub, *hub->StoreDatabase, manager, *hub->LootFactory,
            std::vector<StoreItemClass>{StoreItemClassOf<LimitSaleIntelligent>("Framework.Shop.LimitSaleIntelligent"),
                                        StoreItemClassOf<LimitSaleExpert>("Framework.Shop.LimitSaleExpert"),
                                        StoreItemClassOf<LimitSaleMaster>("Framework.Shop.LimitSaleMaster"),
                                        StoreItemClassOf<LimitSaleMenuOfferGroup>("Framework.Shop.LimitSaleMenuOfferGroup"),
                                        StoreItemClassOf<LevelPackageStoreItem>("Framework.Shop.LevelPackageStoreItem"),
                                        StoreItemClassOf<DailyGemPackageStoreItem>("Framework.Shop.DailyGemPackageStoreItem")});
        // The services that the fixture filled belong to the hub's own store. This second manager
        // has its own set, so the level and the icon hook are given again.
        offers->ItemServices.fillIconSlot = [this](GeneralItemIconSlot&, const ILoot&) { ++iconsFilled; };
        offers->ItemServices.playerLevel = [this] { return level; };
        // As the hub starts them: the rungs, the daily amounts and the group's packages from their rows.
        for (IStoreItem* item : std::initializer_list<IStoreItem*>{
                 offers->GetStoreItem<LimitSaleIntelligent>(), offers->GetStoreItem<LimitSaleExpert>(), offers->GetStoreItem<LimitSaleMaster>(),
                 offers->GetStoreItem<LimitSaleMenuOfferGroup>(), offers->GetStoreItem<LevelPackageStoreItem>(),
                 offers->GetStoreItem<DailyGemPackageStoreItem>()})
            item->Init(*hub);
    }
    void TearDown() override {
        // The manager was built on references to the hub's database and loot factory, so it goes
        // before the base class frees the hub.
        offers.reset();
        PackageFixture::TearDown();
    }

    // Must never outlive hub; TearDown resets it first.
    std::unique_ptr<StoreManager> offers;
};

// Counts direct children by their own active flag, so a hidden template is left out and a hidden
// parent makes no difference. A null root counts as zero.
int ShownChildren(const Host::Transform* root) {
    int shown = 0;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->GetChild(i).gameObject().activeSelf()) ++shown;
    return shown;
}

TEST_F(OfferPopupLayoutsTest, EachShippedRowOpensItsLayoutWithTheFilledPartsAndClosesItsHost) {
    // Set before the popup opens. Level 10 lies between the ladder's second rung and its third,
    // which asks for 15.
    level = 10;
    struct Case {
        const char* row;
        // Returns void because the ASSERT macros need that. A failed ASSERT leaves only the check,
        // so the loop still closes the popup before the next row.
        std::function<void(BaseModalStorePackage&)> check;
    };
    const Case cases[] = {
        {"levelpackage",
         [](BaseModalStorePackage& shown) {
             auto* popup = dynamic_cast<LevelUpPackageModalPopup*>(&shown);
             ASSERT_NE(popup, nullptr);
             // Five rungs copied under the ladder, the template left hidden; at level 10 the first
             // two can be claimed and the rest are not reached.
             ASSERT_EQ(popup->LvPackages.value().size(), 5u);
             EXPECT_EQ(ShownChildren(popup->rootContent.get()), 5);
             EXPECT_FALSE(popup->lvPackageTemplate->gameObject().activeSelf());
             EXPECT_TRUE(popup->LvPackages.value()[1]->ClaimShown());
             EXPECT_TRUE(popup->LvPackages.value()[2]->NotReachedShown());
             EXPECT_EQ(popup->LvPackages.value()[2]->LevelRequirementText->text(), "Lv 15");
             // The gems of all five rungs together, including those not reached yet.
             EXPECT_EQ(popup->totalGemText->text(), "1250");
             EXPECT_EQ(popup->levelText->text(), "Lvl 10");
             EXPECT_EQ(popup->Price->text(), "$9.99");
             EXPECT_EQ(popup->OriginalPrice->text(), "$19.99");
             EXPECT_TRUE(popup->saleBadge->activeSelf());
             EXPECT_TRUE(popup->BuyButton->gameObject().activeSelf());
         }},
        {"dailygem",
         [](BaseModalStorePackage& shown) {
             auto* popup = dynamic_cast<DailyGemPackageModal*>(&shown);
             ASSERT_NE(popup, nullptr);
             // Not bought yet: the buy part shows and the day count waits for the purchase.
             EXPECT_EQ(popup->Price->text(), "$4.99");
             EXPECT_FALSE(popup->saleBadge->activeSelf());
             EXPECT_FALSE(popup->informationText->gameObject().activeSelf());
             ASSERT_EQ(popup->objectsToDisableOnAlreadyBuy.size(), 3u);
             EXPECT_TRUE(popup->objectsToDisableOnAlreadyBuy.front()->activeSelf());
             // Looks at the parents as well: the button may be active itself and still be hidden
             // by one of the parts switched off after a purchase.
             EXPECT_TRUE(popup->BuyButton->gameObject().activeInHierarchy());
             EXPECT_EQ(ShownChildren(popup->slotRoot.get()), 2);
         }},
        {"limitsale_menuoffer_group",
         [](BaseModalStorePackage& shown) {
             auto* popup = dynamic_cast<LimitSaleOfferMenuGroupPackage*>(&shown);
             ASSERT_NE(popup, nullptr);
             // One line per package of the group, each with its own price.
             ASSERT_EQ(popup->items.value().size(), 3u);
             EXPECT_EQ(ShownChildren(popup->bundleParent.get()), 3);
             // The first and third lines have different prices, which shows that a line takes its
             // price from its own package and not from the group.
             EXPECT_EQ(popup->items.value()[0]->buyButtonText->text(), "$1.99");
             EXPECT_EQ(popup->items.value()[2]->buyButtonText->text(), "$9.99");
             EXPECT_NE(popup->countDownText.get(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_NE(hub->StoreDatabase->GetItem(c.row), nullptr);
        // A new capture for each row, so a failure logged for one is not blamed on the next.
        Host::LogCapture log;
        offers->ShowPopup(std::string(c.row));
        Frames(2);
        EXPECT_FALSE(log.ContainsSubstring("Failed to show package"));
        // Exactly one host, which also depends on the previous row having closed its own.
        ASSERT_EQ(OpenPackageHosts().size(), 1u);
        const auto open = OpenPackagePopups();
        ASSERT_EQ(open.size(), 1u);
        // The popup must hang under the host's content, not merely exist somewhere in the scene.
        EXPECT_TRUE(open.front()->transform().IsChildOf(*OpenPackageHosts().front()->content));
        c.check(*open.front());

        EXPECT_TRUE(Host::UI::Pointer::Click(open.front()->CloseButton->gameObject()));
        // Closing takes some frames. Both the popup and its host must be gone afterwards, or the
        // next row would count two.
        Frames(10);
        EXPECT_TRUE(OpenPackagePopups().empty());
        EXPECT_TRUE(OpenPackageHosts().empty());
    }
}

}  // namespace
}  // namespace Framework::Shop
