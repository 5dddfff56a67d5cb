// The economy's records: what each loader makes of a record, and the savers' rounding.

#include <chrono>
#include "tests/game/features/items/ItemTestSupport.h"

#include "framework/stat/Stat.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/sheets/CellRecords.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/MediationAdsManager.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreDatabase.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/time/Clock.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "tests/game/hub/save/TextStoreItem.h"

namespace SaveTest {
namespace {

using namespace std::chrono_literals;
using Tallowpine::Util::DateTimeExtension;

// A stamina bar of its own, on a capacity stat of its own.
struct StandaloneEnergy {
    explicit StandaloneEnergy(std::chrono::seconds period = 5min) : controller(capacity, period) {}
    // Declared before the controller because members are built in declaration order and the
    // controller's constructor is handed this stat. With the two swapped, the controller would
    // receive a stat that is not built yet.
    Tallowpine::Stat::Stat capacity{0.f, 0.f, Tallowpine::Stat::Stat::kMaxFloat};
    EnergyController controller;
};

// Gives the text form in which a record holds its date, for a moment that lies the given minutes
// before the clock's present. The 24h of the case table converts to 1440 minutes without loss.
std::string DateTextAgo(std::chrono::minutes ago) {
    return DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() - ago);
}

TEST_F(SaveFixture, StaminaRechargesWholePeriodsSinceItsLastRechargeUpToTheCapacity) {
    struct Case {
        const char* name;
        int energy, capacity;
        std::chrono::minutes elapsed;
        int expected;
    };
    // Worked through: 12 minutes hold two whole periods of 5, so 3 + 2 = 5. A day holds 288
    // periods, which the capacity cuts to 10. A bar at or above its capacity gains nothing, and
    // the load does not cut it down either, so 14 stays 14.
    const Case cases[] = {
        {"12 minutes of 5-minute periods", 3, 10, 12min, 5},
        {"a day fills the bar", 3, 10, 24h, 10},
        {"full stays as saved after a day", 10, 10, 24h, 10},
        {"above the capacity stays as saved", 14, 10, 24h, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bar for each case, so that neither energy nor capacity carries over from the case
        // before.
        StandaloneEnergy bar;
        EnergyController& controller = bar.controller;
        EnergySave record{c.energy, c.capacity, DateTextAgo(c.elapsed)};
        EnergyLoaderVer0::LoadEnergy(record, controller);
        EXPECT_EQ(controller.CurrentEnergy(), c.expected);
        EXPECT_EQ(controller.Capacity(), c.capacity);
    }
    // The periods counted move the last recharge on: saving and loading again adds nothing more.
    StandaloneEnergy bar;
    EnergyController& controller = bar.controller;
    EnergyLoaderVer0::LoadEnergy({3, 10, DateTextAgo(12min)}, controller);
    // The load above gave 3 + 2 = 5 with 2 minutes left over. If this record still held the first
    // date, the next load would count the same two periods again and give 7.
    const EnergySave again = EnergySaverVer0::CreateEnergySave(controller);
    EnergyLoaderVer0::LoadEnergy(again, controller);
    EXPECT_EQ(controller.CurrentEnergy(), 5);
    Host::Clock::Advance(3min);  // the 2 minutes left over plus 3 make one more period
    // Loads the same record a second time, not a newer save. The energy is set from the record's 5
    // plus the one new period, not added to what the bar already holds.
    EnergyLoaderVer0::LoadEnergy(again, controller);
    EXPECT_EQ(controller.CurrentEnergy(), 6);
}

TEST_F(SaveFixture, ANegativeStaminaCapacityIsRefusedAndTheRestLoads) {
    Host::LogCapture log;
    StandaloneEnergy bar;
    EnergyController& controller = bar.controller;
    // Set before the load so that the refusal shows: the capacity must stay 8, neither taking the
    // record's -1 nor dropping to 0.
    controller.SetCapacity(8);
    EnergyLoaderVer0::LoadEnergy({2, -1, DateTextAgo(0min)}, controller);
    EXPECT_TRUE(log.Contains("Capacity cannot be less than zero"));
    EXPECT_EQ(controller.Capacity(), 8);
    // The record's date is the present, so no recharge is mixed into the 2. The energy is applied
    // although the capacity beside it was refused.
    EXPECT_EQ(controller.CurrentEnergy(), 2);
}

TEST_F(SaveFixture, ANewGamesStaminaIsFilledOnceTheAfterLoadStepHasSetTheBaseCapacity) {
    manager_->Load();  // no file: a first load
    // The loader applied the new record: capacity 0, so the bar holds 0 for now.
    EXPECT_EQ(hub_->EnergyController->CurrentEnergy(), 0);
    hub_->EnergyController->SetCapacity(30);  // the after-load step's base capacity from the level
    // Needs the capacity set first: the fill goes up to the capacity of the moment, which was
    // still 0 right after the load.
    FillNewGameStamina(hub_->RecordOwners());
    EXPECT_EQ(hub_->EnergyController->CurrentEnergy(), 30);
    // Only once, and never after loading a file.
    hub_->EnergyController->SetEnergy(4);
    // The energy was lowered to 4 beforehand, so a second fill would show as 30.
    FillNewGameStamina(hub_->RecordOwners());
    EXPECT_EQ(hub_->EnergyController->CurrentEnergy(), 4);
    manager_->Save();
    NewRun();
    manager_->Load();
    // The capacity is set again as in the first run, which leaves room for 26 more. A fill after
    // loading a file would therefore be seen.
    hub_->EnergyController->SetCapacity(30);
    FillNewGameStamina(hub_->RecordOwners());
    EXPECT_EQ(hub_->EnergyController->CurrentEnergy(), 4);
}

TEST_F(SaveFixture, BoostersOfOldFilesAreRenamedAndAmountsAreCutToTheCapacity) {
    for (const char* id : {"ExpChar", "ExpMastery", "Gold"}) hub_->BoosterDatabase->Add(id, 20);
    struct Case {
        int version;
        const char* id;
        const char* matched;  // null: no booster takes it
    };
    // Numbers stand for booster ids in records of versions 0 and 1: "0" is ExpChar, "1" is
    // ExpMastery and "2" is Gold. A version 2 record is matched by the id as written, so "0" finds
    // no booster there while "Gold" finds its own.
    const Case cases[] = {{0, "0", "ExpChar"}, {1, "1", "ExpMastery"}, {1, "2", "Gold"}, {2, "0", nullptr}, {2, "Gold", "Gold"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.id);
        // The boosters live in the hub through all the cases, so a hit from the case before has to
        // be wiped or it could pass for one of this case.
        for (auto& b : hub_->BoosterDatabase->BoosterRuntimes()) b->SetAmount(0), b->IsSelected = false;
        SaveRootVer0 root;
        // The amount 25 lies above the 20 each booster was added with, so a match must end at 20.
        // The last value is the selected mark.
        root.BoosterDatabaseSave.BoosterSaves.push_back({std::string(c.id), 25, true});
        BoosterLoaderVer0().Load(c.version, root, hub_->RecordOwners(), false);
        for (auto& b : hub_->BoosterDatabase->BoosterRuntimes()) {
            // At most one booster may change. The others must stay at 0 and unselected, which also
            // covers the case where the id matches none.
            const bool hit = c.matched && b->Id == c.matched;
            EXPECT_EQ(b->Amount(), hit ? 20 : 0) << b->Id;
            EXPECT_EQ(b->IsSelected, hit) << b->Id;
        }
    }
    Host::LogCapture log;
    SaveRootVer0 root;
    // Version 2 is used below so that the id "Gold" matches without renaming and the negative
    // amount is what gets refused.
    root.BoosterDatabaseSave.BoosterSaves.push_back({std::string("Gold"), -3, false});
    BoosterLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_TRUE(log.Contains("Cannot add Booster Gold value < 0"));
}

TEST_F(SaveFixture, TheWalletIsSavedInWholeNumbersRaisedFromAFraction) {
    hub_->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 1234.2f);
    hub_->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, 7);
    SaveRootVer0 root;
    CurrencySaverVer0().Save(2, root, hub_->RecordOwners());
    // 1234.2 becomes 1235, where cutting or rounding to the nearest would give 1234. The whole 7
    // stays 7, so the saver does not simply add one.
    EXPECT_EQ(root.CurrencySave.Gold, 1235);
    EXPECT_EQ(root.CurrencySave.Gem, 7);
}

TEST_F(SaveFixture, MaterialsAndRunesTheBagsDoNotHoldAreSkipped) {
    *hub_->materials = Items::MaterialBag(ItemsTest::MaterialRows({{Data::MaterialType::Bone, {}}}));
    SaveRootVer0 root;
    root.MaterialBagSave.MaterialItemSaves = {{Data::MaterialType::Heart, 4}, {Data::MaterialType::Bone, 9}};
    // The -1 and the 6 are for the same rune. The refused entry must not stop the loop, or the 6
    // after it would be lost.
    root.RuneBagSave.RuneItemSaves = {{Data::RuneType::Time, 3, 5}, {Data::RuneType::Time, 2, -1}, {Data::RuneType::Time, 2, 6}};
    Host::LogCapture log;
    MaterialLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    RuneLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_TRUE(log.Contains("Material Type does not exist in database Heart"));
    EXPECT_TRUE(log.Contains("Please add at least 0 rune"));
    // Heart comes before Bone in the record, so the 9 also shows that an unknown material is
    // passed over and the rest still loads.
    EXPECT_EQ(hub_->materials->MaterialItems()[0]->Amount(), 9);
    Items::RuneRuntime* time2 = nullptr;
    // Asserted rather than expected, because the next line goes through the pointer that this call
    // fills in.
    ASSERT_TRUE(hub_->runes->TryGetRuneItem(Data::RuneType::Time, 2, time2));
    EXPECT_EQ(time2->Amount(), 6);
}

TEST_F(SaveFixture, TheBlackMarketKeepsItsOwnSeedForZeroAndNeverLowersItsSlots) {
    BlackMarketManager& m = *hub_->BlackMarketManager;
    m.RandomSeed = 77;
    m.TotalUnlockedSlot = 4;
    m.InitRollItem();
    // A copy, so that the roll made by the loader cannot change what it is compared with.
    const auto offerOf77 = m.ItemRollResult();
    SaveRootVer0 root;
    // A seed of 0 counts as none saved: the manager keeps the 77 it has. The 2 slots below are
    // fewer than its 4, so the larger number stays.
    root.BlackMarketSave.randomSeed = 0;
    root.BlackMarketSave.unlockedSlot = 2;
    root.BlackMarketSave.purchasedArray = {1, 3};
    // Puts the seed back to a known value before the load, whatever the roll above left in it.
    m.RandomSeed = 77;
    BlackMarketLoaderV0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(m.RandomSeed, 77);
    EXPECT_EQ(m.TotalUnlockedSlot, 4);
    EXPECT_EQ(m.ItemRollResult(), offerOf77);  // an older record: the stored seed's list from its start
    EXPECT_EQ(m.LastIndexRollResult(), 0);
    EXPECT_EQ(m.PurchasedItemsIndex, (std::vector<int>{1, 3}));
    // Empty dates read as now.
    EXPECT_EQ(m.LastRefreshTime, DateTimeExtension::UtcNow());
    // The comparison is exact, so it holds only while the test clock stands still between the load
    // and this line.
    EXPECT_EQ(m.NextTimeRefreshAdsCount, DateTimeExtension::UtcNow());
}

TEST_F(SaveFixture, ARestartMidWindowShowsTheSameOffersAndBoughtMarks) {
    BlackMarketManager& m = *hub_->BlackMarketManager;
    m.RestoreRoll(321, 4);  // two refreshes into the list of seed 321
    m.BuyItem(1);
    // Ids, amount and seed are copied out here because a new run follows. After it the manager is
    // taken from the hub again and m is not used.
    std::vector<std::string> shown;
    for (int slot = 0; slot < m.TotalUnlockedSlot; ++slot) shown.push_back(m.GetItemData(slot)->Id);
    const int amount = m.GetLootFromRolledResult(0)->Amount();
    // The seed held here is separate from the seed of the list on show, which is 321. Both have to
    // come back, and they are checked apart below.
    const int seed = m.RandomSeed;
    SaveRootVer0 root;
    BlackMarketSaverV0().Save(2, root, hub_->RecordOwners());
    EXPECT_EQ(root.BlackMarketSave.windowStart, 4);
    // Through the record's text, as the file holds it.
    root.BlackMarketSave = Framework::Save::Json::parse(Framework::Save::Json(root.BlackMarketSave).dump()).get<BlackMarketSave>();

    NewRun();
    BlackMarketManager& again = *hub_->BlackMarketManager;
    BlackMarketLoaderV0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(again.RandomSeed, seed);
    EXPECT_EQ(again.LastIndexRollResult(), 4);
    for (int slot = 0; slot < again.TotalUnlockedSlot; ++slot) EXPECT_EQ(again.GetItemData(slot)->Id, shown[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(again.GetLootFromRolledResult(0)->Amount(), amount);
    EXPECT_TRUE(again.IsItemTaken(1));
    // Slot 0 is checked too, so that a load marking every slot as taken would fail.
    EXPECT_FALSE(again.IsItemTaken(0));
    EXPECT_EQ(again.RolledSeed(), 321);

    // A record without the two fields is an older save.
    const Framework::Save::Json old = Framework::Save::Json::parse(R"({"adRefreshCount":0,"randomSeed":12,"unlockedSlot":2,"purchasedArray":[]})");
    root.BlackMarketSave = old.get<BlackMarketSave>();
    EXPECT_FALSE(root.BlackMarketSave.rolledSeed.has_value());
    BlackMarketLoaderV0().Load(2, root, hub_->RecordOwners(), false);
    // The manager still holds the list of seed 321 at index 4 from the load before. Without the
    // two fields the list comes from randomSeed, here 12, and starts at 0.
    EXPECT_EQ(again.RolledSeed(), 12);
    EXPECT_EQ(again.LastIndexRollResult(), 0);
}

TEST_F(SaveFixture, AnAdsGiftIndexBeyondTheGiftsLoadsAsAllTaken) {
    SaveRootVer0 root;
    // Counted from the number of gifts, so the index is out of range whatever that number is. With
    // 3 gifts a saved 6 would load as 3, the index that means all are taken.
    root.AdsGiftSave.CurrentGiftIndex = hub_->AdsGiftManager->NumberOfGifts() + 3;
    AdsGiftLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(hub_->AdsGiftManager->CurrentGiftIndex(), hub_->AdsGiftManager->NumberOfGifts());
    EXPECT_TRUE(hub_->AdsGiftManager->ReceiveAll());
    EXPECT_EQ(hub_->AdsGiftManager->NextRefreshTime, DateTimeExtension::UtcNow());
}

TEST_F(SaveFixture, TheAdGiftChainRoundTripsThroughItsRecord) {
    // A chain of three gifts over rows of the bare store.
    auto row = [&](const std::string& id, std::vector<LootParams> rewards) {
        auto data = std::make_shared<ShopItemData>();
        data->Id = id;
        data->RewardParams = std::move(rewards);
        hub_->StoreDatabase->Rows.push_back(data);
    };
    row("gift", {});
    // Three rewards that all point at the "gift" row, which is what makes the chain three gifts
    // long.
    row("watch_ads_gift", {LootParams(Data::LootType::Data, "gift"), LootParams(Data::LootType::Data, "gift"),
                           LootParams(Data::LootType::Data, "gift")});
    // Built after the rows are pushed, so that the manager can find them in the store it is
    // handed.
    hub_->AdsGiftManager =
        std::make_shared<AdsGiftManager>(*hub_->AdsManager(), *hub_->LootFactory, *hub_->LootHandler, *hub_->StoreDatabase);
    ASSERT_EQ(hub_->AdsGiftManager->NumberOfGifts(), 3);
    hub_->AdsGiftManager->SetCurrentGiftIndex(2);
    const auto refresh = DateTimeExtension::UtcNow() + std::chrono::hours(5);
    hub_->AdsGiftManager->NextRefreshTime = refresh;
    SaveRootVer0 root;
    AdsGiftSaverVer0().Save(2, root, hub_->RecordOwners());

    // Both live values are moved away from what was saved. Otherwise a loader that did nothing
    // would pass.
    hub_->AdsGiftManager->SetCurrentGiftIndex(0);
    hub_->AdsGiftManager->NextRefreshTime = {};
    AdsGiftLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(hub_->AdsGiftManager->CurrentGiftIndex(), 2);
    // Index 2 of 3 still leaves the last gift to take.
    EXPECT_FALSE(hub_->AdsGiftManager->ReceiveAll());
    EXPECT_EQ(hub_->AdsGiftManager->NextRefreshTime, refresh);
}

TEST_F(SaveFixture, StoreItemsReadTheirOwnTextsAndTheStoreRecordStaysLive) {
    auto withText = std::make_shared<TextStoreItem>();
    auto withoutText = std::make_shared<TextStoreItem>();
    // Text left from earlier use, which the load must clear since the record has none for b.pack.
    withoutText->Text = "stale";
    hub_->StoreManager->StoreItems = {{"a.pack", withText}, {"b.pack", withoutText}};
    SaveRootVer0 root;
    // No item answers to gone.pack. Its entry must not disturb the load of the others.
    root.ShopSave.ShopItems = {{"a.pack", "bought:2"}, {"gone.pack", "x"}};
    root.ShopSave.FreeGoldCount = 3;
    ShopLoaderV0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(withText->Text, "bought:2");
    EXPECT_FALSE(withoutText->Text);  // no saved text: the item starts from its own defaults
    EXPECT_EQ(hub_->ShopSave->FreeGoldCount, 3);
    SaveRootVer0 written;
    ShopSaverV0().Save(2, written, hub_->RecordOwners());
    // Only a.pack is written: b.pack holds no text, and the text of gone.pack is not carried over
    // into the new record.
    EXPECT_EQ(written.ShopSave.ShopItems, (std::map<std::string, std::string>{{"a.pack", "bought:2"}}));
    EXPECT_EQ(written.ShopSave.FreeGoldCount, 3);
}

TEST_F(SaveFixture, VipAppliesTheSavedRankAndPoints) {
    // Only rank 1 has auto play switched on, so CanAutoPlay below tells that the data of the saved
    // rank is in use. The saved 150 points lie between the two ranks' 100 and 300.
    hub_->VipManager->VipDataList = {std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 1, .Point = 100, .AutoPlay = true}),
                                     std::make_shared<VipPlayerData>(VipPlayerData{.Rank = 2, .Point = 300})};
    SaveRootVer0 root;
    // The empty last value is the date of the next daily reward, which loads as the present.
    root.VipSave = {1, 150, std::nullopt};
    VipLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(hub_->VipManager->VipPoints(), 150);
    EXPECT_TRUE(hub_->VipManager->CanAutoPlay());
    EXPECT_EQ(hub_->VipManager->NextDailyRewardTime, DateTimeExtension::UtcNow());
    SaveRootVer0 written;
    VipSaverVer0().Save(2, written, hub_->RecordOwners());
    EXPECT_EQ(written.VipSave.vipRank, 1);
    EXPECT_EQ(written.VipSave.point, 150);
}

}  // namespace
}  // namespace SaveTest
