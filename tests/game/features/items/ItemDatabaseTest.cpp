// The item catalogue and the affix pools over small sheets.

#include <gtest/gtest.h>

#include "game/features/items/AffixRoller.h"
#include "game/features/items/ItemDatabase.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using namespace ItemsTest;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

using ItemDatabaseTest = SeededItemTest<3>;

// Two numberings must be kept apart: LevelToTier answers the id written in the row (5, 7, 9),
// whereas RandomTier answers positions from 1 to the number of tiers. The ids here differ from the
// positions so that a mix-up shows.
TEST_F(ItemDatabaseTest, TiersAreKeyedByPositionAndAnswerTheirOwnIds) {
    ItemSheetRows rows;
    rows.tiers = {TierRow(5, 1, 10, 1), TierRow(7, 11, 20, 8), TierRow(9, 21, 30, 15)};
    const auto sheet = MakeItemSheet(rows);
    ItemDatabase db(sheet);
    EXPECT_EQ(db.NumberOfTiers(), 3);
    EXPECT_EQ(db.MaxItemLevel(), 30);
    EXPECT_EQ(db.LevelToTier(1), 5);
    EXPECT_EQ(db.LevelToTier(15), 7);
    EXPECT_EQ(db.LevelToTier(30), 9);
    // The fallback 1 is not the id of any row in this sheet.
    EXPECT_EQ(db.LevelToTier(31), 1);  // no band holds it
    // Level 25 lies in the band 21-30, whose requirement is 15.
    EXPECT_EQ(db.GetItemLevelRequirement(25, SlotType::Ring), 15);
    EXPECT_EQ(db.GetItemLevelRequirement(0, SlotType::Ring), 1);
    std::set<int> drawn;
    // With three equally likely tiers, 60 draws all but rule out that one is missed.
    for (int i = 0; i < 60; ++i) drawn.insert(db.RandomTier());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

// The type is drawn first and all of its matching rows come back together. Three ring rows and one
// amulet row therefore still give amulets half of the draws; a draw over single rows would give
// them a quarter. The helm row is tagged "Other" and stays out of the "All" query.
TEST_F(ItemDatabaseTest, TheTypeBalancedPickGivesEveryTypeAnEqualShare) {
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 50, 1)};
    rows.bases = {BaseEquipmentRow("R1", "Ring", "Ring", "(1;50)"), BaseEquipmentRow("R2", "Ring", "Ring", "(1;50)"),
                  BaseEquipmentRow("R3", "Ring", "Ring", "(1;50)"), BaseEquipmentRow("A1", "Amulet", "Amulet", "(1;50)"),
                  BaseEquipmentRow("H1", "Helm", "Helm", "(1;50)", "Other")};
    const auto sheet = MakeItemSheet(rows);
    ItemDatabase db(sheet);
    int amulets = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        const auto group = db.GetBaseEquipmentData(10, {"All"});
        ASSERT_FALSE(group.empty());
        if (group.front()->ItemType == ItemType::Amulet) {
            ++amulets;
            EXPECT_EQ(group.size(), 1u);
        } else {
            EXPECT_EQ(group.size(), 3u);
        }
    }
    // For 2000 draws at one half the standard deviation is about 0.011, so 0.05 leaves more than
    // four of them.
    EXPECT_NEAR(amulets / static_cast<double>(kDraws), 0.5, 0.05);
    // Both tags have rows, but level 100 lies outside every band.
    EXPECT_TRUE(db.GetBaseEquipmentData(100, {"Other", "All"}).empty());
    Host::LogCapture log;
    EXPECT_TRUE(db.GetBaseEquipmentData(ItemType::Ring, 0, {"All"}).empty());
    EXPECT_TRUE(log.Contains("not found base equipment data Ring - 0"));
}

// The answer is the top end of a band of base rows, not a level inside it. Players of level 9 and
// 19 already get 20 and 30, one level before the requirements 10 and 20 of those tiers. Level 89
// is past everything and gets the last band's end, 30.
TEST_F(ItemDatabaseTest, TheHighestItemLevelForAPlayerFollowsTheBaseBandsUpToTheTopOne) {
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 10, 1), TierRow(2, 11, 20, 10), TierRow(3, 21, 30, 20)};
    rows.bases = {BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;10)"), BaseEquipmentRow("G2", "GreatSword", "Weapon", "(11;20)"),
                  BaseEquipmentRow("G3", "GreatSword", "Weapon", "(21;30)")};
    const auto sheet = MakeItemSheet(rows);
    ItemDatabase db(sheet);
    struct Case {
        int playerLevel, itemLevel;
    };
    for (const Case& c : {Case{1, 10}, Case{9, 20}, Case{12, 20}, Case{19, 30}, Case{89, 30}}) {
        int level = 0;
        EXPECT_TRUE(db.TryGetItemMaxLevelBasedOnRequirementLevel(SlotType::Weapon, c.playerLevel, level));
        EXPECT_EQ(level, c.itemLevel) << "player level " << c.playerLevel;
    }
}

// One sheet serves three lookups with different fallbacks: an unknown id gives the first set, a
// level out of range is clamped, and a band whose tag no set carries gives nothing.
TEST_F(ItemDatabaseTest, SetsAreFoundByIdTagTierAndLevelBand) {
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 40, 1)};
    rows.sets = {EquipmentSetRow("Set1", "Forest", true, 1), EquipmentSetRow("Set2", "Forest", false, 1), EquipmentSetRow("Set3", "Cave", true, 3)};
    rows.distributions = {DistributionRow(1, 20, "Forest"), DistributionRow(21, 40, "Nowhere")};
    const auto sheet = MakeItemSheet(rows);
    ItemDatabase db(sheet);
    EXPECT_EQ(db.GetSetById("Set3")->Id, "Set3");
    EXPECT_EQ(db.GetSetById("unknown")->Id, "Set1");
    EXPECT_EQ(ItemDatabase::GetGraphicSetId("Set2"), "GSet2");
    // Unlike GetSetById, an unknown id here answers "Set0", which is no row of this sheet.
    EXPECT_EQ(ItemDatabase::GetGraphicSetId("unknown"), "Set0");
    EXPECT_EQ(db.GetSetsByTier(2).size(), 1u);  // Set2 does not spawn, Set3 only from tier 3
    EXPECT_EQ(db.GetDistributeSetData(0).size(), 1u);    // clamped to 1
    EXPECT_EQ(db.GetDistributeSetData(999).size(), 1u);  // clamped to the top level
    Items::SetRow set;
    // Level 5 falls in the "Forest" band. Set2 has that tag too but does not spawn, so the random
    // pick can only be Set1.
    ASSERT_TRUE(db.TryGetRandomDistributedSet(5, set));
    EXPECT_EQ(set->Id, "Set1");
    // `set` still holds Set1 from the call above, so the null check below shows that a failed
    // lookup clears it.
    EXPECT_FALSE(db.TryGetRandomDistributedSet(30, set));
    EXPECT_EQ(set, nullptr);
}

// (The sheet reader already keeps one row per id, so a set id cannot come twice from a sheet.)
TEST_F(ItemDatabaseTest, ARepeatedSocketSlotStopsTheConstruction) {
    ItemSheetRows sockets;
    // The ids differ, so both rows reach the database, and the second one for the ring slot makes
    // the constructor throw.
    sockets.sockets = {Row({{"Id", "1"}, {"Slot", "Ring"}}), Row({{"Id", "2"}, {"Slot", "Ring"}})};
    const auto b = MakeItemSheet(sockets);
    EXPECT_THROW(ItemDatabase{b}, std::invalid_argument);
}

TEST_F(ItemDatabaseTest, RarityColoursAndTheNextRarity) {
    EXPECT_EQ(ItemDatabase::GetNextRarity(ItemRarity::Rare), ItemRarity::Legendary);
    // The highest rarity answers itself, so repeated steps upwards come to a stop there.
    EXPECT_EQ(ItemDatabase::GetNextRarity(ItemRarity::Ancient), ItemRarity::Ancient);
    // A value without a colour of its own falls back to white.
    EXPECT_EQ(ItemDatabase::GetRarityColor(static_cast<ItemRarity>(7)), Host::Color::white());
    EXPECT_EQ(ItemDatabase::GetRarityColor(ItemRarity::Magic), (Host::Color{0.f, 0.5f, 1.f, 1.f}));
}

class AffixRollerTest : public ItemDatabaseTest {};

// An upper level of 0 means no upper limit: "Open" starts at 10 and is still offered at 40, while
// "Ten" exists at level 10 alone. A row that matches two of the asked tags is listed once, and an
// empty tag list matches nothing.
TEST_F(AffixRollerTest, RowsAreListedByLevelBandRarityAndTagOnce) {
    auto sheet = MakeSheet({{"PrimaryAffix", "AffixData",
                             {AffixSheetRow("Open", "Stat,Hp,Flat,1,2", "Rare", 10, 0, "Ring,Jewel"),
                              AffixSheetRow("Ten", "Stat,Damage,Flat,1,2", "Rare", 10, 10, "Ring"),
                              AffixSheetRow("Hidden", "Stat,Armor,Flat,1,2", "Rare", 1, 0, "Ring", false)}}});
    const auto factory = MakeAffixFactory();
    AffixRoller pool(40, sheet.GetSheet<AffixData>("PrimaryAffix"), *factory);
    const auto ids = [](const AffixRows& rows) {
        std::vector<std::string> out;
        for (const auto& r : rows) out.push_back(r->Id);
        return out;
    };
    EXPECT_EQ(ids(pool.GetAvailableAffixesSameTier(10, ItemRarity::Rare, {"Ring", "Jewel"})), (std::vector<std::string>{"Open", "Ten"}));
    EXPECT_EQ(ids(pool.GetAvailableAffixesSameTier(40, ItemRarity::Rare, {"Jewel"})), std::vector<std::string>{"Open"});
    EXPECT_TRUE(pool.GetAvailableAffixesSameTier(11, ItemRarity::Rare, {"Jewel", "Ring"}).size() == 1u);
    EXPECT_TRUE(pool.GetAvailableAffixesSameTier(10, ItemRarity::Magic, {"Ring"}).empty());
    EXPECT_TRUE(pool.GetAvailableAffixesSameTier(10, ItemRarity::Rare, {}).empty());
    Items::AffixRow hidden;
    ASSERT_TRUE(pool.TryGetAffixData("Hidden", hidden));
    EXPECT_TRUE(hidden->AffixGroupId.empty());  // not spawnable: no group, no list
    // The group id is made from the stat and the modifier type, so rows that differ only in their
    // values fall into the same group.
    EXPECT_EQ(pool.GetAvailableAffixesSameTier(10, ItemRarity::Rare, {"Ring"})[0]->AffixGroupId, "HpFlat");
    // The all-tiers query draws its band once, also for a level-1 item.
    const Host::RandomState before = Host::Random::state();
    pool.GetAvailableAffixesAllTiers(10, ItemRarity::Rare, {"Ring"});
    // Counting draws: from one saved state, take a single number and keep the state it leads to,
    // then run the query from that same saved state. Equal end states mean the query drew exactly
    // once.
    Host::Random::setState(before);
    Host::Random::NextUInt();
    const Host::RandomState afterOne = Host::Random::state();
    Host::Random::setState(before);
    pool.GetAvailableAffixesAllTiers(10, ItemRarity::Rare, {"Ring"});
    EXPECT_TRUE(Host::Random::state() == afterOne);
}

}  // namespace
