// The main menu's limited sale: the window opens at the first stage won once the unlock condition
// holds, for the row's "reset_time_hours", and never moves or reopens; spending or selling out
// hides it; a restart keeps its end; the popup counts down to it.

#include "game/features/shop/packages/LimitSales.h"

#include "game/features/shop/screens/OfferWidgets.h"
#include "host/core/Objects.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

namespace PackageTesting {
namespace {

using namespace Framework;
using namespace Framework::Shop;
using Tallowpine::Util::DateTimeExtension;

// Checks when the main menu's limited sale opens, closes and hides, using a group of three
// packages whose window lasts two hours. WinStage sends the stage message that can open the
// window, and the manual clock decides whether it is still open. The spent and stagesWon fields
// feed the store's services, so a test can change the player's state between two calls. The
// fixture starts the three packages before the group that refers to them, and the last test shows
// the same group in a hand-built popup.
class LimitSalesTest : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        store->ItemServices.hadSpendMoney = [this] { return spent; };
        store->ItemServices.totalStagesFinished = [this] { return stagesWon; };
        for (const std::string& id : {Item<LimitSaleIntelligent>().ItemId(), Item<LimitSaleExpert>().ItemId(), Item<LimitSaleMaster>().ItemId()})
            Row(id, {LootParams(LootType::Currency, "Gem", "100")});
        // The first entry gives the window's length in hours and the others name the grouped
        // packages. "no_such_item" matches no store item and is dropped, so four names leave three
        // child packages.
        auto row = Row(Item<LimitSaleMenuOfferGroup>().ItemId(),
                       {LootParams(LootType::Data, "Reset_Time_Hours", "2"), LootParams(LootType::Data, Item<LimitSaleIntelligent>().ItemId()),
                        LootParams(LootType::Data, "no_such_item"), LootParams(LootType::Data, Item<LimitSaleExpert>().ItemId()),
                        LootParams(LootType::Data, Item<LimitSaleMaster>().ItemId())});
        row->Configs.Dict["UnlockCondition"] = "All";
        // Compared with stagesWon: two stages won keep the sale locked and three unlock it.
        row->Configs.Dict["UnlockStage"] = "3";
        for (IStoreItem* item : std::initializer_list<IStoreItem*>{&Item<LimitSaleIntelligent>(), &Item<LimitSaleExpert>(),
                                                                 &Item<LimitSaleMaster>(), &Item<LimitSaleMenuOfferGroup>()})
            item->Init(*hub);
    }
    // The stage number grows with each call, so no two wins in a test are the same stage.
    void WinStage() { Tallowpine::EventSystem::Messenger::Broadcast<int, int, int>("cadstage", 0, 0, nextStage++); }
    LimitSaleMenuOfferGroup& Group() { return Item<LimitSaleMenuOfferGroup>(); }

    bool spent = false;
    int stagesWon = 3;
    int nextStage = 0;
};

TEST_F(LimitSalesTest, AStageAtTenOpensTheWindowUntilTwelveAndLaterStagesMoveNothing) {
    EXPECT_EQ(Group().resetAfterHours, 2.f);
    EXPECT_EQ(Group().ChildPackages.size(), 3u);
    EXPECT_FALSE(Group().CanShow());
    EXPECT_FALSE(Group().NextResetTime());

    WinStage();  // 10:00
    // A second win an hour into the window must not restart it. The end stays at 10:00 + 2 h =
    // 12:00 rather than moving to 13:00.
    Host::Clock::SetManual(PackagesAt(0, 11));
    WinStage();
    EXPECT_EQ(Group().NextResetTime(), DateTimeExtension::FromClock(PackagesAt(0, 12)));
    Host::Clock::SetManual(PackagesAt(0, 11, 59));
    EXPECT_TRUE(Group().CanShow());
    // The end is exclusive: the sale still shows at 11:59 and is gone at 12:00 sharp.
    Host::Clock::SetManual(PackagesAt(0, 12));
    EXPECT_FALSE(Group().CanShow());
    // Days after the window has closed, another win finds the sale already used up.
    Host::Clock::SetManual(PackagesAt(5, 10));
    WinStage();
    EXPECT_FALSE(Group().CanShow());  // never again
}

TEST_F(LimitSalesTest, AStageBeforeTheUnlockConditionOpensNothingAndTheFirstAfterItDoes) {
    // A win while the condition fails must leave no start time behind, or the later win could not
    // open the window.
    stagesWon = 2;
    WinStage();
    EXPECT_FALSE(Group().NextResetTime());
    stagesWon = 3;
    Host::Clock::SetManual(PackagesAt(0, 10, 30));
    WinStage();
    // Two hours from the win at 10:30 that opened it, not from the earlier one at 10:00.
    EXPECT_EQ(Group().NextResetTime(), DateTimeExtension::FromClock(PackagesAt(0, 12, 30)));
}

TEST_F(LimitSalesTest, SpendingOrSellingOutHidesTheOpenWindowAndARestartKeepsItsEnd) {
    WinStage();
    ASSERT_TRUE(Group().CanShow());
    spent = true;
    EXPECT_FALSE(Group().CanShow());
    // Spending is asked for on each CanShow call and not remembered by the group, so clearing the
    // flag lets the rest of the test see the window open again.
    spent = false;

    Item<LimitSaleIntelligent>().OnBuyItem(*hub, nullptr);
    Item<LimitSaleExpert>().OnBuyItem(*hub, nullptr);
    // Two of three are sold, and one package left is enough to keep the sale up.
    EXPECT_TRUE(Group().CanShow());
    Item<LimitSaleMaster>().OnBuyItem(*hub, nullptr);
    EXPECT_FALSE(Group().CanShow());
    // Selling out hides the group but does not make the group itself owned.
    EXPECT_FALSE(Group().Owned());

    // A fresh item outside the store, so what it knows comes from the save text alone. The text
    // keeps the start, 10:00, from which the end follows.
    LimitSaleMenuOfferGroup restarted;
    restarted.ReadSave(Group().WriteSave());
    EXPECT_EQ(restarted.startCountdownTime, DateTimeExtension::FromClock(PackagesAt(0, 10)));
    // Reading the save of a group that never opened leaves the start time as it was instead of
    // clearing it.
    restarted.ReadSave(LimitSaleMenuOfferGroup().WriteSave());  // a closed window saves nothing
    EXPECT_EQ(restarted.startCountdownTime, DateTimeExtension::FromClock(PackagesAt(0, 10)));
}

// The main menu's popup: one line per grouped item and the window's time left.
void BuildMenuSalePopup(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<LimitSaleOfferMenuGroupPackage>();
    popup.skipAnim = true;
    popup.bundleParent = &Host::GameObject::CreateWithRect("Lines", &root.transform()).transform();
    // The line to copy hangs under the root and not under bundleParent, which keeps it apart from
    // the lines made for the group.
    Host::GameObject& line = Host::GameObject::CreateWithRect("Line", &root.transform());
    auto& bundle = line.AddComponent<UIBundleItem>();
    bundle.buyButton = &PackageButton(line, "Buy");
    bundle.buyButtonText = &PackageLabel(line, "BuyText");
    bundle.salePart = &Host::GameObject::CreateWithRect("Sale", &line.transform());
    bundle.soldOutMark = &Host::GameObject::CreateWithRect("SoldOut", &line.transform());
    // Set before SetupItemData runs, since the three lines are made from this template.
    popup.bundleTemplate = &bundle;
    popup.countDownText = &PackageLabel(root, "CountDown");
}

TEST_F(LimitSalesTest, TheMenuPopupListsTheGroupAndCountsDownToTheWindowsEnd) {
    WinStage();
    Host::Clock::SetManual(PackagesAt(0, 11));
    Host::GameObject& root = Host::GameObject::CreateWithRect("Popup");
    BuildMenuSalePopup(root);
    auto& popup = *root.GetComponent<LimitSaleOfferMenuGroupPackage>();
    popup.storeManager = store;
    popup.SetupItemData(hub->StoreDatabase->GetItem(Group().ItemId()), *hub);
    EXPECT_EQ(popup.bundleItems.size(), 3u);
    EXPECT_EQ(popup._resetTime.value(), DateTimeExtension::FromClock(PackagesAt(0, 12)));
    // Called directly because the test runs no frames. At 11:00 with the end at 12:00, one hour is
    // left.
    popup.RefreshCountDown();
    EXPECT_EQ(popup.countDownText->text(), " " + DateTimeExtension::ToReadablePositiveTimeFormat(std::chrono::hours(1)));
}

}  // namespace
}  // namespace PackageTesting
