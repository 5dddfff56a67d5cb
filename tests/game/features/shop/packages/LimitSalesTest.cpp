// The main menu's limited sale: the window opens at the first stage won once the unlock condition
// holds, for the row's "reset_time_hours", and never moves or reopens; spending or selling out
// hides it; a restart keeps its end; the popup counts down to it. The gold group's free slot pays
// for its own ad only.

#include "game/features/shop/packages/LimitSales.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/features/shop/IAdsManager.h"
#include "game/features/shop/screens/OfferWidgets.h"
#include "game/features/shop/store/FreeGifts.h"
#include "host/core/Objects.h"
#include "tests/game/features/shop/ScriptedAdsManager.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

namespace PackageTesting {
namespace {

using namespace Framework;
using namespace Framework::Shop;
using Tallowpine::Util::DateTimeExtension;

class LimitSalesTest : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        store->ItemServices.hadSpendMoney = [this] { return spent; };
        store->ItemServices.totalStagesFinished = [this] { return stagesWon; };
        for (const std::string& id : {Item<LimitSaleIntelligent>().ItemId(), Item<LimitSaleExpert>().ItemId(), Item<LimitSaleMaster>().ItemId()})
            Row(id, {LootParams(LootType::Currency, "Gem", "100")});
        auto row = Row(Item<LimitSaleMenuOfferGroup>().ItemId(),
                       {LootParams(LootType::Data, "Reset_Time_Hours", "2"), LootParams(LootType::Data, Item<LimitSaleIntelligent>().ItemId()),
                        LootParams(LootType::Data, "no_such_item"), LootParams(LootType::Data, Item<LimitSaleExpert>().ItemId()),
                        LootParams(LootType::Data, Item<LimitSaleMaster>().ItemId())});
        row->Configs.Dict["UnlockCondition"] = "All";
        row->Configs.Dict["UnlockStage"] = "3";
        for (IStoreItem* item : std::initializer_list<IStoreItem*>{&Item<LimitSaleIntelligent>(), &Item<LimitSaleExpert>(),
                                                                 &Item<LimitSaleMaster>(), &Item<LimitSaleMenuOfferGroup>()})
            item->Init(*hub);
    }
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
    Host::Clock::SetManual(PackagesAt(0, 11));
    WinStage();
    EXPECT_EQ(Group().NextResetTime(), DateTimeExtension::FromClock(PackagesAt(0, 12)));
    Host::Clock::SetManual(PackagesAt(0, 11, 59));
    EXPECT_TRUE(Group().CanShow());
    Host::Clock::SetManual(PackagesAt(0, 12));
    EXPECT_FALSE(Group().CanShow());
    Host::Clock::SetManual(PackagesAt(5, 10));
    WinStage();
    EXPECT_FALSE(Group().CanShow());  // never again
}

TEST_F(LimitSalesTest, AStageBeforeTheUnlockConditionOpensNothingAndTheFirstAfterItDoes) {
    stagesWon = 2;
    WinStage();
    EXPECT_FALSE(Group().NextResetTime());
    stagesWon = 3;
    Host::Clock::SetManual(PackagesAt(0, 10, 30));
    WinStage();
    EXPECT_EQ(Group().NextResetTime(), DateTimeExtension::FromClock(PackagesAt(0, 12, 30)));
}

TEST_F(LimitSalesTest, SpendingOrSellingOutHidesTheOpenWindowAndARestartKeepsItsEnd) {
    WinStage();
    ASSERT_TRUE(Group().CanShow());
    spent = true;
    EXPECT_FALSE(Group().CanShow());
    spent = false;

    Item<LimitSaleIntelligent>().OnBuyItem(*hub, nullptr);
    Item<LimitSaleExpert>().OnBuyItem(*hub, nullptr);
    EXPECT_TRUE(Group().CanShow());
    Item<LimitSaleMaster>().OnBuyItem(*hub, nullptr);
    EXPECT_FALSE(Group().CanShow());
    EXPECT_FALSE(Group().Owned());

    LimitSaleMenuOfferGroup restarted;
    restarted.ReadSave(Group().WriteSave());
    EXPECT_EQ(restarted.startCountdownTime, DateTimeExtension::FromClock(PackagesAt(0, 10)));
    restarted.ReadSave(LimitSaleMenuOfferGroup().WriteSave());  // a closed window saves nothing
    EXPECT_EQ(restarted.startCountdownTime, DateTimeExtension::FromClock(PackagesAt(0, 10)));
}

// A bundle line: its buy button with its price text, the sale part and the sold-out mark.
UIBundleItem& LimitSalesLine(Host::GameObject& root, const std::string& name) {
    Host::GameObject& line = Host::GameObject::CreateWithRect(name, &root.transform());
    auto& bundle = line.AddComponent<UIBundleItem>();
    bundle.buyButton = &PackageButton(line, "Buy");
    bundle.buyButtonText = &PackageLabel(line, "BuyText");
    bundle.salePart = &Host::GameObject::CreateWithRect("Sale", &line.transform());
    bundle.soldOutMark = &Host::GameObject::CreateWithRect("SoldOut", &line.transform());
    return bundle;
}

// A group popup of limited sales: one line per grouped item and the time left.
template <class Popup> Popup& BuildSalePopup(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<Popup>();
    popup.skipAnim = true;
    popup.bundleParent = &Host::GameObject::CreateWithRect("Lines", &root.transform()).transform();
    popup.bundleTemplate = &LimitSalesLine(root, "Line");
    popup.countDownText = &PackageLabel(root, "CountDown");
    return popup;
}

TEST_F(LimitSalesTest, TheMenuPopupListsTheGroupAndCountsDownToTheWindowsEnd) {
    WinStage();
    Host::Clock::SetManual(PackagesAt(0, 11));
    Host::GameObject& root = Host::GameObject::CreateWithRect("Popup");
    auto& popup = BuildSalePopup<LimitSaleOfferMenuGroupPackage>(root);
    popup.storeManager = store;
    popup.SetupItemData(hub->StoreDatabase->GetItem(Group().ItemId()), *hub);
    EXPECT_EQ(popup.bundleItems.size(), 3u);
    EXPECT_EQ(popup._resetTime.value(), DateTimeExtension::FromClock(PackagesAt(0, 12)));
    popup.RefreshCountDown();
    EXPECT_EQ(popup.countDownText->text(), " " + DateTimeExtension::ToReadablePositiveTimeFormat(std::chrono::hours(1)));
}

// The gold group's free slot: its button asks for the "shop_gold" ad, and while the popup is open
// each completed ad of that placement pays the free gold package; an ad another screen asked for
// ("need_gem", the not-enough-gems offer) pays nothing here, nor does any ad once it has closed.
TEST_F(LimitSalesTest, TheGoldGroupPaysItsFreeSlotOnlyForItsOwnAdWhileOpen) {
    ShopTests::ScriptedAdsManager ads;
    store->ItemServices.adsManager = [&ads]() -> IAdsManager* { return &ads; };
    Row(Item<FreeGoldPackage>().ItemId(), {LootParams(LootType::Currency, "Gold", "3000")});
    Row("gold_group", {LootParams(LootType::Data, Item<LimitSaleIntelligent>().ItemId())});
    std::vector<std::string> claims;
    Tallowpine::EventSystem::Subscription claimed(
        "ad_reward_claim", Tallowpine::EventSystem::Callback<std::string, std::string>::Lambda(
                               this, 0, [&claims](std::string location, std::string item) { claims.push_back(location + "/" + item); }));
    Host::GameObject& root = Host::GameObject::CreateWithRect("Popup");
    auto& popup = BuildSalePopup<LimitSaleGroupPackage_GoldPackage>(root);
    popup.freeItem = &LimitSalesLine(root, "Free");
    popup.storeManager = store;
    popup.SetupItemData(hub->StoreDatabase->GetItem("gold_group"), *hub);
    popup.Show();

    popup.freeItem->buyButton->onClick.Invoke();
    EXPECT_EQ(ads.asked, std::vector<std::string>{"shop_gold"});
    const float before = Gold();
    struct Step {
        std::string_view placement;
        float paid;
    };
    for (const Step& step : {Step{AdsKey::need_gem, 0.f}, Step{AdsKey::shop_gold, 3000.f}, Step{AdsKey::shop_gold, 6000.f},
                             Step{AdsKey::SHOP_FREE_GOLD, 6000.f}}) {
        ads.Complete(step.placement);
        EXPECT_EQ(Gold() - before, step.paid) << step.placement;
    }
    EXPECT_EQ(claims, (std::vector<std::string>{"Shop/AdGoldPackage", "Shop/AdGoldPackage"}));

    popup.Hide();
    ads.Complete(AdsKey::shop_gold);
    EXPECT_EQ(Gold() - before, 6000.f);
}

}  // namespace
}  // namespace PackageTesting
