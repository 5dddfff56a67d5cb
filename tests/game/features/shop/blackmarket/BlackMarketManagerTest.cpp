// The black market's stock: the seeded list, the window, refreshes, slots and prices.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "framework/events/Messenger.h"
#include "framework/util/DateTimeExtension.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Clock.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace ItemsTest;
using Data::ItemRarity;
using Data::LootType;
using Tallowpine::Util::DateTimeExtension;

using Rows = std::vector<std::shared_ptr<BlackMarketItemData>>;

// Exercises the market's stock without a screen. Managers built from handmade rows, price curves
// and a small item world roll a list of 80 rows from a seed, and a window into that list maps
// slots to rows. The loot and equipment of a slot are drawn on request through the fixture's
// creators, so comparing two managers, or one with its restored twin, shows that seed and position
// settle an offer. The clock moves only when a test moves it, which lets the hour limits be hit
// exactly, and a counter behind the save callback shows which operations save.
std::shared_ptr<BlackMarketItemData> MarketRow(const std::string& id, Data::LootParams loot, float weight, int price = 100,
                                               std::vector<std::string> settings = {}) {
    auto row = std::make_shared<BlackMarketItemData>();
    row->Id = id;
    row->LootParam = std::move(loot);
    row->Weight = weight;
    row->Price = price;
    row->BlackMarketSettings = std::move(settings);
    return row;
}

// Five settings rows (weights 10 to 50) and a sixth of weight 0; a stamina amount is drawn in the
// slot's own scope, so it shows whether a slot's draws repeat.
Rows DefaultRows() {
    const Data::LootParams stamina(LootType::Stamina, "1");
    // The manager reads the settings by row position, not by id: slot prices in the first row,
    // refresh hours in the second, refresh cost in the third, then the end prices of the Magic
    // curve (500, 900) and of the Rare curve (1500, 3000). Reordering the rows changes what the
    // settings mean.
    return {MarketRow("gold", Data::LootParams(LootType::Currency, "Gem", "5"), 10, 100, {"100", "200", "300", "400", "500", "600"}),
            MarketRow("ring", Data::LootParams(LootType::Item, "1", "10", "Magic", "All"), 20, 999, {"4"}),
            MarketRow("stamina", stamina, 30, 300, {"50"}),
            MarketRow("rare", Data::LootParams(LootType::Item, "1", "10", "Rare", "All"), 40, 999, {"500", "900"}),
            MarketRow("stamina2", stamina, 50, 500, {"1500", "3000"}),
            MarketRow("never", stamina, 0.f)};
}

Items::BlackMarketRandomDatabase Curves() {
    Items::BlackMarketRandomDatabase db;
    // The keys give the levels 1 and 40 but a value of 0; the prices at these keys come from the
    // settings rows.
    db.magicWeaponRandomPrice.keys = {{1.f, 0.f, 0.f, 0.f}, {40.f, 0.f, 0.f, 0.f}};
    db.rareWeaponRandomPrice.keys = {{1.f, 0.f, 0.f, 0.f}, {40.f, 0.f, 0.f, 0.f}};
    Items::EquipableItemObjectData ring;
    ring.name = "bm_ring";
    ring.itemType = Data::ItemType::Ring;
    ring.primaryAffix = {{"x", "Hp", StatModType::Flat, 1}};
    db.baseItems = {ring};
    return db;
}

class BlackMarketTest : public SeededItemTest<5> {
protected:
    BlackMarketTest() : world(WorldRows()) {
        loots.AddLootCreator(LootType::Stamina, [](const LootParams&) -> LootPtr {
            // Drawn from the shared generator at creation, so equal amounts on repeated calls can
            // only come from the manager putting the generator into the same state for the slot.
            return std::make_shared<StaminaLoot>(Host::Random::Range(1, 1000));
        });
        loots.AddLootCreator(LootType::Currency, [](const LootParams& p) -> LootPtr {
            // Parameter 0 is the currency name and parameter 1 the amount: the gold row's "Gem",
            // "5" gives 5.
            return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, std::stoi(p.Params.at(1)));
        });
        loots.AddLootCreator(LootType::Item, [](const LootParams& p) -> LootPtr {
            // Parameter 2 is the rarity; whatever is not "Rare" becomes Magic.
            const auto rarity = p.Params.at(2) == "Rare" ? ItemRarity::Rare : ItemRarity::Magic;
            return std::make_shared<ItemLoot>(1, rarity, 10, std::vector<std::string>{"All"});
        });
        // Inside the level range 1 to 40 that the tier, base and distribution rows cover.
        world.playerLevel = 30;
    }
    void SetUp() override {
        SeededItemTest::SetUp();
        // Time stands still unless a test advances it, so times can be compared for equality.
        Host::Clock::SetManual(Host::Clock::HeadlessStart());
    }
    void TearDown() override {
        Host::Clock::Reset();
        Tallowpine::EventSystem::Messenger::Reset();
        SeededItemTest::TearDown();
    }
    // Static because the constructor calls it to initialise the world member, before the fixture
    // is fully built.
    static ItemSheetRows WorldRows() {
        ItemSheetRows rows;
        rows.tiers = {TierRow(1, 1, 40, 20, 0.1f)};
        rows.bases = {BaseEquipmentRow("R1", "Ring", "Ring", "(1;40)")};
        rows.sets = {EquipmentSetRow("Set1")};
        rows.distributions = {DistributionRow(1, 40)};
        rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,50"), AffixSheetRow("P2", "Stat,Damage,Flat,1,50")};
        return rows;
    }
    std::unique_ptr<BlackMarketManager> Make(Rows rows = DefaultRows()) {
        // The loot factory and the world are fixture members, so they outlive a manager held in a
        // test body. Each default call makes new row objects, so two managers share none.
        return std::make_unique<BlackMarketManager>(std::move(rows), loots, world.factory, world, [this] { ++saves; }, Curves());
    }
    // Managers hold separate row objects, so lists are compared by id and not by pointer.
    static std::vector<std::string> Ids(const BlackMarketManager& m) {
        std::vector<std::string> ids;
        for (const auto& row : m.ItemRollResult()) ids.push_back(row->Id);
        return ids;
    }
    // The slot counts from the start of the window, not from the start of the list.
    static int StaminaOf(const BlackMarketManager& m, int slot) { return m.GetLootFromRolledResult(slot)->Amount(); }

    LootFactory loots;
    ItemWorld world;
    int saves = 0;
};

TEST_F(BlackMarketTest, OneSeedAndRowsGiveTheSameListAndOffersAndLeaveTheGeneratorAlone) {
    auto a = Make();
    auto b = Make();
    // Replaces the seeds the managers got at construction, so both roll from the same one.
    a->RandomSeed = b->RandomSeed = 4321;
    // Taken after construction, so the claim covers rolling the list and drawing offers, not
    // building a manager.
    const Host::RandomState before = Host::Random::state();
    a->InitRollItem();
    b->InitRollItem();
    EXPECT_TRUE(Host::Random::state() == before);
    ASSERT_EQ(a->ItemRollResult().size(), 80u);  // 6 rows lay out 120 places; the list keeps 80
    EXPECT_EQ(Ids(*a), Ids(*b));
    const auto ids = Ids(*a);
    EXPECT_FALSE(std::set<std::string>(ids.begin(), ids.end()).contains("never"));
    // Reading an offer does not depend on the slot being open: two are open here and eight are
    // read.
    for (int slot = 0; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(a->GetItemData(slot), a->ItemRollResult()[static_cast<std::size_t>(slot)]);
        const LootPtr loot = a->GetLootFromRolledResult(slot);
        EXPECT_EQ(loot->Amount(), b->GetLootFromRolledResult(slot)->Amount());
        EXPECT_EQ(loot->Amount(), a->GetLootFromRolledResult(slot)->Amount());  // shown again: the same offer
        if (const auto* itemLoot = dynamic_cast<const ItemLoot*>(loot.get())) {
            const auto x = a->GetCustomItemFromRolledResult(slot, *itemLoot);
            const auto y = b->GetCustomItemFromRolledResult(slot, *itemLoot);
            ASSERT_TRUE(x && y);
            EXPECT_EQ(x->ToString(), y->ToString());  // same base, affixes and sockets
        }
    }
    EXPECT_TRUE(Host::Random::state() == before);
    // Even a neighbouring seed has to give another list.
    b->RandomSeed = 4322;
    b->InitRollItem();
    EXPECT_NE(Ids(*a), Ids(*b));
}

// RollNewItems uses up RandomSeed for the list, reports it as RolledSeed and puts a new one in its
// place for the next list.
TEST_F(BlackMarketTest, TheWindowMovesByTheOpenSlotsAndRollsAnewAt72) {
    auto m = Make();
    const int first = m->RandomSeed;
    Host::LogCapture log;
    m->RollNewItems();  // no list yet: rolled from the construction seed
    EXPECT_EQ(m->RolledSeed(), first);
    EXPECT_TRUE(log.Contains("Get new seed for blackmarket " + std::to_string(m->RandomSeed)));
    const auto list = Ids(*m);
    EXPECT_EQ(m->LastIndexRollResult(), 0);
    // Two slots are open, so each refresh moves the window by 2 and the 35th starts it at 70. A
    // purchase mark refers to a slot of the current window, so moving the window must clear it.
    for (int refresh = 1; refresh <= 35; ++refresh) {
        m->BuyItem(1);
        m->RollNewItems();
        ASSERT_EQ(m->LastIndexRollResult(), 2 * refresh);
        EXPECT_TRUE(m->PurchasedItemsIndex.empty());
    }
    EXPECT_EQ(Ids(*m), list);
    const int next = m->RandomSeed;
    m->RollNewItems();  // the 36th would start at 72 with 8 left
    EXPECT_EQ(m->LastIndexRollResult(), 0);
    EXPECT_EQ(m->RolledSeed(), next);
    EXPECT_NE(m->RandomSeed, next);
    // One first roll, 35 moves and one new list make 37. The 35 BuyItem calls add nothing: buying
    // does not save by itself.
    EXPECT_EQ(saves, 37);

    m->UnlockNextSlot();
    EXPECT_EQ(m->TotalUnlockedSlot, 3);
    // The step follows the number of open slots at that moment, now 3, so the window goes from 0
    // to 3.
    m->RollNewItems();
    EXPECT_EQ(m->LastIndexRollResult(), 3);
}

TEST_F(BlackMarketTest, TheTimedRefreshIsDueStrictlyAfterItsHoursAndAPaidOneKeepsTheCountdown) {
    auto m = Make();
    EXPECT_TRUE(m->CanRefresh());  // never refreshed
    m->TryRefresh();
    EXPECT_EQ(m->LastRefreshTime, DateTimeExtension::UtcNow());
    const auto refreshed = m->LastRefreshTime;
    // Exactly four hours are not enough: the remaining time is already zero while a refresh is
    // still refused, so a zero countdown does not mean that one is due.
    Host::Clock::Advance(std::chrono::hours(4));
    EXPECT_FALSE(m->CanRefresh());
    EXPECT_EQ(m->NextRefreshTimeSpan(), Tallowpine::Util::Ticks::zero());
    m->TryRefresh();
    EXPECT_EQ(m->LastIndexRollResult(), 0);
    // Moves the window without touching LastRefreshTime, so paying does not push back the free
    // refresh.
    m->RollNewItems();  // paid
    EXPECT_EQ(m->LastIndexRollResult(), 2);
    EXPECT_EQ(m->LastRefreshTime, refreshed);
    // One tick past the four hours is enough to make it due.
    Host::Clock::Advance(std::chrono::duration_cast<Host::Clock::duration>(Tallowpine::Util::Ticks(1)));
    EXPECT_TRUE(m->CanRefresh());
    m->TryRefresh();
    EXPECT_EQ(m->LastIndexRollResult(), 4);
    EXPECT_EQ(m->LastRefreshTime, DateTimeExtension::UtcNow());
}

TEST_F(BlackMarketTest, SlotsCostTheirListedPricesAndStopAtTheRowCount) {
    auto m = Make();
    EXPECT_EQ(m->RefreshCost(), 50.f);
    EXPECT_EQ(m->RefreshHour(), 4.f);
    // Starting from two open slots, four purchases reach six. The listed 500 and 600 are not
    // reached, because the row count ends the unlocking first.
    for (int price : {100, 200, 300, 400}) {
        EXPECT_EQ(m->NextUnlockPrice(), price);
        m->UnlockNextSlot();
    }
    EXPECT_EQ(m->TotalUnlockedSlot, 6);
    m->UnlockNextSlot();  // six rows: no seventh slot
    EXPECT_EQ(m->TotalUnlockedSlot, 6);
    // One save for each slot sold; the refused fifth try saves nothing.
    EXPECT_EQ(saves, 4);
}

TEST_F(BlackMarketTest, EquipmentCostsItsCurvePriceInTensAndOtherRaritiesTheRowPrice) {
    auto m = Make();
    m->RandomSeed = 99;
    m->InitRollItem();
    // Two keys, flat tangents: the curve is smooth from the rows' 500 at level 1 to 900 at 40.
    EXPECT_EQ(m->RandomDatabase().GetMagicWeaponPrice(1.f, 1), 500);
    EXPECT_EQ(m->RandomDatabase().GetMagicWeaponPrice(40.f, 1), 900);
    EXPECT_EQ(m->RandomDatabase().GetMagicWeaponPrice(99.f, 1), 900);  // clamped
    // Level 20.5 lies halfway between 1 and 40, so the symmetric curve gives (1500 + 3000) / 2 =
    // 2250.
    EXPECT_EQ(m->RandomDatabase().GetRareWeaponPrice(20.5f, 1), 2250);  // the midpoint
    // The curve itself gives about 554 at level 10, so a multiple of ten shows that the price is
    // rounded to tens.
    EXPECT_EQ(m->RandomDatabase().GetMagicWeaponPrice(10.f, 1) % 10, 0);
    // There are curves for Magic and Rare alone. The database throws for another rarity, while the
    // manager below falls back to the row price.
    EXPECT_THROW(m->RandomDatabase().GetWeaponPrice(ItemRarity::Legendary, 5.f, 1), std::out_of_range);

    // Looks for the first equipment row. The two such rows hold 60 of the total weight of 150 and
    // the seed is fixed, so the search ends at the same slot in each run.
    int slot = 0;
    while (m->GetItemData(slot)->LootParam.LootType != LootType::Item) ++slot;
    const auto loot = std::dynamic_pointer_cast<ItemLoot>(m->GetLootFromRolledResult(slot));
    ASSERT_TRUE(loot);
    auto item = m->GetCustomItemFromRolledResult(slot, *loot);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Rarity, loot->Rarity);
    EXPECT_GE(item->SocketNumber(), 0);
    EXPECT_EQ(m->GetWeaponPrice(slot, *item), m->RandomDatabase().GetWeaponPrice(item->Rarity, static_cast<float>(item->ItemLevel()), 1));
    // Changed on the finished item, because the rows offer no Legendary. Both equipment rows cost
    // 999, so the expected price holds whichever of them was found.
    item->Rarity = ItemRarity::Legendary;
    Host::LogCapture log;
    EXPECT_EQ(m->GetWeaponPrice(slot, *item), 999);
    EXPECT_TRUE(log.ContainsSubstring("keeps its row price"));
}

TEST_F(BlackMarketTest, BadSettingsStopConstructionByName) {
    struct Case {
        const char* name;
        std::function<void(Rows&)> spoil;
    };
    // Each case spoils one thing in otherwise valid rows. Of the slot prices six are needed, 8
    // slots less the 2 open from the start, so dropping one is already too few.
    const std::vector<Case> cases = {
        {"four rows", [](Rows& r) { r.resize(4); }},
        {"no refresh hours", [](Rows& r) { r[1]->BlackMarketSettings.clear(); }},
        {"no refresh cost", [](Rows& r) { r[2]->BlackMarketSettings.clear(); }},
        {"a price with text after it", [](Rows& r) { r[0]->BlackMarketSettings[2] = "300x"; }},
        {"fractional hours", [](Rows& r) { r[1]->BlackMarketSettings[0] = "1.5"; }},
        {"more prices than curve keys", [](Rows& r) { r[3]->BlackMarketSettings.push_back("1"); }},
        // The screen asks for the next slot's price every frame up to the eighth slot.
        {"fewer slot prices than slots to unlock", [](Rows& r) { r[0]->BlackMarketSettings.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, since the spoiling changes the row objects themselves and would
        // otherwise carry over into the next one.
        Rows rows = DefaultRows();
        c.spoil(rows);
        try {
            Make(rows);
            ADD_FAILURE() << "built";
        } catch (const std::logic_error& error) {
            // The message has to name the sheet, so that whoever edits the rows knows where to
            // look.
            EXPECT_NE(std::string(error.what()).find("BlackMarketItemData"), std::string::npos) << error.what();
        }
    }
}

TEST_F(BlackMarketTest, ARestoredRollShowsTheSameOffersAndAStartOutsideFallsBack) {
    auto m = Make();
    m->RollNewItems();
    // The first roll makes the list with the window at 0; this one moves it to 2, so the restored
    // position differs from the default.
    m->RollNewItems();
    const int rolled = *m->RolledSeed();
    const std::vector<int> offers = {StaminaOf(*m, 0), StaminaOf(*m, 1)};
    const auto rows = std::vector{m->GetItemData(0), m->GetItemData(1)};

    auto again = Make();
    // The seed for the next list is saved apart from the rolled one, and restoring must leave it
    // as it is.
    again->RandomSeed = m->RandomSeed;
    again->RestoreRoll(rolled, 2);
    EXPECT_EQ(again->RandomSeed, m->RandomSeed);
    EXPECT_EQ(again->LastIndexRollResult(), 2);
    EXPECT_EQ(again->GetItemData(0), again->ItemRollResult()[2]);
    EXPECT_EQ(again->GetItemData(0)->Id, rows[0]->Id);
    EXPECT_EQ(again->GetItemData(1)->Id, rows[1]->Id);
    EXPECT_EQ((std::vector<int>{StaminaOf(*again, 0), StaminaOf(*again, 1)}), offers);
    // A window starting at 79 would find a single row left in the list of 80, so the start goes
    // back to 0.
    again->RestoreRoll(rolled, 79);
    EXPECT_EQ(again->LastIndexRollResult(), 0);
    // With the window at 0, slot 80 is one past the last row.
    EXPECT_THROW(again->GetItemData(80), std::out_of_range);
}

TEST_F(BlackMarketTest, TheAdCountResetsForADay) {
    auto m = Make();
    // Three ads use up the allowance until the count is reset.
    m->AdCounter = 3;
    EXPECT_FALSE(m->CanRefreshByWatchingAd());
    m->RefreshAdCount();
    EXPECT_TRUE(m->CanRefreshByWatchingAd());
    EXPECT_EQ(m->NextTimeRefreshAdsCount - DateTimeExtension::UtcNow(), std::chrono::hours(24));
}

}  // namespace
