/*
 * Builds the map-reward and tower-floor databases from small hand-written rows and checks how they
 * group, order and refuse them. The reward path runs from JSON text through a sheet asset and a
 * loot factory into lists kept per difficulty and map; the tower path takes ready row objects. No
 * hub is built, so a failure here points at the databases or the row parsing beneath them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/features/items/LootKinds.h"
#include "game/hub/GameDatabases.h"
#include "host/log/Log.h"
#include "tests/game/data/rows/SheetTestSupport.h"

namespace {

using namespace Framework;
using Data::LootParams;
using Data::LootType;
using Data::RSDAsset;

// Currency loots carry their amount, so a reward can be told apart from its neighbours.
void AddCurrencyCreator(LootFactory& factory) {
    // For (Currency;Gem;30) the parameters after the type are Gem and 30, so index 1 is the
    // amount; the currency tag is not read.
    factory.AddLootCreator(LootType::Currency, [](const LootParams& p) -> LootPtr {
        return std::make_shared<CurrencyLoot>(Data::CurrencyType::Gem, std::stoi(p.Params.at(1)));
    });
}

RSDAsset RewardSheet(const char* rows) {
    std::string text = R"({"AdventureRewardData":)";
    text += rows;
    text += '}';
    RSDAsset asset("Core", {{"AdventureRewardData", "Framework.AdventureRewardData"}}, text);
    asset.Init(RowsTest::MakeSerializer());
    return asset;
}

TEST(MapRewardDatabaseTest, TheKthRewardOfARowNeedsKTimesTheStagesPerMap) {
    const RSDAsset sheet = RewardSheet(R"j([
        {"Id":"A","Difficulty":"Normal","MapId":"0","Rewards":"(Currency;Gem;30),(Chest;SameLevelWeapon;Rare),(Currency;Gem;100)"},
        {"Id":"B","Difficulty":"Hard","MapId":"0","Rewards":"(Currency;Gem;60)"},
        {"Id":"C","Difficulty":"Normal","MapId":"0","Rewards":"(Currency;Gem;7),(Currency;Gem;8)"}])j");
    LootFactory factory;
    AddCurrencyCreator(factory);
    const MapRewardDatabase db(12, factory, sheet);

    // A second row of the same map appends and counts from 1 again; a type without a creator is the null loot.
    const auto& normal = db.GetMapRewards(Difficulty::Normal, 0);
    // With 12 stages per map, row A asks for 12, 24 and 36 stars, then row C starts over at 12 and
    // 24.
    const int stars[] = {12, 24, 36, 12, 24};
    // The 0 belongs to the chest, which has no creator here yet keeps its place and its star step.
    const int amounts[] = {30, 0, 100, 7, 8};
    ASSERT_EQ(normal.size(), 5u);
    for (std::size_t i = 0; i < normal.size(); ++i) {
        EXPECT_EQ(normal[i].RequireStarNumber, stars[i]) << i;
        EXPECT_EQ(normal[i].Loot->Amount(), amounts[i]) << i;
    }
    EXPECT_EQ(normal[1].Loot->LootType(), LootType::Null);
    ASSERT_EQ(db.GetMapRewards(Difficulty::Hard, 0).size(), 1u);
    EXPECT_EQ(db.GetMapRewards(Difficulty::Hard, 0)[0].Loot->Amount(), 60);

    EXPECT_TRUE(db.GetMapRewards(Difficulty::Normal, 5).empty());
    EXPECT_TRUE(db.GetMapRewards(Difficulty::Master, 0).empty());
}

std::shared_ptr<TowerFloorData> Floor(int id) {
    auto row = std::make_shared<TowerFloorData>();
    row->FloorId = id;
    std::string rowId = "F";
    rowId += std::to_string(id);
    row->Id = std::move(rowId);
    return row;
}

TEST(TowerDatabaseTest, FloorsByIdInTheOrderGivenAndAMissingFloorLogs) {
    const TowerDatabase db({Floor(1), Floor(3), Floor(2)});
    EXPECT_EQ(db.NumberOfFloors(), 3);
    EXPECT_EQ(db.Floors()[1]->Id, "F3");

    std::shared_ptr<TowerFloorData> row;
    ASSERT_TRUE(db.TryGetFloorData(2, row));
    EXPECT_EQ(row->Id, "F2");

    // The row still holds F2 from the lookup above, so the null check below proves that a failed
    // lookup clears it.
    Host::LogCapture logs;
    EXPECT_FALSE(db.TryGetFloorData(0, row));
    EXPECT_EQ(row, nullptr);
    EXPECT_TRUE(logs.Contains("Floor data does not exist FloorId: 0"));
}

TEST(TowerDatabaseTest, ARepeatedFloorIdFails) {
    EXPECT_THROW(TowerDatabase({Floor(1), Floor(2), Floor(1)}), std::invalid_argument);
}

}  // namespace
