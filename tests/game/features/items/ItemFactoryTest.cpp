// Item creation, improvement and the special makers over small sheets.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/features/items/ItemFactory.h"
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

// Each test takes its own copy of Rows(), changes the pools it is about and builds an ItemWorld
// from it, whose factory makes the items. The seeded base fixture makes the random draws repeat
// from run to run.
class ItemFactoryTest : public SeededItemTest<11> {
protected:
    // One tier band 1-40 (requirement 20), a ring and a sword row, one set, and the given pools.
    static ItemSheetRows Rows() {
        ItemSheetRows rows;
        // The last value is the share of an item's original base stat that one enhancement adds,
        // here a tenth.
        rows.tiers = {TierRow(1, 1, 40, 20, 0.1f)};
        rows.bases = {BaseEquipmentRow("R1", "Ring", "Ring", "(1;40)"), BaseEquipmentRow("G1", "GreatSword", "Weapon", "(1;40)")};
        rows.sets = {EquipmentSetRow("Set1")};
        rows.distributions = {DistributionRow(1, 40)};
        return rows;
    }
    static std::vector<std::string> Ids(const std::vector<AffixPtr>& affixes) {
        std::vector<std::string> out;
        for (const auto& a : affixes) out.push_back(a->Id);
        return out;
    }
};

// The number of affixes is drawn even when it can only be 0. Leaving that draw out would shift
// every later number of a seeded run. The check compares the generator's state after the roll with
// its state after one plain draw from the same start.
TEST_F(ItemFactoryTest, AZeroBaseAffixCountStillDrawsItsCount) {
    ItemSheetRows rows = Rows();
    rows.baseAffixes = {AffixSheetRow("B", "Stat,Hp,Flat,1,1")};
    ItemWorld world(rows);
    auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Normal, 5, "Set1");
    const Host::RandomState before = Host::Random::state();
    world.factory.RollBaseAffixes(*item);
    EXPECT_EQ(item->BaseAffixNumber(), 0);
    Host::Random::setState(before);
    Host::Random::NextUInt();
    const Host::RandomState afterOne = Host::Random::state();
    Host::Random::setState(before);
    world.factory.RollBaseAffixes(*item);
    EXPECT_TRUE(Host::Random::state() == afterOne);
}

// P1 and P2 share the group of flat Hp, so up to four primaries are asked for but just two groups
// can supply them. Secondaries behave alike: S1 and S2 share a group, so three affixes always
// means S3, S4 and one of those two.
TEST_F(ItemFactoryTest, PrimaryAndSecondaryRollsNeverRepeatAGroupNorASecondaryId) {
    ItemSheetRows rows = Rows();
    rows.rarities = FiveRarities("(0;0)", "(2;4)", "(3;3)");
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,5"), AffixSheetRow("P2", "Stat,Hp,Flat,5,9"), AffixSheetRow("P3", "Stat,Damage,Flat,1,5")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,Hp,Flat,1,5"), AffixSheetRow("S2", "Stat,Hp,Flat,5,9"),
                             AffixSheetRow("S3", "Stat,Damage,Flat,1,5"), AffixSheetRow("S4", "Stat,Armor,Flat,1,5")};
    ItemWorld world(rows);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Rare, 10, "Set1");
        ASSERT_LE(item->PrimaryAffixNumber(), 2);  // three rows of two groups
        // Index 1 exists because the range asks for at least two primaries and two groups are
        // there to fill it.
        EXPECT_NE(item->PrimaryAffixes()[0]->GroupId, item->PrimaryAffixes()[1]->GroupId);
        std::set<std::string> groups;
        for (const auto& a : item->SecondaryAffixes()) EXPECT_TRUE(groups.insert(a->GroupId).second) << a->Id;
        EXPECT_EQ(item->SecondaryAffixNumber(), 3);
        for (const auto& a : item->SecondaryAffixes()) seen.insert(a->Id);
    }
    // Both S1 and S2 must turn up over the 200 items, so the group rule does not favour one row
    // for good.
    EXPECT_EQ(seen, (std::set<std::string>{"S1", "S2", "S3", "S4"}));
    // An item that already has S4 never gets it again.
    for (int i = 0; i < 50; ++i) {
        auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Rare, 10, "Set1");
        item->ClearSecondaryAffixes();
        // Group "X" differs from the group S4 has in the pool, so it must be the id that keeps S4
        // from being drawn again.
        item->AddSecondaryAffix(StatAffix::Create("S4", "X", "", "Armor", ModType::Flat, 1));
        world.factory.RollSecondaryAffixes(*item);
        const auto ids = Ids(item->SecondaryAffixes());
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "S4"), 1);
    }
}

// The seed in the loot parameters governs the whole creation, and the generator is put back
// afterwards, also when nothing could be made. Other random events in the game are thus not
// shifted by making an item.
TEST_F(ItemFactoryTest, ASeededCreationRepeatsAndLeavesTheGameDrawsAsTheyWere) {
    ItemSheetRows rows = Rows();
    rows.rarities = FiveRarities("(1;2)", "(1;2)", "(1;2)");
    rows.baseAffixes = {AffixSheetRow("B1", "Stat,Hp,Flat,1,50"), AffixSheetRow("B2", "Stat,Armor,Flat,1,50")};
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,50"), AffixSheetRow("P2", "Stat,Damage,Flat,1,50")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,Hp,Flat,1,50"), AffixSheetRow("S2", "Stat,Damage,Flat,1,50")};
    rows.sockets = {Row({{"Id", "1"}, {"Slot", "Ring"}, {"SocketNumbers", "0,1,2"}, {"Weights", "1,1,1"}})};
    ItemWorld world(rows);
    // Puts what was rolled into one string: base row, set, base stat, socket number, and the id
    // and first value of each affix. Two items with equal strings came out of the same draws.
    const auto describe = [](const EquipableItem& item) {
        std::string s = item.BaseTypeId + "/" + item.SetId() + "/" + std::to_string(item.BaseStatValue()) + "/" +
                        std::to_string(item.SocketNumber());
        for (const auto* list : {&item.BaseAffixes(), &item.PrimaryAffixes(), &item.SecondaryAffixes()})
            for (const auto& a : *list) s += "/" + a->Id + "=" + a->SerializedValues()[0];
        return s;
    };
    for (const char* tag : {"All", "Nothing"}) {  // no row carries "Nothing": nothing is made
        SCOPED_TRACE(tag);
        // 4242 is the seed; both creations below use the same one.
        const ItemLootParams loot{ItemRarity::Rare, 10, {tag}, 4242};
        const Host::RandomState start = Host::Random::state();
        ItemPtr first, second;
        const bool made = world.factory.TryCreateEquipment(loot, first);
        world.factory.TryCreateEquipment(loot, second);
        // Drawn after both creations and then compared with the first number from the state saved
        // before them.
        const std::uint32_t next = Host::Random::NextUInt();
        Host::Random::setState(start);
        EXPECT_EQ(next, Host::Random::NextUInt());
        EXPECT_EQ(made, std::string(tag) == "All");
        if (made) {
            EXPECT_EQ(describe(*first), describe(*second));
        }
    }
}

// The weights 0, 3, 1 belong to the socket numbers 0, 1, 2, so one socket is expected in 3 of 4
// items and none at all in no item. Over 800 items the standard deviation is about 0.015, well
// inside the 0.05 allowed.
TEST_F(ItemFactoryTest, SocketWeightsOfZeroAreNeverDrawn) {
    ItemSheetRows rows = Rows();
    rows.sockets = {Row({{"Id", "1"}, {"Slot", "Ring"}, {"SocketNumbers", "0,1,2"}, {"Weights", "0,3,1"}})};
    ItemWorld world(rows);
    std::map<int, int> counts;
    for (int i = 0; i < 800; ++i) ++counts[world.factory.CreateEquipment(ItemType::Ring, ItemRarity::Normal, 5, "Set1")->SocketNumber()];
    // count() looks without inserting, whereas indexing would add an entry for 0.
    EXPECT_EQ(counts.count(0), 0u);
    EXPECT_NEAR(counts[1] / 800.0, 0.75, 0.05);
}

// The row's minimum step is 8. A tenth of 50 is 5, so 8 is added; a tenth of 200 is 20, so 20 is
// added. The share is taken from OriginalBaseStat, which enhancing leaves alone, so two steps add
// exactly twice the amount and do not compound.
TEST_F(ItemFactoryTest, NormalEnhancementAddsTheLargerOfTheTierShareAndTheRowsMinimum) {
    ItemWorld world(Rows());
    for (const auto& [original, step] : std::vector<std::pair<float, float>>{{50.f, 8.f}, {200.f, 20.f}}) {
        auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Normal, 5, "Set1");
        // Overwrites the rolled value so that the share is known; the value the steps are added to
        // is read separately as `start`.
        item->OriginalBaseStat = original;
        const float start = item->BaseStatValue();
        // A preview: it is read before the first enhancement and leaves the item as it is.
        EXPECT_FLOAT_EQ(world.factory.NextEnhanceStatValue(*item), start + step);
        ASSERT_TRUE(world.factory.EnhanceItem(*item));
        ASSERT_TRUE(world.factory.EnhanceItem(*item));
        EXPECT_FLOAT_EQ(item->BaseStatValue(), start + 2 * step);
        EXPECT_FLOAT_EQ(item->OriginalBaseStat, original);
    }
    // A legendary weapon's base follows the legendary table, whatever was rolled.
    auto legend = world.factory.CreateEquipmentNoSocket(ItemType::GreatSword, ItemRarity::Legendary, 5, "Set1");
    ASSERT_TRUE(world.factory.EnhanceItem(*legend));
    EXPECT_FLOAT_EQ(legend->BaseStatValue(), 10.f * 1.5f);
}

// Level 15 falls between the bands 1-10 and 21-40, so no share can be found. Half of 100 would
// have been 50; the step of 8 shows that the row's minimum was used instead, and the enhancement
// still succeeds.
TEST_F(ItemFactoryTest, AnItemLevelInAGapOfTheTiersEnhancesByTheRowsMinimumWithAWarning) {
    ItemSheetRows rows = Rows();
    rows.tiers = {TierRow(1, 1, 10, 1, 0.5f), TierRow(2, 21, 40, 1, 0.5f)};
    ItemWorld world(rows);
    auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Normal, 15, "Set1");
    item->OriginalBaseStat = 100;
    const float start = item->BaseStatValue();
    Host::LogCapture log;
    ASSERT_TRUE(world.factory.EnhanceItem(*item));
    EXPECT_FLOAT_EQ(item->BaseStatValue(), start + 8);
    EXPECT_TRUE(log.ContainsSubstring("No item tier holds level 15"));
}

// Rare has one base and one primary affix, Legendary one base, two primary and one secondary. The
// upgrade therefore keeps what the rare item has and rolls just the missing primary and secondary.
TEST_F(ItemFactoryTest, ARarityUpgradeKeepsLevelValueAffixObjectsAndRunesInPlace) {
    ItemSheetRows rows = Rows();
    rows.rarities = {RarityRow("Normal", "(0;0)", "(0;0)", "(0;0)"), RarityRow("Magic", "(0;0)", "(0;0)", "(0;0)"),
                     RarityRow("Rare", "(1;1)", "(1;1)", "(0;0)"), RarityRow("Legendary", "(1;1)", "(2;2)", "(1;1)"),
                     RarityRow("Ancient", "(0;0)", "(0;0)", "(0;0)")};
    rows.baseAffixes = {AffixSheetRow("B1", "Stat,Hp,Flat,1,50")};
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,50"), AffixSheetRow("P2", "Stat,Damage,Flat,1,50")};
    rows.secondaryAffixes = {AffixSheetRow("S1", "Stat,Armor,Flat,1,50")};
    ItemWorld world(rows);
    TestRuneBag runes({{Data::RuneType::Power, 1}});
    auto rare = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Rare, 10, "Set1");
    // The empty socket comes first on purpose: if the upgrade packed the runes together, the rune
    // would move from index 1 to 0.
    rare->AddSocket();
    rare->AddSocket(runes.Get(Data::RuneType::Power, 1).Effect());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(world.factory.EnhanceItem(*rare));
    ItemPtr legend;
    // The target must be a different rarity; asking for the one the item already has is refused.
    EXPECT_FALSE(world.factory.UpgradeItemRarity(*rare, ItemRarity::Rare, legend));
    ASSERT_TRUE(world.factory.UpgradeItemRarity(*rare, ItemRarity::Legendary, legend));
    EXPECT_EQ(legend->Rarity, ItemRarity::Legendary);
    EXPECT_EQ(legend->EnhanceLevel(), 5);
    EXPECT_EQ(legend->ItemLevel(), 10);
    EXPECT_FLOAT_EQ(legend->BaseStatValue(), rare->BaseStatValue());
    // Compares pointers: the new item holds the same affix objects, not equal ones rolled anew.
    EXPECT_EQ(legend->BaseAffixes()[0], rare->BaseAffixes()[0]);
    EXPECT_EQ(legend->PrimaryAffixes()[0], rare->PrimaryAffixes()[0]);
    EXPECT_EQ(legend->PrimaryAffixNumber(), 2);
    EXPECT_EQ(legend->SecondaryAffixNumber(), 1);
    ASSERT_EQ(legend->SocketNumber(), 2);
    EXPECT_FALSE(legend->Sockets()[0]->IsUsed());
    EXPECT_EQ(legend->Sockets()[1]->Socketable(), rare->Sockets()[1]->Socketable());
}

// A socket affix gives the new item its sockets again when it is added: the old sockets must not
// be appended on top of them.
TEST_F(ItemFactoryTest, ARarityUpgradeOfAnItemWithASocketAffixKeepsItsSocketCountAndRunePositions) {
    // One plain socket plus two from the affix make 3. When the affix is added to the new item it
    // brings its 2 again, so appending all three old ones would end at 5.
    ItemWorld world(Rows());
    TestRuneBag runes({{Data::RuneType::Power, 1}});
    auto rare = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Rare, 10, "Set1");
    rare->AddSocket();
    rare->AddSecondaryAffix(
        std::make_shared<Framework::Items::SocketAffix>("Sockets", "Socket", "+2 sockets", 2));
    ASSERT_EQ(rare->SocketNumber(), 3);
    // The last socket, so that both the number of sockets and the position of the rune are put to
    // the test.
    ASSERT_TRUE(rare->Sockets()[2]->Add(runes.Get(Data::RuneType::Power, 1).Effect()));
    ItemPtr legend;
    ASSERT_TRUE(world.factory.UpgradeItemRarity(*rare, ItemRarity::Legendary, legend));
    ASSERT_EQ(legend->SocketNumber(), 3);
    EXPECT_FALSE(legend->Sockets()[0]->IsUsed());
    EXPECT_FALSE(legend->Sockets()[1]->IsUsed());
    EXPECT_EQ(legend->Sockets()[2]->Socketable(), rare->Sockets()[2]->Socketable());
    // The upgrade builds a new item; the one passed in keeps its sockets.
    EXPECT_EQ(rare->SocketNumber(), 3);
}

// Rows are picked by item type, the legendary tag and the tag of the tier. Two rows for the bow
// are accepted and the first is used, while three for the helm or none for a bow of tier 3 are
// refused.
TEST_F(ItemFactoryTest, ALegendaryNeedsOneOrTwoTaggedRowsAndUsesTheFirst) {
    ItemSheetRows rows = Rows();
    rows.bases.push_back(BaseEquipmentRow("L1", "Bow", "Weapon", "(12;40)", "LegendaryItem,Tier2"));
    rows.bases.push_back(BaseEquipmentRow("L2", "Bow", "Weapon", "(30;40)", "LegendaryItem,Tier2"));
    for (const char* id : {"H1", "H2", "H3"}) rows.bases.push_back(BaseEquipmentRow(id, "Helm", "Helm", "(1;40)", "LegendaryItem,Tier2"));
    // The special affix is found by the tag "Burn" that the call asks for.
    rows.specialAffixes = {AffixSheetRow("Fire", "Stat,Damage,PercentAdd,1,1", "Legendary", 1, 40, "Burn,Tier2")};
    ItemWorld world(rows);
    ItemPtr item;
    ASSERT_TRUE(world.factory.TryCreateLegendaryItem(ItemType::Bow, 2, "Set1", {"Burn"}, item));
    EXPECT_EQ(item->BaseTypeId, "L1");
    // The item level is the lower end of the row's band (12;40).
    EXPECT_EQ(item->ItemLevel(), 12);
    EXPECT_EQ(item->ItemTier, 2);
    EXPECT_EQ(Ids(item->SpecialAffixes()), std::vector<std::string>{"Fire"});
    Host::LogCapture log;
    EXPECT_FALSE(world.factory.TryCreateLegendaryItem(ItemType::Helm, 2, "Set1", {}, item));
    // `item` held the bow until now, so a failed call also clears its output.
    EXPECT_EQ(item, nullptr);
    EXPECT_FALSE(world.factory.TryCreateLegendaryItem(ItemType::Bow, 3, "Set1", {}, item));
    EXPECT_TRUE(log.Contains("Legendary base data must be unique. Yet Helm found 3 base equipment data"));
    EXPECT_TRUE(log.Contains("Legendary base data must be unique. Yet Bow found 0 base equipment data"));
}

// An authored item copies its values from the data in place of rolling them. Anything the sheet
// cannot back is cut down or dropped: the affix id "Unknown" is skipped, and the three sockets
// asked for become two because the number 3 has weight 0 for rings.
TEST_F(ItemFactoryTest, AnAuthoredItemTakesItsValuesAndItsOwnRequirement) {
    ItemSheetRows rows = Rows();
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,50")};
    rows.specialAffixes = {AffixSheetRow("ReduceLevelRequirement", "ReduceLevelRequire,1,1", "Normal", 1, 0, "None", false)};
    rows.sockets = {Row({{"Id", "1"}, {"Slot", "Ring"}, {"SocketNumbers", "0,1,2,3"}, {"Weights", "1,1,1,0"}})};
    ItemWorld world(rows);
    EquipableItemObjectData data;
    data.itemType = ItemType::Ring;
    data.itemLevel = 20;
    data.requireLevel = 5;
    data.socketNumber = 3;
    data.setId = "Set1";
    data.baseEquipmentData = {"R1", "Armor", StatModType::Flat, 33};
    data.primaryAffix = {{"P1", "Hp", StatModType::Flat, 7}, {"Unknown", "Hp", StatModType::Flat, 9}};
    const Host::RandomState before = Host::Random::state();
    auto item = world.factory.CreateEquipment(data);
    EXPECT_TRUE(Host::Random::state() == before);  // nothing is rolled
    // The tier asks for 20 and the data for 5. The base requirement stays at the tier's 20, and
    // the lower one is what the item reports.
    EXPECT_EQ(item->LevelRequirement(), 5);
    EXPECT_EQ(item->BaseLevelRequirement(), 20);
    EXPECT_FLOAT_EQ(item->BaseStatValue(), 33);
    EXPECT_EQ(item->SocketNumber(), 2);  // the slot's largest weighted count
    EXPECT_EQ(Ids(item->PrimaryAffixes()), std::vector<std::string>{"P1"});

    // A copy as another type carries the values but no sockets.
    item->Sockets()[0]->Add(TestRuneBag({{Data::RuneType::Power, 1}}).Get(Data::RuneType::Power, 1).Effect());
    auto copy = world.factory.CloneEquipment(ItemType::Ring, *item);
    EXPECT_EQ(copy->SocketNumber(), 0);
    EXPECT_EQ(Ids(copy->PrimaryAffixes()), std::vector<std::string>{"P1"});
    EXPECT_EQ(copy->LevelRequirement(), 5);
}

// The rarity gives two primaries and the required one is among them. CritChance is in the pool, so
// both places are filled. Armor is not, but its place is still used up, which leaves a single
// affix.
TEST_F(ItemFactoryTest, ABlackMarketItemCarriesTheRequiredKindWhenThePoolHasIt) {
    ItemSheetRows rows = Rows();
    rows.rarities = FiveRarities("(0;0)", "(2;2)", "(0;0)");
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,5"), AffixSheetRow("P2", "Stat,Damage,Flat,1,5"),
                           AffixSheetRow("P3", "Stat,CritChance,Flat,1,5")};
    ItemWorld world(rows);
    EquipableItemObjectData data;
    data.itemType = ItemType::Ring;
    for (const auto& [stat, count] : std::vector<std::pair<const char*, int>>{{"CritChance", 2}, {"Armor", 1}}) {
        SCOPED_TRACE(stat);
        data.primaryAffix = {{"x", stat, StatModType::Flat, 1}};
        for (int i = 0; i < 20; ++i) {
            auto item = world.factory.CreateEquipmentWithSameTypePrimaryAffixFrom(data, ItemRarity::Rare, 30, {}, 0, 1);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->ItemLevel(), 40);  // a player past every tier gets the top band
            EXPECT_EQ(item->PrimaryAffixNumber(), count);  // the required one counts, found or not
            EXPECT_TRUE(count == 1 || item->HasPrimaryAffixType("CritChanceFlat"));
            EXPECT_EQ(item->SocketNumber(), 0);  // the slot has no socket data
        }
    }
    // Without a primary affix to take the kind from, no item is made.
    data.primaryAffix.clear();
    Host::LogCapture log;
    EXPECT_EQ(world.factory.CreateEquipmentWithSameTypePrimaryAffixFrom(data, ItemRarity::Rare, 30, {}, 0, 1), nullptr);
}

// Two ways of rolling again: RerollAffixes leaves the affixes it is told to keep as the same
// objects at the same index, and RerollAffixValuesForBetter may change values but not groups, and
// never to a lower value.
TEST_F(ItemFactoryTest, AReforgeKeepsTheKeptObjectsAndValuesRerollOnlyUpwards) {
    ItemSheetRows rows = Rows();
    rows.rarities = FiveRarities("(0;0)", "(1;2)", "(0;0)");
    rows.primaryAffixes = {AffixSheetRow("P1", "Stat,Hp,Flat,1,50"), AffixSheetRow("P2", "Stat,Damage,Flat,1,50")};
    ItemWorld world(rows);
    auto item = world.factory.CreateEquipmentNoSocket(ItemType::Ring, ItemRarity::Rare, 10, "Set1");
    // A copy of the list, because the reroll changes the item's own.
    const std::vector<AffixPtr> kept = item->PrimaryAffixes();
    world.factory.RerollAffixes(*item, {}, kept, {});
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(item->PrimaryAffixes()[i], kept[i]);
    for (int i = 0; i < 30; ++i) {
        const auto before = item->PrimaryAffixes();
        world.factory.RerollAffixValuesForBetter(*item);
        for (std::size_t a = 0; a < before.size(); ++a) {
            EXPECT_EQ(item->PrimaryAffixes()[a]->GroupId, before[a]->GroupId);
            // The cast holds because both rows of this pool are of the "Stat" kind.
            EXPECT_GE(std::static_pointer_cast<StatAffix>(item->PrimaryAffixes()[a])->Value(),
                      std::static_pointer_cast<StatAffix>(before[a])->Value());
        }
    }
}

}  // namespace
