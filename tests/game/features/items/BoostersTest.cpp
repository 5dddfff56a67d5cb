/*
 * Exercises booster stacks and the database that hands them out, using three rows with a capacity
 * of 5. The database is built from the rows and an affix factory, and each test changes the amount
 * of one booster found by id. One test also applies a booster's affix to a stat group and takes it
 * off again.
 */
#include "game/features/items/Boosters.h"

#include <gtest/gtest.h>

#include "game/battle/actors/stats/StatGroup.h"
#include "game/data/rows/ItemRows.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using Framework::BoosterRuntime;
using Framework::Items::BoosterDatabase;

// The affix bounds are both 0.5, so the roll is fixed: a Damage of 10 becomes 10 * 1.5 = 15.
std::shared_ptr<Framework::BoosterData> BoosterRow(const std::string& id, std::vector<std::string> tags) {
    auto row = std::make_shared<Framework::BoosterData>();
    row->Id = id;
    row->Tags = std::move(tags);
    row->Capacity = 5;
    row->AffixParams = {"Stat", "Damage", "PercentAdd", "0.5", "0.5"};
    return row;
}

class BoosterTest : public ::testing::Test {
protected:
    std::shared_ptr<Framework::Items::AffixFactory> affixes = ItemsTest::MakeAffixFactory();
    // Members are built in the order they are declared, so the factory must stay above the
    // database that dereferences it.
    BoosterDatabase database{{BoosterRow("Gold", {"Stage", "Coin"}), BoosterRow("ExpChar", {"Stage"}), BoosterRow("AutoFight", {})},
                             *affixes};
    // This returns the database's own instance, so repeated calls reach the same booster, as Apply
    // and Remove need below.
    BoosterRuntime& Gold() {
        BoosterRuntime* booster = nullptr;
        database.TryGetBoosterInstance("Gold", booster);
        return *booster;
    }
};

TEST_F(BoosterTest, AnOverflowingAddIsRefusedWholeAndSetAmountStopsAtTheCapacity) {
    BoosterRuntime& gold = Gold();
    gold.SetAmount(4);
    EXPECT_TRUE(gold.CanAdd(1));
    EXPECT_FALSE(gold.CanAdd(2));
    gold.Add(2);  // "full capacity"
    EXPECT_EQ(gold.Amount(), 4);
    gold.Add(1);
    EXPECT_EQ(gold.Amount(), 5);
    EXPECT_TRUE(gold.Full());
    // Negative input changes nothing, neither as an add nor as a new amount.
    gold.Add(-1);
    gold.SetAmount(-1);
    EXPECT_EQ(gold.Amount(), 5);
    gold.SetAmount(9);
    EXPECT_EQ(gold.Amount(), 5);
}

TEST_F(BoosterTest, UsingTheLastOneDeselectsAndAnEmptyOneStaysEmpty) {
    BoosterRuntime& gold = Gold();
    gold.SetAmount(1);
    gold.IsSelected = true;
    gold.Use();
    EXPECT_EQ(gold.Amount(), 0);
    EXPECT_FALSE(gold.IsSelected);
    EXPECT_FALSE(gold.Available());
    gold.Use();
    EXPECT_EQ(gold.Amount(), 0);
}

TEST_F(BoosterTest, TagsSelectBoostersHoldingEveryTagAndTheEffectComesOffAgain) {
    EXPECT_EQ(database.NumberOfBoosters(), 3);
    // An empty tag list asks for nothing, so it matches even AutoFight, which has no tags.
    EXPECT_EQ(database.GetBoosterInstanceWithTags({}).size(), 3u);
    EXPECT_EQ(database.GetBoosterInstanceWithTags({"Stage"}).size(), 2u);
    ASSERT_EQ(database.GetBoosterInstanceWithTags({"Stage", "Coin"}).size(), 1u);
    BoosterRuntime* none = nullptr;
    EXPECT_FALSE(database.TryGetBoosterInstance("Missing", none));

    Framework::Attributes::StatGroup stats;
    stats.AddStat("Damage", 10, 0, 1000);
    Gold().Apply(stats);
    EXPECT_FLOAT_EQ(stats.GetValue("Damage", 0), 15);
    Gold().Remove(stats);
    EXPECT_FLOAT_EQ(stats.GetValue("Damage", 0), 10);
}

}  // namespace
