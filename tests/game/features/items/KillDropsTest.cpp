// Kill drops: which loot table rows a kill rolls, the killer's and the monster's bonuses, extra
// item drops, and the coins, range coins and materials the creators spawn.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "DropTestSupport.h"
#include "ItemTestSupport.h"
#include "framework/tags/Tagger.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/LootDropFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/LootTableDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using Data::LootType;

// Records what it is asked to drop instead of spawning.
class RecordingCreator : public IDropCreator {
public:
    // Only the loot factory is supplied, and the remaining creator dependencies keep their
    // defaults. That is enough here, because recording a drop spawns nothing.
    RecordingCreator(Data::LootType type, LootFactory& loots) : IDropCreator(type, {.lootFactory = &loots}, {}) {}
    void CreateDropObject(const ILoot& loot, int level, MonsterRarity, Host::Vector3) const override {
        // Only the address is kept, not a copy. The tests count these entries and never read
        // through them, so it does not matter how long the loot lives.
        drops.push_back(&loot);
        levels.push_back(level);
    }
    // Both lists are mutable because CreateDropObject is const in the interface and still has to
    // record.
    mutable std::vector<const ILoot*> drops;
    mutable std::vector<int> levels;
};

// Holds a stat group built from name and value pairs. An empty map gives a group without any
// stats, which the tests use for kills where bonuses play no part.
struct StatsOf {
    explicit StatsOf(std::map<std::string, float> values) {
        for (const auto& [name, value] : values) group.AddStat(Attributes::StatKey(name), value, 0.f, 100.f);
    }
    Attributes::StatGroup group;
};

class KillDropsTest : public ::testing::Test {
protected:
    // Builds new recorders on every call, so a test can call it again to start counting from zero.
    // Rune gets neither a loot creator nor a drop creator, and a test below relies on that gap.
    void SetUp() override {
        Host::Engine::Reset();
        loots.AddLootCreator(LootType::Item, [](const LootParams& p) -> LootPtr {
            // The first parameter picks the rarity: "Rare" gives Rare and any other text gives
            // Normal. An empty parameter list throws from at().
            return std::make_shared<ItemLoot>(1, p.Params.at(0) == "Rare" ? Data::ItemRarity::Rare : Data::ItemRarity::Normal, 1,
                                              std::vector<std::string>{"All"}, 7);
        });
        loots.AddLootCreator(LootType::Currency, [](const LootParams&) -> LootPtr {
            // The parameters are ignored, so every currency option becomes Gold with amount 0,
            // whatever its text says.
            return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gold, 0);
        });
        items = std::make_shared<RecordingCreator>(LootType::Item, loots);
        gold = std::make_shared<RecordingCreator>(LootType::Currency, loots);
        factory.AddDropCreator(items);
        factory.AddDropCreator(gold);
    }
    void TearDown() override { Host::Engine::Reset(); }

    // The defaults match what Kill uses: the tag "Monster" is the one in `monsterTags`, and levels
    // 1 to 100 cover the levels killed here. A test narrows one of them to make a row miss.
    static std::shared_ptr<LootTableData> Row(std::string id, LootRollType roll, std::vector<float> weights,
                                              std::vector<Data::LootParams> params, Host::Vector2Int levels = {1, 100},
                                              std::vector<std::string> tags = {"Monster"}) {
        auto row = std::make_shared<LootTableData>();
        row->Id = std::move(id);
        row->Spawnable = true;
        row->MonsterTags = std::move(tags);
        row->MonsterLevel = levels;
        row->RollType = roll;
        row->Weights = std::move(weights);
        row->LootParams = std::move(params);
        return row;
    }
    void Kill(int level, const StatsOf& attacker, const StatsOf& monster, int times = 1) {
        for (int i = 0; i < times; ++i)
            factory.SpawnLoot({}, level, MonsterRarity::Normal, monsterTags, attacker.group, monster.group);
    }

    LootFactory loots;
    LootDropFactory factory;
    // The fixture and the drop factory share these recorders, so the tests read the same lists
    // that the factory fills.
    std::shared_ptr<RecordingCreator> items, gold;
    Tallowpine::Tag::Tagger monsterTags{{"Monster"}};
};

TEST_F(KillDropsTest, RarityBonusRaisesOnlyBetterItemOptions) {
    factory.Initialize({Row("r", LootRollType::Any, {0.1f, 0.1f, 0.1f},
                            {{LootType::Item, "Rare"}, {LootType::Item, "Normal"}, {LootType::Currency, "Gold"}})});
    // A reference into the factory's own rows: the kills below change the weights in place, and
    // the checks see it. Another Initialize call would replace the rows under it.
    const auto& options = factory.ParsedRows().at(0).LootOptions;
    // The two multipliers are summed and 2 is taken off: 1.5 + 1 - 2 = 0.5, so the Rare option
    // goes from 0.1 to 0.1 * 1.5 = 0.15. Normal items and currency keep 0.1.
    Kill(1, StatsOf({{"ItemRarityMul", 1.5f}}), StatsOf({{"MonItemRarityMul", 1.f}}));
    EXPECT_FLOAT_EQ(options[0]->Weight(), 0.15f);
    EXPECT_FLOAT_EQ(options[1]->Weight(), 0.1f);
    EXPECT_FLOAT_EQ(options[2]->Weight(), 0.1f);
    // Multipliers summing below 2 lower nothing: the bonus is clamped at 0.
    Kill(1, StatsOf({{"ItemRarityMul", 0.5f}}), StatsOf({{"MonItemRarityMul", 0.5f}}));
    // 0.5 + 0.5 - 2 = -1 counts as 0. The weight is back at 0.1 rather than staying at 0.15, so
    // each kill starts from the row's base weight and bonuses do not pile up.
    EXPECT_FLOAT_EQ(options[0]->Weight(), 0.1f);
}

TEST_F(KillDropsTest, QuantityBonusAddsSureAndChanceDropsToItemsOnly) {
    struct Case {
        const char* name;
        float attacker, monster;
        double expectedPerKill;  // the first drop, the sure extra ones, then the chance
    };
    // The bonus is the sum minus 2. 1.2 + 1.5 gives 0.7, so 1 drop plus a 0.7 chance makes 1.7.
    // 2.0 + 1.5 gives 1.5, so 1 drop, 1 sure extra and a 0.5 chance make 2.5. 0.5 + 0.5 falls
    // below 0 and leaves 1.
    for (const Case& c : {Case{"0.7", 1.2f, 1.5f, 1.7}, Case{"1.5", 2.0f, 1.5f, 2.5}, Case{"below 2", 0.5f, 0.5f, 1.0}}) {
        SCOPED_TRACE(c.name);
        Host::Random::InitState(11);
        // Run again by hand so that each case counts on empty recorders instead of adding to the
        // case before.
        SetUp();
        factory.Initialize({Row("r", LootRollType::Any, {1.f, 1.f}, {{LootType::Item, "Normal"}, {LootType::Currency, "Gold"}})});
        constexpr int kKills = 2000;
        Kill(1, StatsOf({{"ItemQuantityMul", c.attacker}}), StatsOf({{"MonItemQuantityMul", c.monster}}), kKills);
        // With 2000 kills the standard error of a 0.7 chance is about 0.010 and that of a 0.5
        // chance about 0.011, so 0.05 leaves more than four of them as room.
        EXPECT_NEAR(static_cast<double>(items->drops.size()) / kKills, c.expectedPerKill, 0.05);
        // The sure part has no tolerance: 2.5 expected drops mean at least 2 on every kill, so at
        // least 4000 in all.
        EXPECT_GE(items->drops.size(), static_cast<std::size_t>(std::floor(c.expectedPerKill)) * kKills);
        EXPECT_EQ(gold->drops.size(), static_cast<std::size_t>(kKills));  // never extra
    }
}

// A seeded run repeats only if a kill takes the same draws whatever the killer's bonus: an item
// drop draws its extra chance even when that chance is 0.
TEST_F(KillDropsTest, AnItemDropDrawsItsExtraChanceAlsoAtChanceZero) {
    factory.Initialize({Row("r", LootRollType::Any, {1.f, 1.f},
                            {{LootType::Item, "Normal"}, {LootType::Currency, "Gold"}})});
    // Gives the state of a separate stream after a number of draws from a seed, to compare with
    // the shared generator. In afterDraws(3, 3) the first 3 is the seed and the second the number
    // of draws.
    const auto afterDraws = [](std::int32_t seed, int draws) {
        Host::RandomStream stream(seed);
        for (int i = 0; i < draws; ++i) stream.value();
        return stream.state();
    };
    struct Case {
        const char* name;
        float attacker;
    };
    for (const Case& c : {Case{"no bonus", 1.f}, Case{"bonus 0.5", 1.5f}}) {
        SCOPED_TRACE(c.name);
        // Seeded right before the kill, so that draws made earlier, during set-up, do not count.
        Host::Random::InitState(3);
        Kill(1, StatsOf({{"ItemQuantityMul", c.attacker}}), StatsOf({{"MonItemQuantityMul", 1.f}}));
        // The item's roll and its extra chance, then the gold's roll.
        EXPECT_EQ(Host::Random::state(), afterDraws(3, 3));
    }
    // The monster chest's roll has no bonus and draws the same way.
    Host::Random::InitState(3);
    // The weight list is empty on purpose: an Any roll uses the weight each option carries, and
    // only OneOf needs the separate list.
    factory.Roll({}, 1, MonsterRarity::Normal, LootRollType::Any, {}, factory.ParsedRows().at(0).LootOptions);
    EXPECT_EQ(Host::Random::state(), afterDraws(3, 3));
}

TEST_F(KillDropsTest, TheLootTableDatabaseGivesTheRowsWhoseInclusiveRangeHoldsTheLevel) {
    auto hidden = Row("hidden", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {10, 10});
    hidden->Spawnable = false;  // the factory's to skip, not the database's
    const LootTableDatabase database(
        {Row("low", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {1, 9}),
         Row("ten", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {10, 12}), hidden,
         Row("high", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {11, 20})});
    const auto ids = [](const std::vector<std::shared_ptr<LootTableData>>& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) out.push_back(row->Id);
        return out;
    };
    // Level 10 lies just past "low", which ends at 9, and just before "high", which starts at 11.
    // "ten" starts there and "hidden" covers only that level. The result keeps the order in which
    // the rows were given.
    EXPECT_EQ(ids(database.GetLootTableData(10)), (std::vector<std::string>{"ten", "hidden"}));
    // 12 is the last level of "ten" and still counts, while "high" holds it too, so overlapping
    // ranges both answer.
    EXPECT_EQ(ids(database.GetLootTableData(12)), (std::vector<std::string>{"ten", "high"}));
    EXPECT_TRUE(database.GetLootTableData(21).empty());
}

TEST_F(KillDropsTest, RowsMatchByInclusiveLevelRangeAndSharedTag) {
    // At level 25 each of the other rows fails for one reason: "above" starts one level too high,
    // "untagged" shares no tag because it has none, and "boss only" carries a different tag.
    factory.Initialize({Row("exact", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {25, 25}),
                        Row("above", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {26, 30}),
                        Row("untagged", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {1, 100}, {}),
                        Row("boss only", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}}, {1, 100}, {"Boss"})});
    Kill(25, StatsOf({}), StatsOf({}));
    EXPECT_EQ(gold->drops.size(), 1u);  // only "exact"
    auto hidden = Row("hidden", LootRollType::Any, {1.f}, {{LootType::Currency, "Gold"}});
    hidden->Spawnable = false;
    // A second Initialize replaces the earlier rows, so the count below covers this list alone.
    // The hidden row is skipped for not being spawnable.
    factory.Initialize({hidden, Row("no creator", LootRollType::Any, {1.f, 1.f}, {{LootType::Rune, "Power", "1"}, {LootType::Currency, "Gold"}})});
    ASSERT_EQ(factory.ParsedRows().size(), 1u);
    EXPECT_EQ(factory.ParsedRows()[0].LootOptions.size(), 1u);  // the rune option has no creator: left out
}

TEST_F(KillDropsTest, OneOfPicksOneByWeightAndRefusesMismatchedLists) {
    // OneOf weights are relative, so 5 is not a chance. A weight of 0 is never picked, which makes
    // all 20 kills give gold.
    factory.Initialize({Row("pick", LootRollType::OneOf, {0.f, 5.f}, {{LootType::Item, "Normal"}, {LootType::Currency, "Gold"}})});
    Kill(1, StatsOf({}), StatsOf({}), 20);
    EXPECT_EQ(items->drops.size(), 0u);
    EXPECT_EQ(gold->drops.size(), 20u);

    Host::LogCapture log;
    const auto options = factory.CreateLootDropData({{LootType::Item, "Normal"}, {LootType::Currency, "Gold"}}, {1.f, 1.f});
    // One weight for two options: the roll logs the mismatch and drops nothing.
    factory.Roll({}, 3, MonsterRarity::Normal, LootRollType::OneOf, {1.f}, options);
    EXPECT_TRUE(log.Contains("Array Length mismatch between Weights and Loot Option"));
    factory.Roll({}, 3, MonsterRarity::Normal, LootRollType::Any, {}, options);
    EXPECT_EQ(items->levels.back(), 3);
    // 20 from the kills plus 1 from the Any roll. A drop from the refused OneOf roll would make it
    // 22.
    EXPECT_EQ(gold->drops.size(), 21u);
}

// The real creators spawning pooled drops.
class DropCreatorsTest : public ::testing::Test {
protected:
    // The engine is reset before and after each test, so drops left active by one do not enter the
    // counts of the next.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(DropCreatorsTest, GoldCoinsShareTheLevelsDropAndRangeCoinsDropWholeShares) {
    DropTest::DropWorld world;
    CurrencyDropCreator coins({}, Host::Handle<Host::GameObject>(&world.coin));
    // Several seeds, because the number of coins is random and either 3 or 4 is right.
    for (int seed = 1; seed <= 6; ++seed) {
        Host::Random::InitState(seed);
        const auto before = DropTest::DropWorld::Active<CurrencyDropObject>().size();
        coins.CreateDropObject(CurrencyLoot(Data::CurrencyType::Gold, 0), 1, MonsterRarity::Normal, {});
        const auto spawned = DropTest::DropWorld::Active<CurrencyDropObject>();
        const std::size_t n = spawned.size() - before;
        EXPECT_TRUE(n == 3u || n == 4u) << n;
        // The coins split a total of 13, though the loot's own amount is 0: 3 coins hold about
        // 4.333 each and 4 coins hold 3.25. The tolerance covers the rounding of the division.
        EXPECT_NEAR(spawned.back()->Amount * static_cast<float>(n), 13.f, 1e-4f);
        // Returns the coins so that the next seed starts with none active, and so that the check
        // for no coins after the Gem drop holds.
        for (auto* coin : spawned) coin->Despawn();
    }
    Host::LogCapture log;
    coins.CreateDropObject(CurrencyLoot(Data::CurrencyType::Gem, 5), 1, MonsterRarity::Normal, {});
    EXPECT_TRUE(log.Contains("Not implement this loot drop Gem"));
    EXPECT_TRUE(DropTest::DropWorld::Active<CurrencyDropObject>().empty());

    RangeCurrencyDropCreator range({}, Host::Handle<Host::GameObject>(&world.coin));
    // Equal bounds pin the amount to 100, so only the split into coins is tested.
    RangeCurrencyLoot hundred(Data::CurrencyType::Gold, 100, 100);
    range.CreateDropObject(hundred, 1, MonsterRarity::Rare, {});
    const auto spawned = DropTest::DropWorld::Active<CurrencyDropObject>();
    ASSERT_EQ(spawned.size(), 15u);
    // 100 / 15 is about 6.67, cut down to 6. The coins together hold 90, and the other 10 are not
    // dropped.
    for (auto* coin : spawned) EXPECT_FLOAT_EQ(coin->Amount, 6.f);
}

TEST_F(DropCreatorsTest, EachMaterialUnitDrawsItsOwnMaterialAndUnknownTagsStop) {
    DropTest::DropWorld world;
    // All three materials carry the tag "Ore", so a draw for that tag can give any of them.
    MaterialBag bag(ItemsTest::MaterialRows(
        {{Data::MaterialType::Bone, {"Ore"}}, {Data::MaterialType::Heart, {"Ore"}}, {Data::MaterialType::Alteration, {"Ore"}}}));
    RangeMaterialDropCreator creator({.materialBag = &bag}, Host::Handle<Host::GameObject>(&world.material));
    Host::Random::InitState(5);
    RangeMaterialLoot three({"Ore"}, 3, 3);
    ASSERT_EQ(three.amount, 3);
    std::set<Data::MaterialType> seen;
    for (int kill = 0; kill < 10; ++kill) {
        creator.CreateDropObject(three, 1, MonsterRarity::Normal, {});
        const auto drops = DropTest::DropWorld::Active<MaterialDropObject>();
        ASSERT_EQ(drops.size(), 3u);
        for (auto* d : drops) {
            seen.insert(d->Material()->MaterialType);
            // Despawned after each kill, or the next kill would find more than 3 active drops.
            d->Despawn();
        }
    }
    EXPECT_EQ(seen.size(), 3u);  // drawn per unit, not once per loot

    Host::LogCapture log;
    MaterialDropCreator plain({.materialBag = &bag}, Host::Handle<Host::GameObject>(&world.material));
    plain.CreateDropObject(MaterialLoot({"Wood", "Gem"}, 4, 1), 1, MonsterRarity::Normal, {});
    // Comparing the whole list requires exactly one error, with the tags joined by a comma and a
    // space in the order given.
    EXPECT_EQ(log.texts(Host::LogLevel::Error), (std::vector<std::string>{"There is no material with tags Wood, Gem"}));
}

}  // namespace
