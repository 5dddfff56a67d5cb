// The shop chests' rarity weights: the built-in random-settings asset, the balanced roll's shares
// and the developer checks' logs.

#include "game/features/items/ChestRandomDatabase.h"

#include <gtest/gtest.h>

#include <map>

#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using Framework::Data::ItemRarity;
using Framework::Items::ChestRandomDatabase;
using Framework::Items::RandomDatabase;

class ChestRandomDatabaseTest : public ::testing::Test {
protected:
    // The settings asset belongs to the engine, so resetting before and after keeps one test's
    // copy away from the next. The seed repeats the same rolls on every run.
    void SetUp() override {
        Host::Engine::Reset();
        Host::Random::InitState(9);
    }
    void TearDown() override {
        Host::Random::Reset();
        Host::Engine::Reset();
    }
};

TEST_F(ChestRandomDatabaseTest, TheBuiltInAssetWeighsEveryRarityOfABoughtChestAndFewerOfAFreeOne) {
    const ChestRandomDatabase& chest = RandomDatabase::ShopChest();
    ASSERT_EQ(chest.openShopChest.size(), 5u);
    for (const auto& [rarity, weight] : chest.openShopChest)
        EXPECT_GT(weight, 0.f) << static_cast<int>(rarity);
    EXPECT_FALSE(chest.freeShopChest.empty());
    EXPECT_FALSE(chest.freeShopChest.contains(ItemRarity::Ancient));
    // Read again after a reset, which ends the asset `chest` refers to: the same weights load again.
    const auto weights = chest.openShopChest;
    // `weights` is a copy and outlives the reset, while `chest` must not be read after this line.
    Host::Engine::Reset();
    EXPECT_EQ(RandomDatabase::ShopChest().openShopChest, weights);
}

TEST_F(ChestRandomDatabaseTest, ABalancedRollGivesEachRarityItsShareAndTheChecksLogWhatTheyRolled) {
    ChestRandomDatabase chest;
    // The weights add up to 100 and 100 rolls are made, so each weight is also the expected count,
    // give or take 2.
    chest.openShopChest = {
        {ItemRarity::Normal, 60.f}, {ItemRarity::Rare, 30.f}, {ItemRarity::Legendary, 10.f}};
    // With a single rarity the free roll has one possible result, which makes its log text exact.
    chest.freeShopChest = {{ItemRarity::Magic, 1.f}};
    std::map<ItemRarity, int> counts;
    for (const ItemRarity rarity : chest.BalanceChestRoll(100, 100.f)) ++counts[rarity];
    EXPECT_NEAR(counts[ItemRarity::Normal], 60, 2);
    EXPECT_NEAR(counts[ItemRarity::Rare], 30, 2);
    EXPECT_NEAR(counts[ItemRarity::Legendary], 10, 2);
    EXPECT_EQ(chest.RollFreeChest(), ItemRarity::Magic);

    Host::LogCapture log;
    chest.RollFreeTestChest(3);
    chest.RollBalanceTestChest(2, 100.f);
    EXPECT_TRUE(log.Contains("Free chest: Magic Magic Magic"));
    // One entry for each check, however many rolls it makes. This is an ASSERT because the next
    // line indexes the second entry.
    ASSERT_EQ(log.entries().size(), 2u);
    // The balanced rarities depend on the rolls, so only the start of the text is compared; rfind
    // from position 0 can match nowhere else.
    EXPECT_EQ(log.entries()[1].text.rfind("Balanced chest: ", 0), 0u);
}

}  // namespace
