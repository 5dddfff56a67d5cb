/*
 * Checks the recipe database against small hand-built rows: which row a lookup returns, and how a
 * recipe's cost and output loot are made and then kept. The fixture owns the loot factory and the
 * material bag, and each database test builds its own database from them and reads it back. Log
 * captures open only after the database is built, so they hold just what the lookups report. The
 * parser test at the end stands apart and needs no database.
 */
#include "game/features/progression/crafting/CraftingDatabase.h"

#include <gtest/gtest.h>

#include "game/features/items/LootCreators.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/crafting/CraftingParser.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace Framework::Progression {
namespace {

using Data::LootParams;
using Data::LootType;
using Data::MaterialType;

// Cost and output stay at their defaults; a test that needs them sets them through the returned
// pointer before it builds the database.
std::shared_ptr<CraftingRecipeData> Row(std::string id, std::string job, bool active = true) {
    auto row = std::make_shared<CraftingRecipeData>();
    row->Id = std::move(id);
    row->TypeId = std::move(job);
    row->Active = active;
    row->ItemType = Data::ItemType::Helm;
    row->NameKey = "Set_Iron";
    row->ItemLevel = 12;
    row->CraftLvl = 3;
    return row;
}

class CraftingDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Random::InitState(77);
        lootFactory.AddLootCreator(std::make_shared<MaterialLootCreator>());
        // Registered so that the cost test can meet a loot that can be created but is not a
        // material.
        lootFactory.AddLootCreator(std::make_shared<StaminaLootCreator>());
    }
    void TearDown() override {
        Host::Random::Reset();
        Host::Log::Reset();
    }
    LootFactory lootFactory;
    Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::Alteration, {"Orb", "Alteration"}},
                                                          {MaterialType::Transmutation, {"Orb", "Transmutation"}}})};
};

TEST_F(CraftingDatabaseTest, AnActiveRowWinsSilentlyAndASwitchedOffOneIsABackupWithTwoErrors) {
    // The switched-off Helm1 comes after the active one and must not displace it, while Old exists
    // only switched off.
    CraftingDatabase db({Row("Helm1", "Armor"), Row("Helm1", "Armor", false), Row("Old", "Weapon", false), Row("Ring", "Accessory")}, lootFactory,
                        materials);
    Host::LogCapture logs;
    const CraftingRecipeData* active = db.GetRecipe("Helm1");
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->Active);
    EXPECT_TRUE(logs.entries().empty());

    const CraftingRecipeData* backup = db.GetRecipe("Old");
    ASSERT_NE(backup, nullptr);
    EXPECT_FALSE(backup->Active);
    EXPECT_EQ(logs.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"There is no crafting recipe with id: Old", "Use backup crafting recipe with id: Old"}));
    // A backup can be reached by its id alone; the sorted lists leave switched-off rows out, so
    // Armor counts one row of its two.
    for (const char* job : CraftingDatabase::kJobs)
        for (const auto& row : db.SortedRecipes.at(job)) EXPECT_NE(row->Id, "Old");
    EXPECT_EQ(db.SortedRecipes.at("Armor").size(), 1u);
    // A job without recipes still has an empty list, so reading it with at() does not throw.
    EXPECT_TRUE(db.SortedRecipes.at("Alchemy").empty());

    logs.Clear();
    EXPECT_EQ(db.GetRecipe("Nothing"), nullptr);
    EXPECT_EQ(logs.texts(Host::LogLevel::Error), std::vector<std::string>{"There is no crafting recipe with id: Nothing"});
}

TEST_F(CraftingDatabaseTest, TheCostIsMadeOnceFromMaterialLootsAndOtherLootIsLeftOut) {
    auto row = Row("Helm1", "Armor");
    // The stamina entry sits between the two materials, so leaving it out must not end the reading
    // of the list.
    row->MaterialsCost = {LootParams(LootType::Material, "5", "Transmutation"), LootParams(LootType::Stamina, "3"),
                          LootParams(LootType::Material, "2", "Alteration")};
    CraftingDatabase db({row}, lootFactory, materials);
    Host::LogCapture logs;
    const auto& cost = db.GetCost("Helm1");
    EXPECT_EQ(cost, (CraftingDatabase::MaterialCost{{MaterialType::Transmutation, 5}, {MaterialType::Alteration, 2}}));
    EXPECT_TRUE(logs.Contains("Not Support crafting cost using other Loot Type due to overhead cost of dynamic function"));

    row->MaterialsCost.clear();  // the cached cost never changes
    // Compares addresses, not contents: a cost rebuilt from the cleared row, or an equal copy,
    // would fail here.
    EXPECT_EQ(&db.GetCost("Helm1"), &cost);
    EXPECT_EQ(cost.size(), 2u);
}

TEST_F(CraftingDatabaseTest, TheOutputIsCachedUntilANewLootReplacesIt) {
    CraftingDatabase db({Row("Helm1", "Armor")}, lootFactory, materials);
    const LootPtr first = db.GetOutputItem("Helm1");
    ASSERT_EQ(db.GetOutputItem("Helm1"), first);
    const auto* firstItem = dynamic_cast<const CraftItemLoot*>(first.get());
    ASSERT_NE(firstItem, nullptr);

    const LootPtr renewed = db.GetNewLoot("Helm1");
    const auto* renewedItem = dynamic_cast<const CraftItemLoot*>(renewed.get());
    ASSERT_NE(renewedItem, nullptr);
    EXPECT_NE(renewed, first);
    // The variable first keeps the replaced loot alive, so firstItem can still be read after the
    // renewal.
    EXPECT_NE(renewedItem->Seed, firstItem->Seed);
    EXPECT_EQ(db.GetOutputItem("Helm1"), renewed);
}

TEST_F(CraftingDatabaseTest, AnEquipmentOutputTakesItsTagsFromTheFourthParameterOrAll) {
    auto tagged = Row("Tagged", "Weapon");
    // The first three parameters are fillers that must not turn into tags; reading starts at the
    // fourth, "Sword".
    tagged->Output = LootParams(LootType::CraftItem, "a", "b", "c", "Sword", "Heavy");
    auto alchemy = Row("Brew", "Alchemy");
    alchemy->Output = LootParams(LootType::Material, "4", "Alteration");
    CraftingDatabase db({Row("Plain", "Armor"), tagged, alchemy}, lootFactory, materials);

    // The reference stays valid after the returned pointer is gone because the database keeps the
    // loot cached.
    const auto& plain = dynamic_cast<const CraftItemLoot&>(*db.GetOutputItem("Plain"));
    EXPECT_EQ(plain.Tags, std::vector<std::string>{"All"});
    EXPECT_EQ(plain.SetId, "Set_Iron");
    EXPECT_EQ(plain.ItemLevel, 12);
    EXPECT_EQ(plain.CraftLevel, 3);
    EXPECT_EQ(dynamic_cast<const CraftItemLoot&>(*db.GetOutputItem("Tagged")).Tags, (std::vector<std::string>{"Sword", "Heavy"}));
    const LootPtr brew = db.GetOutputItem("Brew");
    EXPECT_EQ(brew->LootType(), LootType::Material);
    EXPECT_EQ(brew->Amount(), 4);

    Host::LogCapture logs;
    // An unknown id gives the shared null loot, not an empty pointer.
    EXPECT_EQ(db.GetOutputItem("Nope"), NullLoot::Instance());
    EXPECT_TRUE(logs.Contains("There is no crafting recipe with id: Nope"));
}

TEST(CraftingParserTest, MaterialNamesBecomeCostCellsAndTheBlankBeforeEachCountStays) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The second case holds the rules that are easy to break: "n/a" yields no cell, a comma
    // separates entries as a semicolon does, and the blank before "x2" survives as the end of
    // "Ore_Armor ". Each cell also ends in a blank.
    const std::vector<Case> cases{
        {"Demon Eyes x5;Blessed Bone x3", "(Material; 5; Transmutation) (Material; 3; Regal) "},
        {"Dark Ore(Armor) x2,n/a;\nRipped Design Scroll x10", "(Material; 2; Ore_Armor ) (Material; 10; DS_Rip ) "},
        {"design scroll: ring x1", "(Material; 1; DS_Ring) "},
    };
    for (const auto& c : cases) {
        CraftingParser parser;
        parser.text = c.text;
        parser.DoFunction();
        EXPECT_EQ(parser.outPut, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace Framework::Progression
