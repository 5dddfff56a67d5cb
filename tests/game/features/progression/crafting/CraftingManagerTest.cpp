// The workshop's rules: the job levels and the energy capacity, the queue size, readiness to the
// tick, the rush price's rounding, item experience, the claim's notice and experience, a crafted
// item's repeatable roll, and what a load does with orders it cannot time.

#include "game/features/progression/crafting/CraftingManager.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/util/DateTimeExtension.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Clock.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Tallowpine::Util::DateTimeExtension;

// What the two numbers and the text mean depends on the type: JobExp with 3 and 200 says that
// level 3 starts at 200 experience, while SocketChance reads only the text here.
std::shared_ptr<CraftingSettingData> ManagerSetting(std::string type, int v1 = 0, int v2 = 0, std::string text = {}) {
    auto row = std::make_shared<CraftingSettingData>();
    row->TypeId = std::move(type);
    row->IntValue1 = v1;
    row->IntValue2 = v2;
    row->StringValue = std::move(text);
    return row;
}

// The bonus of 7 differs from the 10 and 25 of the rarity table, so a test can tell which of the
// two sources an amount of experience came from.
std::shared_ptr<CraftingRecipeData> ManagerRecipe(std::string id, std::string job, float minutes, ItemRarity rarity = ItemRarity::Rare,
                                           int itemLevel = 20) {
    auto row = std::make_shared<CraftingRecipeData>();
    row->Id = std::move(id);
    row->TypeId = std::move(job);
    row->TagKey = "Sword";
    row->NameKey = "Set1";
    row->ItemType = Data::ItemType::GreatSword;
    row->Active = true;
    row->Rarity = rarity;
    row->ItemLevel = itemLevel;
    row->MinuteProdTime = minutes;
    row->ExpBonus = 7;
    return row;
}

// A test must call Build before it touches the manager or the database, since both pointers are
// empty until then. Time stands still unless the test advances it, so an order's remaining minutes
// are exact.
class CraftingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        hub = MakeBareHub();
        if (!Host::FindObjectOfType<ServiceLocator>()) Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        ServiceLocator::RegisterLocalizationManager(texts);
        // A fixed instant, 20,440 days after the clock's epoch.
        Host::Clock::SetManual(std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56)));
    }
    void TearDown() override {
        // The manager was built from the database and the hub's parts, so it goes before them.
        manager.reset();
        database.reset();
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Random::Reset();
        Host::Log::Reset();
    }
    // Levels every 100 experience up to 10; rare items give 10 up to level 20 and 25 up to 40.
    void Build(std::vector<std::shared_ptr<CraftingRecipeData>> recipes, std::vector<std::shared_ptr<CraftingSettingData>> extra = {}) {
        // Two gems a minute for the rush, one point of energy every six minutes. Level n starts at
        // 100 * (n - 1), so 205 experience is level 3 and 430 is level 5.
        std::vector<std::shared_ptr<CraftingSettingData>> rows = {ManagerSetting("GemPriceFinishEarlyPerMinute", 2),
                                                                  ManagerSetting("ActionPointRechargeTimeInMinutes", 6)};
        for (int level = 1; level <= 10; ++level) rows.push_back(ManagerSetting("JobExp", level, 100 * (level - 1)));
        // Each pair is the experience and the highest item level it covers. The lower bound must
        // come first, because the first pair that fits is taken.
        rows.push_back(ManagerSetting("CraftRareItemExp", 10, 20));
        rows.push_back(ManagerSetting("CraftRareItemExp", 25, 40));
        // The extra rows come last, so the manager reads them after the defaults.
        rows.insert(rows.end(), extra.begin(), extra.end());
        database = std::make_unique<Progression::CraftingDatabase>(recipes, lootFactory, materials);
        manager = std::make_unique<Progression::CraftingManager>(*database, rows, *hub->stats, *hub->ItemFactory, *hub->LootHandler,
                                                                 *hub->RewardsEffectManager, *hub->StoreManager);
        manager->ShowNotice = [this](const std::string& text) { notices.push_back(text); };
    }
    // Throws for a job the table lacks. Call it afresh instead of keeping the reference: a test
    // may replace the handler in the table, and the old one is then destroyed.
    ExpHandler& Job(const char* name) { return *manager->JobExpHandlerTable.at(name); }
    // Takes fractions of a minute; whatever is finer than the clock's tick is cut off, not
    // rounded.
    static void Advance(double minutes) {
        Host::Clock::Advance(std::chrono::duration_cast<Host::Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes)));
    }

    // The job's own name has a text too, so a notice must show "Weaponsmith" and not the raw key
    // "Weapon".
    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(
        std::map<std::string, std::string, std::less<>>{{"Noti_ReachNewLevel", "{0} reached level {1}"}, {"Weapon", "Weaponsmith"}});
    BareHubPtr hub;
    LootFactory lootFactory;
    Items::MaterialBag materials;
    std::unique_ptr<Progression::CraftingDatabase> database;
    std::unique_ptr<Progression::CraftingManager> manager;
    std::vector<std::string> notices;
};

TEST_F(CraftingManagerTest, ANewGameHasFourLevelOneJobsCapacity54AndNoEnergy) {
    Build({});
    manager->RefreshEnergyCapacity();
    ASSERT_EQ(manager->JobExpHandlerTable.size(), 4u);
    for (const char* job : {"Weapon", "Armor", "Accessory", "Alchemy"}) EXPECT_EQ(Job(job).CurrentLevel(), 1) << job;
    // Four jobs at level 1 add 4 to the base of 50.
    EXPECT_EQ(manager->CraftEnergy.Capacity(), 54);
    EXPECT_EQ(manager->CraftEnergy.CurrentEnergy(), 0);
    EXPECT_EQ(manager->CraftEnergy.RechargePeriod(), std::chrono::minutes(6));
    // Levels summing 85 stop at 130; the stat itself never goes below 50.
    for (const char* job : {"Weapon", "Armor", "Accessory"}) Job(job).SetAmount(900, true);  // level 10
    Job("Alchemy").SetAmount(400, true);                                                      // level 5
    manager->RefreshEnergyCapacity();
    // 10 + 10 + 10 + 5 = 35 levels on top of 50.
    EXPECT_EQ(manager->CraftEnergy.Capacity(), 85);
    std::vector<ExpData> deep;
    // The normal table ends at level 10, so four jobs could reach no more than 90. A table of 40
    // levels, 10 experience apart, is needed to get past the limit.
    for (int level = 1; level <= 40; ++level) deep.emplace_back(std::to_string(level), 10 * (level - 1));
    for (const char* job : {"Weapon", "Armor"}) {
        manager->JobExpHandlerTable.at(job) = std::make_unique<ExpHandler>(deep);
        Job(job).SetAmount(390, false);  // level 40
    }
    manager->RefreshEnergyCapacity();
    // 40 + 40 + 10 + 5 = 95 levels would make 145, and the limit holds it at 130.
    EXPECT_EQ(manager->CraftEnergy.Capacity(), 130);
}

TEST_F(CraftingManagerTest, ClaimingAddsTheItemsExperienceAndALevelUpShowsOneNoticeWithTheNewLevel) {
    Build({ManagerRecipe("sword", "Weapon", 30.f, ItemRarity::Rare, 30)});
    std::vector<const CraftingRecipeData*> taken;
    // Declared after the vector it writes to, so it is destroyed first and never refers to a dead
    // list.
    Tallowpine::EventSystem::Subscription heard("TakeCraftItem", Tallowpine::EventSystem::Callback<const CraftingRecipeData*>::Lambda(
                                                                     nullptr, 1, [&](const CraftingRecipeData* r) { taken.push_back(r); }));
    Job("Weapon").SetAmount(205, false);  // level 3
    manager->RefreshEnergyCapacity();
    // 205 + 25 (a rare item of level 30) = 230: level 3 still, no notice, the capacity untouched.
    manager->QueueCraftItem("sword");
    ASSERT_EQ(manager->CraftingQueue.size(), 1u);
    // This call does not ask whether the order is due: the clock has not moved and the 30-minute
    // order is handed over all the same. TryClaimCraftItemFromQueue is the one that checks.
    manager->ClaimCraftItemFromQueue(0);
    EXPECT_TRUE(manager->CraftingQueue.empty());
    EXPECT_EQ(Job("Weapon").TotalAmount(), 230);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(manager->CraftEnergy.Capacity(), 50 + 3 + 1 + 1 + 1);
    ASSERT_EQ(taken.size(), 1u);
    // The listeners get the recipe itself, so its id can still be read after the order has left
    // the queue.
    EXPECT_EQ(taken[0]->Id, "sword");
    // From level 3 to 5 in one claim: one notice, with 5, and the capacity of the new sum.
    manager->CraftItemExpDataTable[ItemRarity::Rare] = {{200, 40}};
    manager->QueueCraftItem("sword");
    manager->ClaimCraftItemFromQueue(0);  // 430
    // 230 + 200 = 430, and level 5 starts at 400. Level 4, at 300, is passed within the same claim
    // and must not raise a notice of its own.
    EXPECT_EQ(Job("Weapon").CurrentLevel(), 5);
    EXPECT_EQ(notices, std::vector<std::string>{"Weaponsmith reached level 5"});
    EXPECT_EQ(manager->CraftEnergy.Capacity(), 50 + 5 + 1 + 1 + 1);
}

TEST_F(CraftingManagerTest, TheQueueHoldsOnePlusTheSecondPlusTheBoughtOnesAndRefusesMore) {
    Build({ManagerRecipe("sword", "Weapon", 30.f)});
    // One place is there without any purchase.
    EXPECT_EQ(manager->MaxAvailableCraftingQueue(), 1);
    hub->StoreManager->TakeItem<Shop::OwnedSecondCraftingQueueStoreItem>();
    hub->StoreManager->TakeItem<Shop::OwnedCraftingQueueStoreItem>();
    hub->StoreManager->TakeItem<Shop::OwnedCraftingQueueStoreItem>();
    // One, plus one for the second queue, plus two bought ones.
    ASSERT_EQ(manager->MaxAvailableCraftingQueue(), 4);
    for (int i = 0; i < 4; ++i) manager->QueueCraftItem("sword");
    EXPECT_FALSE(manager->CanCraftItem());
    Host::LogCapture log;
    // The fifth order is refused with a log entry; it must neither throw nor push out an order
    // already waiting.
    manager->QueueCraftItem("sword");
    EXPECT_TRUE(log.Contains("Craft item over limit"));
    EXPECT_EQ(manager->CraftingQueue.size(), 4u);
    for (const auto& order : manager->CraftingQueue) {
        // The seed is drawn when the order is queued and lies from 0 up to, but not including, ten
        // million.
        EXPECT_GE(order.Seed, 0);
        EXPECT_LT(order.Seed, 10'000'000);
    }
}

TEST_F(CraftingManagerTest, AnOrderIsReadyOnlyStrictlyAfterItsEnd) {
    Build({ManagerRecipe("sword", "Weapon", 30.f)});
    manager->QueueCraftItem("sword");
    // Now equals start plus 30 minutes exactly, which does not yet count as done.
    Advance(30.0);
    EXPECT_FALSE(manager->IsItemReady(0));
    EXPECT_FALSE(manager->IsAnyItemCraftDone());
    EXPECT_FALSE(manager->TryClaimCraftItemFromQueue(0));
    // A refused claim must leave the order where it was.
    EXPECT_EQ(manager->CraftingQueue.size(), 1u);
    // A single microsecond is enough, so the start must be kept and compared more finely than in
    // whole seconds.
    Host::Clock::Advance(std::chrono::microseconds(1));
    EXPECT_TRUE(manager->IsItemReady(0));
    EXPECT_TRUE(manager->IsAnyItemCraftDone());
    EXPECT_TRUE(manager->TryClaimCraftItemFromQueue(0));
    EXPECT_TRUE(manager->CraftingQueue.empty());
}

TEST_F(CraftingManagerTest, TheRushPriceRoundsHalvesToEvenAndCostsAtLeastOneMinute) {
    // The product is rounded, not the minutes: at 2 a minute, 90.5 gives 181, while 1.25 gives 2.5
    // and goes down to 2, and 1.75 gives 3.5 and goes up to 4. 0.2 and 0 would come to less than
    // one minute's price and are raised to 2.
    const std::pair<float, int> cases[] = {{90.5f, 181}, {0.2f, 2}, {1.25f, 2}, {1.75f, 4}, {0.f, 2}};
    std::vector<std::shared_ptr<CraftingRecipeData>> recipes;
    // The minutes are part of the id, which keeps the five recipes apart in the database.
    for (const auto& [minutes, price] : cases) recipes.push_back(ManagerRecipe("r" + std::to_string(minutes), "Weapon", minutes));
    Build(recipes);
    // Five orders need five places: one, the second queue and three bought ones.
    hub->StoreManager->TakeItem<Shop::OwnedSecondCraftingQueueStoreItem>();
    for (int i = 0; i < 3; ++i) hub->StoreManager->TakeItem<Shop::OwnedCraftingQueueStoreItem>();
    for (const auto& recipe : recipes) manager->QueueCraftItem(*recipe);
    // The clock has not moved since the orders were queued, so each still has its whole time left.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(manager->GetRushPriceFromQueue(i), cases[i].second) << cases[i].first;
    Advance(200.0);  // long due: still one minute's price
    EXPECT_EQ(manager->GetRushPriceFromQueue(0), 2);
}

TEST_F(CraftingManagerTest, ItemExperienceIsTheFirstPairWhoseBoundHoldsTheLevel) {
    Build({});
    // The bounds are 20 and 40 and include their own level: 20 takes the first pair, 21 the
    // second, and 41 fits neither and gives 0.
    EXPECT_EQ(manager->GetItemCraftExp(20, ItemRarity::Rare), 10);
    EXPECT_EQ(manager->GetItemCraftExp(21, ItemRarity::Rare), 25);
    EXPECT_EQ(manager->GetItemCraftExp(41, ItemRarity::Rare), 0);
    // Neither Normal nor Ancient has rows here and both give 0; the log entry is checked for
    // Ancient alone.
    EXPECT_EQ(manager->GetItemCraftExp(5, ItemRarity::Normal), 0);
    Host::LogCapture log;
    EXPECT_EQ(manager->GetItemCraftExp(5, ItemRarity::Ancient), 0);
    EXPECT_TRUE(log.ContainsSubstring("Ancient"));
    // By rarity and level this recipe would earn 10, but an Alchemy recipe earns its own bonus of
    // 7 instead.
    auto alchemy = ManagerRecipe("brew", "Alchemy", 2.f);
    EXPECT_EQ(manager->GetExp(*alchemy), 7);
}

TEST_F(CraftingManagerTest, SettingsRowsOfUnknownKindsOrSlotsAreLoggedAndALaterSocketRowReplaces) {
    // Opened before Build, because the settings are read, and complained about, while the manager
    // is being constructed.
    Host::LogCapture log;
    Build({}, {ManagerSetting("Mystery", 1, 2, "x"), ManagerSetting("SocketChance", 0, 0, "Tail;0.5;0.5"), ManagerSetting("SocketChance", 0, 0, "Ring;0.9;0.1"),
               ManagerSetting("SocketChance", 0, 0, "Ring;0.2;0.3;0.5"), ManagerSetting("LegendaryTierRatio", 70, 0, "6"),
               ManagerSetting("LegendaryTierRatio", 30, 0, "7")});
    EXPECT_TRUE(log.Contains("Crafting Setting Data not support TypeId: Mystery, IntValue1: 1, IntValue2: 2, StringValue: x"));
    EXPECT_TRUE(log.Contains("parse data SlotType in crafting fail Tail"));
    // The row for the unknown slot "Tail" leaves no entry behind.
    EXPECT_EQ(manager->SocketChance.size(), 1u);
    // The later Ring row replaces the whole list; appending would give five chances.
    EXPECT_EQ(manager->SocketChance.at(Data::SlotType::Ring), (std::vector<float>{0.2f, 0.3f, 0.5f}));
    // Tier rows add up in row order instead of replacing one another.
    ASSERT_EQ(manager->LegendTierWeight.size(), 2u);
    EXPECT_EQ(manager->LegendTierWeight[1].TierId, "7");
    // With no weight to choose by, the pick falls to the last entry, index 1 of two. The draw is
    // repeated because it is random.
    manager->LegendTierWeight = {{"a", 0.f}, {"b", 0.f}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetRandomLegendaryCraftingTier(), 1);
}

TEST_F(CraftingManagerTest, ALoadDropsOrdersOfVanishedRecipesAndStartsUnreadableOnesAtTheLoad) {
    Build({ManagerRecipe("sword", "Weapon", 30.f)});
    // An hour back is longer than the recipe's 30 minutes, so an order with this start is already
    // due when loaded.
    const std::string past = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() - std::chrono::hours(1));
    Host::LogCapture log;
    manager->LoadQueue({{std::string("gone"), 1, past}, {std::string("sword"), 2, std::string("not a date")}, {std::string("sword"), 3, past}});
    EXPECT_TRUE(log.ContainsSubstring("recipe gone is dropped"));
    // Of three saved orders the one without a recipe goes. The others keep their order: index 0
    // has the unreadable date, index 1 the past one.
    ASSERT_EQ(manager->CraftingQueue.size(), 2u);
    EXPECT_EQ(manager->CraftingQueue[1].StartTime, past);  // a readable start is kept as written
    EXPECT_FALSE(manager->IsItemReady(0));
    EXPECT_TRUE(manager->IsItemReady(1));
    // The order without a readable start runs its full time from the load: not ready at exactly 30
    // minutes, ready a second later.
    Advance(30.0);
    EXPECT_FALSE(manager->IsItemReady(0));
    Host::Clock::Advance(std::chrono::seconds(1));
    EXPECT_TRUE(manager->IsItemReady(0));
}

TEST_F(CraftingManagerTest, TheSavedExperienceIsTruncated) {
    Build({});
    Job("Armor").SetAmount(12.9f, false);
    const auto table = manager->SaveExpTable();
    // Cut, not rounded, which would give 13.
    EXPECT_EQ(table.at("Armor"), 12);
    // Jobs without any experience are saved as well.
    EXPECT_EQ(table.size(), 4u);
}

// A crafted item is rolled under its loot's own seed: the preview and the grant are the same item,
// and the shared generator continues as if nothing had drawn from it.
TEST_F(CraftingManagerTest, OneCraftedLootRolledTwiceGivesOneItemAndLeavesTheNextDrawAlone) {
    using namespace ItemsTest;
    // Two bases and three primary affixes leave the roll something to choose. With one candidate
    // for each, two items would match whatever seed was used.
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 60, 1)};
    rows.rarities = {RarityRow("Normal", "(0;0)", "(0;0)", "(0;0)"), RarityRow("Magic", "(0;0)", "(1;1)", "(0;0)"),
                     RarityRow("Rare", "(0;0)", "(2;2)", "(1;1)"), RarityRow("Legendary", "(0;0)", "(2;2)", "(1;1)"),
                     RarityRow("Ancient", "(0;0)", "(2;2)", "(1;1)")};
    rows.bases = {BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;60)"), BaseEquipmentRow("G2", "GreatSword", "Weapon", "(1;60)")};
    rows.sets = {EquipmentSetRow("Set1")};
    rows.distributions = {DistributionRow(1, 60)};
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,500"), AffixSheetRow("P2", "Stat,Damage,Flat,1,500"),
                           AffixSheetRow("P3", "Stat,Armor,Flat,1,500")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,CritChance,Flat,1,500")};
    ItemWorld world(rows);
    // Four equal chances let the number of sockets vary with the roll too.
    Build({}, {ManagerSetting("SocketChance", 0, 0, "Weapon;0.25;0.25;0.25;0.25")});
    Progression::CraftItemLootProcessor processor(world.factory, *hub->equipment, world.database, *manager);
    const Progression::CraftItemLoot loot(Data::ItemType::GreatSword, "Set1", ItemRarity::Rare, 20, 1, {"All"}, 4242);
    Host::Random::InitState(77);
    // The value the shared generator gives first after seeding with 77. Finding it uses up that
    // draw, so the same seed is set again before the items are made.
    const float expected = [] {
        Host::Random::InitState(77);
        return Host::Random::Range(0.f, 1.f);
    }();
    Host::Random::InitState(77);
    const Items::ItemPtr first = processor.CreateCraftItem(loot);
    const Items::ItemPtr second = processor.CreateCraftItem(loot);
    // Two items have been rolled since the seeding, yet the next draw is still the first one. A
    // roll that drew from the shared generator without putting its state back would fail here.
    EXPECT_FLOAT_EQ(Host::Random::Range(0.f, 1.f), expected);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->BaseTypeId, second->BaseTypeId);
    EXPECT_EQ(first->Sockets().size(), second->Sockets().size());
    ASSERT_EQ(first->PrimaryAffixes().size(), second->PrimaryAffixes().size());
    for (std::size_t i = 0; i < first->PrimaryAffixes().size(); ++i)
        EXPECT_EQ(first->PrimaryAffixes()[i]->Id, second->PrimaryAffixes()[i]->Id);
}

}  // namespace
