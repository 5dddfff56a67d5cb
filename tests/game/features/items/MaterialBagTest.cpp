/*
 * Exercises the material bag on small hand-made row sets: amounts per type, selection by tags,
 * errors for types without a row, and the rule that a type has at most one spawnable row. The bag
 * builds its entries from the rows at construction, and the later calls only change amounts or
 * look entries up. The last test covers the separate runtime amount of a material cost.
 */
#include "game/features/items/MaterialBag.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/log/Log.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using Framework::Data::MaterialType;
using Framework::Items::MaterialBag;

TEST(MaterialBagTest, CountsKindsAndSelectsByEveryTag) {
    MaterialBag bag(ItemsTest::MaterialRows({{MaterialType::Chaos, {"Orb", "Rare"}},
                                             {MaterialType::Divine, {"Orb"}},
                                             {MaterialType::Bone, {"Monster", "Rare"}}}));
    bag.SetMaterialAmount(MaterialType::Chaos, 50);
    bag.AddMaterial(MaterialType::Bone, 50);
    bag.SetMaterialAmount(MaterialType::Divine, -3);  // clamped at 0
    // Counts the stacks that hold something, not the units: Chaos and Bone count, Divine at 0 does
    // not.
    EXPECT_EQ(bag.NumberOfInstances(), 2);
    // Using 80 of 50 empties the stack instead of being refused, so the count drops to 1.
    bag.UseMaterial(MaterialType::Bone, 80);
    EXPECT_EQ(bag.NumberOfInstances(), 1);

    const auto both = bag.GetMaterials({"Orb", "Rare"});
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0]->MaterialType, MaterialType::Chaos);
    // An empty tag list filters nothing, so all three entries come back, those with amount 0
    // included.
    EXPECT_EQ(bag.GetMaterials({}).size(), 3u);
    Framework::MaterialRuntime* item = nullptr;
    EXPECT_FALSE(bag.TryGetMaterialItem(MaterialType::Heart, item));
    EXPECT_EQ(item, nullptr);
}

TEST(MaterialBagTest, UnknownTypesLogAndChangeNothing) {
    MaterialBag bag(ItemsTest::MaterialRows({{MaterialType::Bone, {}}}));
    Host::LogCapture log;
    bag.SetMaterialAmount(MaterialType::Heart, 3);
    bag.AddMaterial(MaterialType::Heart, 3);
    bag.UseMaterial(MaterialType::Heart, 3);
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Material Type does not exist in database Heart",
                                        "Material Type does not exist in database Heart",
                                        "Material Type does not exist in databaseHeart"}));
}

TEST(MaterialBagTest, ATypeInTwoSpawnableRowsStopsConstructionByName) {
    auto rows = ItemsTest::MaterialRows({{MaterialType::Bone, {}}, {MaterialType::Heart, {}}, {MaterialType::Bone, {}}});
    try {
        MaterialBag bag(rows);
        FAIL() << "a duplicated material type was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Bone"), std::string::npos);
    }
    // The bag is rebuilt from the same three rows, and only the two spawnable ones become entries.
    rows[2]->Spawnable = false;  // a non-spawnable row has no entry, so no clash
    EXPECT_EQ(MaterialBag(rows).MaterialItems().size(), 2u);
}

TEST(MaterialBagTest, CostDataReadFromItsLayoutStartsAtTheAuthoredAmount) {
    Framework::MaterialCostData cost;
    // Setting Amount alone is not enough: the runtime amount is filled by OnAfterDeserialize,
    // while the two-argument constructor fills it directly.
    cost.Amount = 7;
    cost.OnAfterDeserialize();
    EXPECT_EQ(cost.RuntimeAmount, 7);
    EXPECT_EQ(Framework::MaterialCostData(MaterialType::Bone, 3).RuntimeAmount, 3);
}

}  // namespace
