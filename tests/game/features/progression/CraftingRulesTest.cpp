// The crafting and blacksmith rules the screens rely on: recipe lists and their order, the
// legendary tier draw, the upgrade cost rows, the legendary enhance price and its charge.

#include "game/data/sheets/CellRecords.h"
#include "game/features/items/LootCreators.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/blacksmith/BlacksmithOperations.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/shop/store/StoreManager.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "game/data/rows/CostumeRows.h"
#include "game/data/rows/ItemRows.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/ChestLoots.h"
#include "tests/support/BareHub.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/progression/StandInItem.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::MaterialType;
using Data::SlotType;

// Builds a recipe row holding just the fields the tests sort or filter on. TypeId is the job,
// TagKey the sub-tab. Leaving out the last argument gives an active recipe, so an inactive one has
// to be asked for.
std::shared_ptr<CraftingRecipeData> Recipe(std::string id, std::string job, std::string tag, int level, ItemRarity rarity, int energy,
                                           bool active = true) {
    auto row = std::make_shared<CraftingRecipeData>();
    row->Id = std::move(id);
    row->TypeId = std::move(job);
    row->TagKey = std::move(tag);
    row->CraftLvl = level;
    row->Rarity = rarity;
    row->ActionCost = energy;
    row->Active = active;
    return row;
}

std::vector<std::string> RecipeIds(const std::vector<std::shared_ptr<CraftingRecipeData>>& list) {
    std::vector<std::string> ids;
    for (const auto& r : list) ids.push_back(r->Id);
    return ids;
}

class CraftingRulesTest : public ::testing::Test {
protected:
    // Messenger, Random and Log hold process-wide state. Without these resets, the seed set by the
    // tier test would carry over into whichever test runs next.
    void TearDown() override {
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Random::Reset();
        Host::Log::Reset();
    }
    LootFactory lootFactory;
    Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::Alteration, {"Orb", "Alteration"}}, {MaterialType::Chaos, {"Orb", "Chaos"}}})};
};

TEST_F(CraftingRulesTest, ASubTabListsItsJobsActiveRecipesByLevelThenRarityThenEnergy) {
    // The rows are out of order on purpose, so input order cannot pass for the sort. L1Dear
    // (Normal, energy 5) must come before L1Magic (Magic, energy 1), which shows that rarity is
    // compared before energy. Bow shares only the job, Helm only the tag, and Old would sort first
    // at level 0 if inactive rows were not left out.
    Progression::CraftingDatabase db({Recipe("L3", "Weapon", "Sword", 3, ItemRarity::Normal, 1), Recipe("L1Magic", "Weapon", "Sword", 1, ItemRarity::Magic, 1),
                         Recipe("L2", "Weapon", "Sword", 2, ItemRarity::Normal, 1), Recipe("L1Dear", "Weapon", "Sword", 1, ItemRarity::Normal, 5),
                         Recipe("L1Cheap", "Weapon", "Sword", 1, ItemRarity::Normal, 2), Recipe("Bow", "Weapon", "Bow", 1, ItemRarity::Normal, 1),
                         Recipe("Helm", "Armor", "Sword", 1, ItemRarity::Normal, 1), Recipe("Old", "Weapon", "Sword", 0, ItemRarity::Normal, 0, false)},
                        lootFactory, materials);
    EXPECT_EQ(RecipeIds(db.GetRecipeList("Weapon", "Sword")), (std::vector<std::string>{"L1Cheap", "L1Dear", "L1Magic", "L2", "L3"}));
    // The rows name just two jobs, yet the map has four entries, so a job without recipes still
    // gets an empty list. The next line depends on that, because at() throws on a missing key.
    EXPECT_EQ(db.SortedRecipes.size(), 4u);
    EXPECT_TRUE(db.SortedRecipes.at("Alchemy").empty());
    EXPECT_TRUE(db.DisableRecipes.contains("Old"));
    EXPECT_FALSE(db.AllRecipes.contains("Old"));
    // An unknown job returns an empty list and does not throw, so callers can iterate the result
    // directly.
    EXPECT_TRUE(db.GetRecipeList("Unknown", "Sword").empty());
}

TEST_F(CraftingRulesTest, RecipeCostsAreParsedOnceAndAnUnknownRecipeHasNoOutput) {
    auto recipe = Recipe("R", "Weapon", "Sword", 1, ItemRarity::Normal, 1);
    // LootParams takes the amount as text ahead of the material name, so "5", "Alteration" must
    // come out as the pair {Alteration, 5}.
    recipe->MaterialsCost = {Data::LootParams(Data::LootType::Material, "5", "Alteration"), Data::LootParams(Data::LootType::Material, "2", "Chaos")};
    // Both costs are Material loot, so the factory gets the creator for that type before any cost
    // is asked for.
    lootFactory.AddLootCreator(std::make_shared<MaterialLootCreator>());
    Progression::CraftingDatabase db({recipe}, lootFactory, materials);
    const auto& costs = db.GetCost("R");
    EXPECT_EQ(costs, (std::vector<std::pair<MaterialType, int>>{{MaterialType::Alteration, 5}, {MaterialType::Chaos, 2}}));
    // Addresses are compared, not contents: the second call must hand back the stored list and not
    // an equal one parsed again.
    EXPECT_EQ(&db.GetCost("R"), &costs);
    EXPECT_TRUE(db.GetCost("Nope").empty());
    // The capture starts after GetCost("Nope"), so the message found below comes from
    // GetOutputItem.
    Host::LogCapture log;
    EXPECT_EQ(db.GetOutputItem("Nope"), NullLoot::Instance());
    EXPECT_TRUE(log.Contains("There is no crafting recipe with id: Nope"));
    const LootPtr output = db.GetOutputItem("R");
    // ASSERT stops the test here on a wrong type. The reference cast on the next line would
    // otherwise throw std::bad_cast.
    ASSERT_TRUE(dynamic_cast<Progression::CraftItemLoot*>(output.get()));
    // The recipe's TagKey is Sword, yet the output carries the single tag All.
    EXPECT_EQ(dynamic_cast<Progression::CraftItemLoot&>(*output).Tags, std::vector<std::string>{"All"});
    // The output is kept as well: a second request returns the same pointer, not a new loot.
    EXPECT_EQ(db.GetOutputItem("R"), output);
}

TEST_F(CraftingRulesTest, LegendaryTierWeightsOf70And30GiveTierOneAboutSevenTimesInTen) {
    auto setting = [](std::string type, int weight, std::string id) {
        auto row = std::make_shared<CraftingSettingData>();
        row->TypeId = std::move(type);
        row->IntValue1 = weight;
        row->StringValue = std::move(id);
        return row;
    };
    // The hub owns the services passed to the manager by reference. Being declared first, it is
    // destroyed last and outlives the manager.
    BareHubPtr hub = MakeBareHub();
    // The JobExp row sits between the two ratio rows to show that rows are picked by TypeId. Its
    // weight of 5 must not enter the draw, and the row with id 7 must land at index 1, not 2.
    std::vector<std::shared_ptr<CraftingSettingData>> rows = {setting("LegendaryTierRatio", 70, "6"), setting("JobExp", 5, ""),
                                                               setting("LegendaryTierRatio", 30, "7")};
    Progression::CraftingManager manager(*hub->CraftingDatabase, rows, *hub->stats, *hub->ItemFactory, *hub->LootHandler,
                                         *hub->RewardsEffectManager,
                                         *hub->StoreManager);
    ASSERT_EQ(manager.LegendTierWeight.size(), 2u);
    EXPECT_EQ(manager.LegendTierWeight[1].TierId, "7");
    // A fixed seed makes the 10000 draws the same on every run, so the tolerance check below
    // cannot pass one time and fail the next.
    Host::Random::InitState(5);
    int first = 0;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        // The result is a position counted from 1, not a TierId: weight 70 with id 6 is tier 1,
        // weight 30 with id 7 is tier 2.
        const int tier = manager.GetRandomLegendaryCraftingTier();
        ASSERT_TRUE(tier == 1 || tier == 2);
        first += tier == 1;
    }
    // The standard deviation of the share is sqrt(0.7 x 0.3 / 10000), about 0.0046, so 0.02 allows
    // more than four deviations and still tells 0.7 from an even split.
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.7, 0.02);
}

class BlacksmithRulesTest : public ItemsTest::SeededItemTest<3> {
protected:
    static std::shared_ptr<UpgradeRarityCostData> CostRow(std::string id, ItemRarity rarity, int min, int max, int cost) {
        return std::make_shared<UpgradeRarityCostData>(UpgradeRarityCostData{std::move(id), rarity, min, max, cost});
    }
    // The material amount is derived as level + 2, so it reveals which row a price came from: 3
    // means the level 1 row, 4 the level 2 row.
    static std::shared_ptr<BlackSmithLegendSetting> Legend(int level, float gold, std::string material) {
        auto row = std::make_shared<BlackSmithLegendSetting>();
        row->EnhanceLevel = level;
        row->BaseStatMul = 0.1f;
        row->EnhanceGoldCost = gold;
        row->MaterialCost = Data::LootParams(Data::LootType::Material, std::to_string(level + 2), std::move(material));
        row->SuccessRate = 1.f;
        return row;
    }
    void TearDown() override {
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Log::Reset();
        // This override replaces the inherited TearDown, so the base version has to be called by
        // hand for its own cleanup to run.
        SeededItemTest::TearDown();
    }
};

TEST_F(BlacksmithRulesTest, TheUpgradeCostIsTheFirstRowOfTheTargetRarityWhoseBandHoldsTheLevel) {
    // Each row rules out one mistake at level 30. Row a holds the level but is Rare, while b and c
    // are both Magic and both hold it. Cost 15 shows that the earlier row wins, even though c has
    // the narrower band.
    Progression::BlacksmithDatabase db({CostRow("a", ItemRarity::Rare, 21, 40, 99), CostRow("b", ItemRarity::Magic, 21, 40, 15),
                           CostRow("c", ItemRarity::Magic, 30, 30, 77)},
                          {});
    const UpgradeRarityCostData* row = nullptr;
    ASSERT_TRUE(db.TryGetUpgradeRarityCostData(ItemRarity::Magic, 30, row));
    EXPECT_EQ(row->Cost, 15);
    // Level 40 is the upper end of row b's band, which is inclusive; 41 below is the first level
    // outside it.
    ASSERT_TRUE(db.TryGetUpgradeRarityCostData(ItemRarity::Magic, 40, row));
    EXPECT_EQ(row->Id, "b");
    Host::LogCapture log;
    EXPECT_FALSE(db.TryGetUpgradeRarityCostData(ItemRarity::Magic, 41, row));
    // The pointer still held row b from the call before, so this shows that a failed lookup clears
    // it and leaves no stale row behind.
    EXPECT_EQ(row, nullptr);
    EXPECT_TRUE(log.Contains("Cannot find Upgrade Rarity cost data Magic 41"));
}

TEST_F(BlacksmithRulesTest, ALegendaryEnhancePaysTheOreOfItsOwnFamilyAndOtherItemsPayNone) {
    // The rows name weapon ore, but the item is a ring, so the ore must follow the item's family
    // and not the row. Amount 3 comes from the level 1 row (1 + 2), and the gold price 1000.7
    // drops its fraction to become 1000.
    Progression::BlacksmithDatabase db({}, {Legend(1, 1000.7f, "HQ_Ore_Weapon"), Legend(2, 2000.f, "HQ_Ore_Weapon")});
    auto ring = Progression::CreateStandInItem(ItemType::Ring, SlotType::Ring, "Set1", "R1", ItemRarity::Legendary, 10);
    const Progression::LegendaryEnhanceCost cost = db.GetLegendaryEnhanceCost(*ring);
    EXPECT_EQ(cost.MaterialType, MaterialType::HQ_Ore_Accessory);
    EXPECT_EQ(cost.MaterialAmount, 3);
    EXPECT_EQ(cost.Gold, 1000);
    // Same ring with only the rarity changed, so the zero amount can come from nothing else.
    auto rare = Progression::CreateStandInItem(ItemType::Ring, SlotType::Ring, "Set1", "R1", ItemRarity::Rare, 10);
    EXPECT_EQ(db.GetLegendaryEnhanceCost(*rare).MaterialAmount, 0);
    EXPECT_THROW(db.GetLegendBlacksmithSetting(3), std::out_of_range);
}

TEST_F(BlacksmithRulesTest, AnEnhancementIsChargedOnlyWhenTheFactoryPerformsIt) {
    using namespace ItemsTest;
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 40, 1)};
    rows.rarities = {RarityRow("Normal", "(0;0)", "(0;0)", "(0;0)", 1), RarityRow("Magic", "(0;0)", "(0;0)", "(0;0)"),
                     RarityRow("Rare", "(0;0)", "(0;0)", "(0;0)"), RarityRow("Legendary", "(0;0)", "(0;0)", "(0;0)"),
                     RarityRow("Ancient", "(0;0)", "(0;0)", "(0;0)")};
    rows.bases = {BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;40)")};
    rows.sets = {EquipmentSetRow("Set1")};
    rows.distributions = {DistributionRow(1, 40)};
    ItemWorld world(rows);
    // PayAndRaise is handed the gold, material and amount by its caller, so a database without
    // rows is enough here.
    Progression::BlacksmithDatabase db({}, {});
    Items::CurrencyBag wallet;
    wallet.AddCurrency(std::make_unique<Items::Currency>("Gold", Data::CurrencyType::Gold, 1e9f));
    wallet.SetAmount(Data::CurrencyType::Gold, 5000.f);
    Items::MaterialBag ores(ItemsTest::MaterialRows({{MaterialType::HQ_Ore_Weapon, {}}}));
    int heard = 0;
    // Counts "enhItem" broadcasts for as long as the subscription lives, which is to the end of
    // the test. The lambda captures heard by reference, so heard is declared first.
    Tallowpine::EventSystem::Subscription enhanced("enhItem", Tallowpine::EventSystem::Callback<Items::EquipableItem*>::Lambda(
                                                                   nullptr, 1, [&](Items::EquipableItem*) { ++heard; }));
    auto sword = world.factory.CreateEquipmentNoSocket(ItemType::GreatSword, ItemRarity::Normal, 10, "Set1");
    const Progression::BlacksmithEnhancer enhancer(world.factory, db);
    // The purse has to refer to these two bags and not copy them, since the charge is checked on
    // wallet itself.
    const Progression::BlacksmithPurse purse{.Wallet = wallet, .Materials = ores};
    ASSERT_TRUE(enhancer.PayAndRaise(*sword, purse, 1000, MaterialType::HQ_Ore_Weapon, 0));
    EXPECT_EQ(sword->EnhanceLevel(), 1);
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 4000.f);
    EXPECT_EQ(heard, 1);
    // The Normal rarity stops at level 1: the next attempt is refused and costs nothing.
    EXPECT_FALSE(enhancer.PayAndRaise(*sword, purse, 1000, MaterialType::HQ_Ore_Weapon, 0));
    // The wallet still had 4000, enough for another 1000, so the refusal comes from the level
    // limit and not from a lack of gold.
    EXPECT_FLOAT_EQ(wallet.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 4000.f);
    EXPECT_EQ(heard, 1);
}

}  // namespace
