// The one-off packages: daily gems for each UTC midnight up to the end (paid once however often
// it is asked while its notice is open), the starter's 3-day window from the first load, the
// beginner package free for an owner of the ad-free package, the seasonal bundles' gems and the
// Witch, and the first costume purchase's tier-III guarantee.

#include "game/features/shop/packages/StarterPackages.h"

#include <functional>

#include "game/core/ServiceLocator.h"
#include "game/features/shop/SkipInterstitialAdsStoreItems.h"
#include "game/features/shop/packages/StarterPackagePopups.h"
#include "game/features/shop/heroes/HeroStoreItems.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Pointer.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/shop/packages/PackageTestSupport.h"

namespace PackageTesting {
namespace {

using namespace Framework;
using namespace Framework::Shop;
using Tallowpine::Util::DateTimeExtension;

class StarterPackagesTest : public PackageFixture {
protected:
    void SetUp() override {
        PackageFixture::SetUp();
        store->ItemServices.showOkDialog = [this](const std::string& text, std::function<void()> onClose) {
            if (!dialogsOpen) return false;
            notices.push_back(text);
            closes.push_back(std::move(onClose));
            return true;
        };
    }
    // Bought at `hour` on day 0; 50 gems a day for `days` days.
    DailyGemPackageStoreItem& DailyGems(int hour, int days) {
        auto& daily = Item<DailyGemPackageStoreItem>();
        Row(daily.ItemId(), {LootParams(LootType::Currency, "Gem", "300"), LootParams(LootType::Null, "DailyGem", "50", std::to_string(days))});
        daily.Init(*hub);
        Host::Clock::SetManual(PackagesAt(0, hour));
        daily.OnBuyItem(*hub, nullptr);
        return daily;
    }
    void CloseNotice(std::size_t i) {
        if (closes[i]) closes[i]();
    }

    bool dialogsOpen = true;
    std::vector<std::string> notices;
    std::vector<std::function<void()>> closes;
};

TEST_F(StarterPackagesTest, DailyGemsBoughtAtElevenAtNightPayOneDayHalfAnHourAfterMidnight) {
    auto& daily = DailyGems(23, 30);
    Host::Clock::SetManual(PackagesAt(0, 23, 50));
    daily.TryCollectDailyGem(nullptr);
    EXPECT_TRUE(notices.empty());  // nothing on the day of purchase

    Host::Clock::SetManual(PackagesAt(1, 0, 30));
    dialogsOpen = false;
    daily.TryCollectDailyGem(nullptr);  // no notice: nothing paid, the day stays collectable
    dialogsOpen = true;
    Tallowpine::EventSystem::Messenger::Broadcast<Menus::MainMenuPresenter*>("mainmenu", nullptr);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FLOAT_EQ(Gems(), 0.f);  // paid when the notice closes
    CloseNotice(0);
    EXPECT_FLOAT_EQ(Gems(), 50.f);
    EXPECT_EQ(daily.DayPassed(), 1);
    EXPECT_EQ(daily.TotalGemReceive(), 50);
    EXPECT_EQ(daily.NextDayReward(), DateTimeExtension::FromClock(PackagesAt(2, 0)));
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->ProductId, "DailyGemPackage");
    daily.TryCollectDailyGem(nullptr);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(daily.Owned());
}

TEST_F(StarterPackagesTest, ThirtyDaysUnvisitedForFortyPayToTheEndAndCloseWithTheNotice) {
    auto& daily = DailyGems(9, 30);
    Host::Clock::SetManual(PackagesAt(40, 12));
    daily.TryCollectDailyGem(nullptr);
    CloseNotice(0);
    EXPECT_FLOAT_EQ(Gems(), 30 * 50.f);
    EXPECT_FALSE(daily.Owned());
    EXPECT_EQ(notices.size(), 2u);  // the collection's, then the end's
    EXPECT_EQ(saves, 1);

    // Ended, it can be bought again; a purchase while running is ignored.
    daily.OnBuyItem(*hub, nullptr);
    EXPECT_EQ(daily.BuyDate(), DateTimeExtension::FromClock(PackagesAt(40, 0)));
    Host::Clock::SetManual(PackagesAt(43, 12));
    daily.OnBuyItem(*hub, nullptr);
    EXPECT_EQ(daily.BuyDate(), DateTimeExtension::FromClock(PackagesAt(40, 0)));
}

TEST_F(StarterPackagesTest, TwoCollectionsBeforeTheFirstNoticeClosesPayOnce) {
    auto& daily = DailyGems(9, 30);
    Host::Clock::SetManual(PackagesAt(3, 12));
    daily.TryCollectDailyGem(nullptr);  // the main menu
    daily.TryCollectDailyGem(nullptr);  // the popup's countdown
    ASSERT_EQ(notices.size(), 1u);
    CloseNotice(0);
    EXPECT_FLOAT_EQ(Gems(), 3 * 50.f);

    // The save keeps the days collected; the amounts come from the row.
    DailyGemPackageStoreItem reloaded;
    reloaded.ReadSave(daily.WriteSave());
    EXPECT_TRUE(reloaded.Owned());
    EXPECT_EQ(reloaded.LastRewardDate(), DateTimeExtension::FromClock(PackagesAt(3, 0)));
    EXPECT_EQ(reloaded.GemRewardEachDay(), 0);
}

TEST_F(StarterPackagesTest, TheStarterShowsForExactlyThreeDaysFromTheLoadThatLacksItsDate) {
    auto& starter = Item<StarterPackageStoreItem>();
    starter.ReadSave(std::nullopt);
    starter.Init(*hub);
    const auto saved = starter.WriteSave();
    Host::Clock::SetManual(PackagesAt(3, 10));
    EXPECT_TRUE(starter.CanShow());
    starter.ReadSave(saved);  // a restart keeps the end
    Host::Clock::SetManual(PackagesAt(3, 10) + std::chrono::seconds(1));
    EXPECT_FALSE(starter.CanShow());
    EXPECT_FALSE(starter.Owned());

    // An older text without the date starts its 3 days at this load.
    starter.ReadSave("False;False");
    EXPECT_TRUE(starter.CanShow());
    starter.OnBuyItem(*hub, nullptr);
    EXPECT_FALSE(starter.CanShow());
}

// The starter's popup counts down to its end ("Time_Limit" and the readable time, zero once past);
// the daily gems' popup shows the days, the gems and the time to the next midnight as whole
// hours, minutes and seconds without leading zeros.
TEST_F(StarterPackagesTest, TheStarterAndDailyGemPopupsCountDownInTheirOwnFormats) {
    if (!Host::FindObjectOfType<ServiceLocator>()) Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
    const auto texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{
        {"Time_Limit", "Left:"}, {"shop_daiy_gem_extra_info", "Day {0}, {1} gems, next in {2}"}});
    ServiceLocator::RegisterLocalizationManager(texts);  // the locator holds it weakly
    auto& item = Item<StarterPackageStoreItem>();
    item.ReadSave(std::nullopt);  // ends 3 days from now, day 3 at 10:00
    Row(item.ItemId(), {});
    Host::GameObject& starterRoot = Host::GameObject::CreateWithRect("Starter");
    auto& starter = starterRoot.AddComponent<StarterPackage>();
    starter.timeLeft = &PackageLabel(starterRoot, "TimeLeft");
    starter.storeManager = store;
    starter.SetupItemData(hub->StoreDatabase->GetItem(item.ItemId()), *hub);
    Host::Clock::SetManual(PackagesAt(1, 7, 59) + std::chrono::milliseconds(29500));
    starter.RefreshTimeLeft();
    EXPECT_EQ(starter.timeLeft->text(), "Left: 2d 2h 30s ");
    Host::Clock::SetManual(PackagesAt(3, 10) + std::chrono::seconds(5));
    starter.RefreshTimeLeft();
    EXPECT_EQ(starter.timeLeft->text(), "Left: 0 seconds");

    auto& daily = DailyGems(10, 30);
    Host::GameObject& dailyRoot = Host::GameObject::CreateWithRect("DailyGem");
    auto& popup = dailyRoot.AddComponent<DailyGemPackageModal>();
    popup.informationText = &PackageLabel(dailyRoot, "Info");
    popup.storeManager = store;
    popup.SetupItemData(hub->StoreDatabase->GetItem(daily.ItemId()), *hub);
    popup.RefreshInformation();
    EXPECT_EQ(popup.informationText->text(), "Day 0, 0 gems, next in 14:0:0");
    Host::Clock::SetManual(PackagesAt(0, 22, 58) + std::chrono::milliseconds(50500));
    popup.RefreshInformation();
    EXPECT_EQ(popup.informationText->text(), "Day 0, 0 gems, next in 1:1:9");
}

// The beginner popup with its get-it-now button.
void BuildBeginnerPopup(Host::GameObject& root) {
    root.AddComponent<Host::UI::Canvas>();
    auto& popup = root.AddComponent<BeginnerPackage>();
    popup.skipAnim = true;
    popup.BuyButton = &PackageButton(root, "Buy");
    popup.CloseButton = &PackageButton(root, "Close");
    popup.GetItNowButton = &PackageButton(root, "GetItNow");
}

TEST_F(StarterPackagesTest, TheAdFreeOwnersGetItNowGrantsTheBeginnerRewardsOnceAndCloses) {
    auto& beginner = Item<BeginnerPackageStoreItem>();
    const auto row = Row(beginner.ItemId(), {LootParams(LootType::Currency, "Gold", "10000")});
    store->ItemServices.skipInterstitialAdsPackage = [] { return 1; };
    Item<SkipInterstitialAdsStoreItem1>().ReadSave("True;True");
    Host::TemplateRegistry::Register("test-packages/Beginner", &BuildBeginnerPopup);
    auto& popup = *Host::Instantiate(*Host::TemplateRegistry::Get("test-packages/Beginner")).GetComponent<BeginnerPackage>();
    popup.storeManager = store;
    popup.SetupItemData(row, *hub);
    Frames(1);
    EXPECT_TRUE(Host::UI::Pointer::Click(popup.GetItNowButton->gameObject()));
    EXPECT_FLOAT_EQ(Gold(), 10000.f);
    EXPECT_TRUE(beginner.Owned());
    EXPECT_FALSE(beginner.CanShow());
    popup.OnClickGetItNow(row);  // a second press before the popup is gone
    EXPECT_FLOAT_EQ(Gold(), 10000.f);
    Frames(2);
    EXPECT_TRUE(Host::FindObjectsOfType<BeginnerPackage>().empty());

    // Bought before the package held the pet: pet "4" once, at the next start.
    std::vector<std::string> given;
    store->ItemServices.ownsPet = [](const std::string&) { return false; };
    store->ItemServices.givePet = [&given](const std::string& id) { given.push_back(id); };
    BeginnerPackageStoreItem old;
    old.UseServices(&store->ItemServices);
    old.ReadSave("True;True");
    old.Init(*hub);
    old.ReadSave(old.WriteSave());
    old.Init(*hub);
    EXPECT_EQ(given, std::vector<std::string>{"4"});
}

TEST_F(StarterPackagesTest, TheWitchBundlePaysGemsWhenSheIsOwnedAndOtherwiseUnlocksAndSelectsHer) {
    std::vector<Data::CharacterType> records, dressed;
    store->ItemServices.ensureHeroRecord = [&records](Data::CharacterType hero) { records.push_back(hero); };
    store->ItemServices.wearLooseCostumes = [&dressed](Data::CharacterType hero) { dressed.push_back(hero); };
    auto& witch = Item<WitchCharacterStoreItem>();
    auto& bundle = Item<NoelBundle2StoreItem>();

    witch.ReadSave("True");
    bundle.OnBuyItem(*hub, nullptr);
    EXPECT_FLOAT_EQ(Gems(), 500.f);
    EXPECT_EQ(Data::Constant::CurrentCharacter, Data::CharacterType::Warrior);
    EXPECT_TRUE(records.empty());

    witch.ReadSave("False");
    bundle.OnBuyItem(*hub, nullptr);
    EXPECT_FLOAT_EQ(Gems(), 500.f);
    EXPECT_TRUE(witch.Owned());
    EXPECT_EQ(Data::Constant::CurrentCharacter, Data::CharacterType::Witch);
    EXPECT_EQ(records, std::vector<Data::CharacterType>{Data::CharacterType::Witch});
    EXPECT_EQ(dressed, std::vector<Data::CharacterType>(2, Data::CharacterType::Witch));

    // The other bundle: 500 gems for each pet reward the player owns.
    auto& pets = Item<NoelBundle1StoreItem>();
    store->ItemServices.ownsPetOf = [](const LootParams& params) { return params.Params.front() != "pet5"; };
    auto row = std::make_shared<ShopItemData>();
    row->RewardParams = {LootParams(LootType::Pet, "pet2"), LootParams(LootType::Currency, "Gold", "1"), LootParams(LootType::Pet, "pet5"),
                         LootParams(LootType::Pet, "pet3")};
    pets.OnBuyItem(*hub, row);
    EXPECT_FLOAT_EQ(Gems(), 1500.f);
}

// A costume loot of the tests: its id and tier.
class TestCostumeLoot : public ILoot {
public:
    TestCostumeLoot(std::string costume, int tier) : id(std::move(costume)), tier(tier) {}
    Data::LootType LootType() const override { return Data::LootType::Costume; }
    int Amount() const override { return 1; }
    std::string id;
    int tier;
};

TEST_F(StarterPackagesTest, TheTierThreeGuaranteeLeavesATierThreeOrNoCostumeAndRaisesTheFirstOtherwise) {
    hub->LootFactory->AddLootCreator(LootType::Costume, [](const LootParams& params) -> LootPtr {
        return std::make_shared<TestCostumeLoot>(params.Params.at(0), std::stoi(params.Params.at(1)));
    });
    store->ItemServices.costumeOf = [](const ILoot& loot) -> std::optional<std::pair<std::string, int>> {
        const auto* costume = dynamic_cast<const TestCostumeLoot*>(&loot);
        if (!costume) return std::nullopt;
        return std::make_pair(costume->id, costume->tier);
    };
    const auto& guarantee = Item<CostumeFirstPurchaseTierIII>();
    const LootPtr gems = std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, 10);
    const LootPtr helm = std::make_shared<TestCostumeLoot>("Set6_Helm", 1);
    const LootPtr chest = std::make_shared<TestCostumeLoot>("Set6_Chest", 2);
    const LootPtr crown = std::make_shared<TestCostumeLoot>("Set6_Crown", 3);

    const std::vector<LootPtr> holding{gems, helm, crown};
    EXPECT_EQ(guarantee.MakeSureLootIncludedCostumeTier3(holding), holding);
    EXPECT_EQ(guarantee.MakeSureLootIncludedCostumeTier3({gems}), std::vector<LootPtr>{gems});

    const auto raised = guarantee.MakeSureLootIncludedCostumeTier3({gems, helm, chest});
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0], gems);
    EXPECT_EQ(raised[2], chest);
    const auto* first = dynamic_cast<const TestCostumeLoot*>(raised[1].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, "Set6_Helm");
    EXPECT_EQ(first->tier, 3);
}

}  // namespace
}  // namespace PackageTesting
