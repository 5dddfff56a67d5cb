// The costume tables and items: affix rolls by rarity, level requirements, feeding values, prices,
// the chest rolls and their kept weights, and the derived stats of costume items.

#include "game/features/progression/costume/CostumeDatabase.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

using CostumeTest::AffixRow;
using CostumeTest::CostumeRow;
using CostumeTest::SettingRow;

using Progression::CostumeDatabase;

// Counts the log entries that contain the text, an entry counting once however often the text
// occurs in it. The "logs once" tests need this number, since a plain contains check would also
// pass on repeated messages.
int CostumeLogCount(const Host::LogCapture& log, std::string_view part) {
    int n = 0;
    for (const auto& entry : log.entries()) n += entry.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

class CostumeDatabaseTest : public ::testing::Test {
protected:
    // A fixed seed makes the rolls the same on each run, and the reset afterwards keeps that seed
    // from reaching other tests.
    void SetUp() override { Host::Random::InitState(7); }
    void TearDown() override { Host::Random::Reset(); }
};

// Checks how many affixes a rarity draws and from which list. Only Rare and Legendary draw here;
// Ancient gets none although it is a rarity of its own.
TEST_F(CostumeDatabaseTest, RareRollsTwoDistinctAffixesLegendaryThreeAndLowerRaritiesNone) {
    const CostumeDatabase db({}, {AffixRow("H1", "Helm"), AffixRow("H2", "Helm"), AffixRow("H3", "Helm"), AffixRow("H4", "Helm"), AffixRow("W1", "Weapon"),
                                  AffixRow("W2", "Weapon"), AffixRow("B1", "Bow")},
                             {});
    // The `list` letter is the first letter of the expected row ids. Bow and Orb both expect 'W',
    // so weapon types share the "Weapon" list and the row filed under "Bow" must not turn up.
    struct Case {
        ItemType type;
        ItemRarity rarity;
        std::size_t count;
        char list;
    };
    for (const Case c : {Case{ItemType::Helm, ItemRarity::Rare, 2, 'H'}, Case{ItemType::Helm, ItemRarity::Legendary, 3, 'H'},
                         Case{ItemType::Helm, ItemRarity::Normal, 0, 'H'}, Case{ItemType::Helm, ItemRarity::Magic, 0, 'H'},
                         Case{ItemType::Helm, ItemRarity::Ancient, 0, 'H'}, Case{ItemType::Bow, ItemRarity::Rare, 2, 'W'},
                         // the weapon list is shorter than three
                         Case{ItemType::Orb, ItemRarity::Legendary, 2, 'W'}})
        for (int round = 0; round < 20; ++round) {
            // Drawn twenty times over, because a single draw could come out without repeats by
            // luck.
            const auto rows = db.AvailableRollAffixes(c.type, c.rarity);
            ASSERT_EQ(rows.size(), c.count) << static_cast<int>(c.type);
            std::set<std::string> ids;
            for (const auto* row : rows) {
                EXPECT_EQ(row->Id[0], c.list) << row->Id;
                ids.insert(row->Id);
            }
            // The set drops repeated ids, so its size equals the row count only when all drawn
            // affixes differ.
            EXPECT_EQ(ids.size(), rows.size());
        }
}

// The message is tied to the item type and not to the call: two rolls with different rarities
// still leave one entry. The capture starts before the first roll, or that one entry would be
// missed.
TEST_F(CostumeDatabaseTest, AnItemTypeWithoutAnAffixListRollsNoneAndLogsOnce) {
    const CostumeDatabase db({}, {AffixRow("H1", "Helm")}, {});
    Host::LogCapture log;
    EXPECT_TRUE(db.AvailableRollAffixes(ItemType::Boots, ItemRarity::Rare).empty());
    EXPECT_TRUE(db.AvailableRollAffixes(ItemType::Boots, ItemRarity::Legendary).empty());
    EXPECT_EQ(CostumeLogCount(log, "No costume affix list for item type Boots"), 1);
}

TEST_F(CostumeDatabaseTest, LevelRequirementsStepAndTheLastServesBeyondTheList) {
    // The three numbers are the first requirement, the step and the number of levels: 100, then
    // 100 + 50 = 150, then 200. Level 9 lies past the three and reads the last, 200; level 0 and a
    // rarity without a row read 0.
    const CostumeDatabase db({}, {}, {SettingRow("CostumeLevelRequirement", {100, 50, 3}, "Rare")});
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Rare, 0), 0);
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Rare, 1), 100);
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Rare, 2), 150);
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Rare, 3), 200);
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Rare, 9), 200);
    EXPECT_EQ(db.GetCostumeLevelExpRequirements(ItemRarity::Magic, 1), 0);
}

TEST_F(CostumeDatabaseTest, FeedingGivesTheTablesExpWithTheLevelBonusesAndItsGold) {
    // The feeding rows hold tier, exp and gold for a rarity. The bonus row holds start, step and
    // count, and the bonuses of all levels reached are added up, not just the last one.
    const CostumeDatabase db({}, {},
                             {SettingRow("CostumeEatExp", {1, 10, 100}, "Rare"), SettingRow("CostumeEatExp", {2, 40, 300}, "Rare"),
                              SettingRow("CostumeExtraEatExpBasedOnLevel", {5, 10, 4})});  // 5, 15, 25, 35
    // This piece is tier 2 at level 3, so it gives 40 from the table plus 5 + 15 + 25 for its
    // levels, 85 in all, and 300 gold. Its level does not change the gold.
    auto fed = Progression::CreateStandInItem(ItemType::Helm, SlotType::CostumeHelm, "S", "b", ItemRarity::Rare, 1);
    fed->ItemTier = 2;
    fed->EnhanceToLevel(3);
    auto fresh = Progression::CreateStandInItem(ItemType::Helm, SlotType::CostumeHelm, "S", "b", ItemRarity::Rare, 1);
    fresh->ItemTier = 1;
    // No feeding row exists for Magic, so this piece adds neither exp nor gold: the sum of all
    // three is 85 + 10 and 300 + 100.
    auto unknown = Progression::CreateStandInItem(ItemType::Helm, SlotType::CostumeHelm, "S", "b", ItemRarity::Magic, 1);
    unknown->ItemTier = 1;
    const std::vector<Items::ItemPtr> one{fed};
    EXPECT_EQ(db.GetExpFromCostumeItem(one), std::make_pair(40 + 5 + 15 + 25, 300));
    const std::vector<Items::ItemPtr> all{fed, fresh, unknown};
    EXPECT_EQ(db.GetExpFromCostumeItem(all), std::make_pair(85 + 10, 400));
    EXPECT_EQ(db.GetCostumeEatExpAndGold(ItemRarity::Rare, 2), std::make_pair(40, 300));
    constexpr int kMax = std::numeric_limits<int>::max();
    // A tier without a row reads as the largest int for both numbers. A caller that adds to this
    // result would overflow, so it has to be checked first.
    EXPECT_EQ(db.GetCostumeEatExpAndGold(ItemRarity::Rare, 3), std::make_pair(kMax, kMax));
    // Past the bonus list the entries there are count, logged once.
    Host::LogCapture log;
    // Six levels are asked for but only four bonuses exist, so the result is 5 + 15 + 25 + 35 =
    // 80. The second call gives the same sum without a second message.
    EXPECT_EQ(db.GetBonusExpFromLevel(6), 80);
    EXPECT_EQ(db.GetBonusExpFromLevel(6), 80);
    EXPECT_EQ(CostumeLogCount(log, "Costume feeding bonus has no entry for level 6"), 1);
}

TEST_F(CostumeDatabaseTest, PricesByRarityAndTierAndTheReforgeIsRefusedWithoutOne) {
    // The sell row lists one price per tier, so tier 2 reads 800. A last argument of 10 raises
    // tier 3 from 1200 to 1800, half as much again, and a tier or rarity that is not listed sells
    // for 0.
    const CostumeDatabase db({}, {}, {SettingRow("CostumeSellPrice", {500, 800, 1200}, "Rare"), SettingRow("ReforgeCost", {60}, "Rare")});
    EXPECT_EQ(db.GetCostumePrice(ItemRarity::Rare, 2, 0), 800);
    EXPECT_EQ(db.GetCostumePrice(ItemRarity::Rare, 3, 10), 1800);
    EXPECT_EQ(db.GetCostumePrice(ItemRarity::Rare, 4, 0), 0);
    EXPECT_EQ(db.GetCostumePrice(ItemRarity::Legendary, 1, 0), 0);
    EXPECT_EQ(db.GetReforgeCost(ItemRarity::Rare), 60);
    Host::LogCapture log;
    // A missing reforge price is negative and not 0, so that a caller can tell "no price" from
    // "free" and refuse the reforge.
    EXPECT_LT(db.GetReforgeCost(ItemRarity::Magic), 0);
    EXPECT_LT(db.GetReforgeCost(ItemRarity::Magic), 0);
    EXPECT_EQ(CostumeLogCount(log, "No costume reforge price for rarity Magic"), 1);
}

TEST_F(CostumeDatabaseTest, BadSettingRowsStopTheConstructionNamingTheRow) {
    // In order: a level requirement without its count, an unknown rarity name, a reforge cost
    // without a number, a second reforge row for the same rarity, a percentage that is not a
    // number, and a sell price short of three tiers.
    const std::vector<std::shared_ptr<Framework::CostumeSystemSetting>> bad[] = {
        {SettingRow("CostumeLevelRequirement", {100, 50}, "Rare")},
        {SettingRow("CostumeEatExp", {1, 10, 100}, "Shiny")},
        {SettingRow("ReforgeCost", {}, "Rare")},
        {SettingRow("ReforgeCost", {10}, "Rare"), SettingRow("ReforgeCost", {20}, "Rare")},
        {SettingRow("BaseAffixPercentIncreasePerLevel", {}, "lots")},
        {SettingRow("CostumeSellPrice", {1, 2}, "Rare")},
    };
    for (const auto& rows : bad) {
        try {
            // The construction itself has to throw, so a database never exists with half-read
            // settings. Reaching the next line is the failure.
            CostumeDatabase db({}, {}, rows);
            ADD_FAILURE() << rows.back()->TypeId << " was accepted";
        } catch (const std::invalid_argument& error) {
            // The faulty row is the last one in each case, so the message must name index size -
            // 1. For the repeated reforge row that is row 1, the second one and not the first.
            EXPECT_NE(std::string(error.what()).find("CostumeSystemSetting row " + std::to_string(rows.size() - 1)), std::string::npos)
                << error.what();
        }
    }
    // Empty and unknown type ids are passed over.
    EXPECT_NO_THROW(CostumeDatabase({}, {}, {SettingRow("", {}), SettingRow("Whatever", {})}));
}

// A set or type without a row falls back to "Set0" with the slot name of the type: Helm reads as
// Head and Fighter as Arm. This holds for a database without any rows too.
TEST_F(CostumeDatabaseTest, SkinsReadBySetAndTypeWithTheDefaultSetsSlotOtherwise) {
    const CostumeDatabase db({CostumeRow("a", "Set6", ItemType::Helm, ItemRarity::Rare, {1}, "Set6/Head")}, {}, {});
    EXPECT_EQ(db.GetGraphicSkinPath("Set6", ItemType::Helm), "Set6/Head");
    EXPECT_EQ(db.GetGraphicSkinPath("Set6", ItemType::Bow), "Set0/Bow");
    EXPECT_EQ(db.GetGraphicSkinPath("Set9", ItemType::Helm), "Set0/Head");
    EXPECT_EQ(CostumeDatabase().GetGraphicSkinPath("Set6", ItemType::Fighter), "Set0/Arm");
}

TEST_F(CostumeDatabaseTest, TheChestRollKeepsToTheCostumesGivenAlsoAfterARollOfOthers) {
    // Each list holds the weights of tiers 1, 2 and 3. B has 0 for tier 1 and nothing for tier 3,
    // so its pieces can only be tier 2.
    const CostumeDatabase db({CostumeRow("A_Helm", "A", ItemType::Helm, ItemRarity::Rare, {6, 3, 1}),
                              CostumeRow("B_Helm", "B", ItemType::Helm, ItemRarity::Rare, {0, 1}),
                              CostumeRow("C_Helm", "C", ItemType::Helm, ItemRarity::Rare, {5, 5, 5})},
                             {}, {});
    const auto& rows = db.CostumeList();
    // These are plain pointers into the database's own rows, valid only while `db` lives.
    const std::vector<const Framework::CostumeData*> ab{rows[0].get(), rows[1].get()}, abc{rows[0].get(), rows[1].get(), rows[2].get()};
    // Collects the sets that were drawn and, on the way, checks the tier of each B piece.
    auto sets = [](const std::vector<LootPtr>& loots) {
        std::set<std::string> out;
        for (const auto& loot : loots) {
            const auto* costume = dynamic_cast<const Progression::CostumeLoot*>(loot.get());
            if (!costume) return std::set<std::string>{"not a costume"};
            out.insert(costume->Costume->SetId);
            if (costume->Costume->SetId == "B") {
                EXPECT_EQ(costume->Tier, 2);
            }
        }
        return out;
    };
    EXPECT_EQ(db.RollCostume(ab, 10, 120.f).size(), 10u);
    // The roll over all three comes first and must contain C, which shows that C can be drawn at
    // all and leaves its weights behind. The rolls over A and B that follow must not pick those
    // up.
    EXPECT_EQ(sets(db.RollCostume(abc, 20, 120.f)).count("C"), 1u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sets(db.RollCostume(ab, 10, 120.f)).count("C"), 0u);
    // More than the spread holds gives what it holds.
    EXPECT_EQ(db.RollCostume(ab, 1000, 120.f).size(), 50u);  // 10 x its five entries
}

TEST_F(CostumeDatabaseTest, ARarityWhoseCostumesHaveNoTierWeightsRollsNothing) {
    // The Rare piece has no tier weights at all, while the Legendary one has weight only on tier
    // 2. The candidates hold both, so the roll has to filter by rarity before it draws.
    const CostumeDatabase db({CostumeRow("bare", "Set6", ItemType::Helm, ItemRarity::Rare, {}),
                              CostumeRow("tiered", "Set9", ItemType::Helm, ItemRarity::Legendary, {0, 1})},
                             {}, {});
    std::vector<const Framework::CostumeData*> candidates;
    for (const auto& c : db.CostumeList()) candidates.push_back(c.get());
    // A rarity with nothing to draw from gives null, and not a piece of another rarity.
    EXPECT_EQ(db.RollCostume(candidates, ItemRarity::Rare), nullptr);
    const LootPtr legendary = db.RollCostume(candidates, ItemRarity::Legendary);
    // Checked as a pointer first, because the reference cast below throws on a null-free but wrong
    // type and would end the test with an exception.
    ASSERT_TRUE(dynamic_cast<Progression::CostumeLoot*>(legendary.get()));
    EXPECT_EQ(dynamic_cast<Progression::CostumeLoot&>(*legendary).Tier, 2);
}

// ---- costume items ----

using namespace ItemsTest;

// Costume bases: Helm and Bow Rare of every tier (Helm b = 200, 400, 600), Gloves Rare tier 1 only.
ItemSheetRows CostumeBaseSheet() {
    ItemSheetRows rows;
    rows.tiers = {TierRow(1, 1, 100, 1)};
    for (int tier = 1; tier <= 3; ++tier) {
        const std::string t = std::to_string(tier), b = std::to_string(200 * tier);
        // The tests expect the first number of the range as the base stat, 200 for tier 1. The
        // upper end, 999, is far away, so a value from elsewhere in the range would show at once.
        rows.bases.push_back(BaseEquipmentRow("CHelmR" + t, "Helm", "CostumeHelm", "(1;100)", "Costume,Rare,Tier" + t, "(" + b + ";999)"));
        rows.bases.push_back(BaseEquipmentRow("CBowR" + t, "Bow", "CostumeWeapon", "(1;100)", "Costume,Rare,Tier" + t, "(50;60)"));
    }
    rows.bases.push_back(BaseEquipmentRow("CGlovesR1", "Gloves", "CostumeGloves", "(1;100)", "Costume,Rare,Tier1", "(100;120)"));
    rows.sets = {EquipmentSetRow("S", "Costume")};
    return rows;
}

// Joins a small item world with a costume database whose rows match the bases only in part, so the
// same fixture serves both the pieces that can be made and those that cannot.
class CostumeFactoryTest : public SeededItemTest<11> {
protected:
    ItemWorld world{CostumeBaseSheet()};
    // S_Chest has no base row, G_Gloves has one for tier 1 only, and L_Helm has no Legendary one.
    // The affix lists hold two entries each, exactly what a Rare piece draws, so both get picked.
    CostumeDatabase database{{CostumeRow("S_Helm", "S", ItemType::Helm, ItemRarity::Rare), CostumeRow("S_Bow", "S", ItemType::Bow, ItemRarity::Rare),
                              CostumeRow("S_Chest", "S", ItemType::Chest, ItemRarity::Rare),
                              CostumeRow("G_Gloves", "G", ItemType::Gloves, ItemRarity::Rare),
                              CostumeRow("L_Helm", "L", ItemType::Helm, ItemRarity::Legendary)},
                             {AffixRow("HelmHp", "Helm", 1.f, 10.f, 1.5f), AffixRow("HelmHp2", "Helm", 1.f, 10.f, 1.5f),
                              AffixRow("WeaponHp", "Weapon", 1.f, 10.f, 1.5f), AffixRow("WeaponHp2", "Weapon", 1.f, 10.f, 1.5f)},
                             {SettingRow("BaseAffixPercentIncreasePerLevel", {}, "0.05")}};
    // Built from the members above, so it has to stay below them: members are initialised in the
    // order they are declared.
    Progression::CostumeFactory factory{world.database, database, *world.affixes};

    // The lookup result is dereferenced unchecked, so the id must be one of the rows listed above.
    const Framework::CostumeData& Row(const std::string& id) { return *database.GetCostumeData(id); }
    // The reference cast throws when the affix is not a stat affix, which fails the test and does
    // not read a wrong object.
    static float Value(const Items::AffixPtr& affix) { return dynamic_cast<const Items::StatAffix&>(*affix).Value(); }
};

// Follows a helm from level 0 to 10 to show that its numbers are computed from the table rows and
// the level, so refreshing does not build on earlier values.
TEST_F(CostumeFactoryTest, BaseStatAndAffixValuesFollowTheEnhanceLevelWhateverWasRolled) {
    auto helm = factory.CreateCostumeItem(Row("S_Helm"), 1, true);
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(helm->TypeName, "Costume");
    EXPECT_EQ(helm->BaseTypeId, "CHelmR1");
    EXPECT_EQ(helm->IconId(), "SHelm");
    EXPECT_EQ(helm->MaxEnhanceLevel(), 30);
    EXPECT_EQ(helm->ItemTier, 1);
    EXPECT_EQ(helm->BaseStatAffix()->Id, "Damage_Flat_Helm");
    EXPECT_FLOAT_EQ(helm->BaseStatValue(), 200.f);
    ASSERT_EQ(helm->PrimaryAffixNumber(), 2);
    // The row allows 1 to 10, yet the created affix reads 10, its base value, since creation
    // refreshes it for level 0.
    for (const auto& affix : helm->PrimaryAffixes()) EXPECT_FLOAT_EQ(Value(affix), 10.f);
    helm->EnhanceToLevel(10);
    // The level is set first and the values are worked out from it afterwards: the base becomes
    // 200 x (1 + 10 x 0.05) = 300, and each affix 10 + 10 x 1.5 = 25.
    factory.RefreshCostumeInfo(*helm);
    EXPECT_FLOAT_EQ(helm->BaseStatValue(), 300.f);
    for (const auto& affix : helm->PrimaryAffixes()) EXPECT_FLOAT_EQ(Value(affix), 25.f);
    // A weapon costume of any weapon type draws from the "Weapon" list; its base stat id says so.
    auto bow = factory.CreateCostumeItem(Row("S_Bow"), 1, true);
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->BaseStatAffix()->Id, "Damage_Flat_Weapon");
    for (const auto& affix : bow->PrimaryAffixes()) EXPECT_EQ(affix->Id.rfind("WeaponHp", 0), 0u) << affix->Id;
}

TEST_F(CostumeFactoryTest, EnhancingStopsAtTheMaximumAndAnAddedAffixCarriesTheLevelGain) {
    auto helm = factory.CreateCostumeItem(Row("S_Helm"), 2, false);
    ASSERT_NE(helm, nullptr);
    EXPECT_EQ(helm->PrimaryAffixNumber(), 0);
    // Five calls more than the maximum of 30 allows; the extra ones must change neither the level
    // nor the base stat, which ends at 400 x (1 + 30 x 0.05) = 1000.
    for (int i = 0; i < 35; ++i) factory.EnhanceCostume(*helm);
    EXPECT_EQ(helm->EnhanceLevel(), 30);
    EXPECT_FLOAT_EQ(helm->BaseStatValue(), 400.f * 2.5f);
    const Framework::CostumeAffixData* row = nullptr;
    // The lookup fills `row` through its reference parameter, and the assert stops the test before
    // a null row is dereferenced.
    ASSERT_TRUE(database.FindCostumeAffixData("HelmHp", row));
    // The new affix joins a piece that is already level 30, so it gets 30 x 1.5 = 45 on top of its
    // roll of 1 to 10. The result lies between 46 and 55.
    factory.AddCostumePrimaryAffixToItem(*helm, *row);
    const float value = Value(helm->PrimaryAffixes().back());
    EXPECT_GE(value, 1.f + 45.f);
    EXPECT_LE(value, 10.f + 45.f);
}

// Creating and refreshing treat a missing base differently: creation gives up and returns null,
// while a refresh takes another base of the same type and rarity if there is one.
TEST_F(CostumeFactoryTest, AMissingBaseMakesNothingAndARefreshFallsBackToTheRaritysFirstCostumeBase) {
    {
        // Each capture has its own block, so a message from one case cannot satisfy the check of
        // the next.
        Host::LogCapture log;
        EXPECT_EQ(factory.CreateCostumeItem(Row("S_Chest"), 1, true), nullptr);
        EXPECT_TRUE(log.Contains("Not found costume base data S_Chest -Rarity:Rare -Tier:1"));
    }
    {
        Host::LogCapture log;
        EXPECT_EQ(factory.CreateCostumeItem(Row("G_Gloves"), 3, true), nullptr);
        EXPECT_TRUE(log.Contains("Not found costume base data G_Gloves -Rarity:Rare -Tier:3"));
    }
    // A saved tier-3 pair of gloves refreshes on the first Rare gloves base (b = 100).
    const BaseEquipmentData* base = nullptr;
    ASSERT_TRUE(world.database.TryGetBaseEquipmentData(ItemType::Gloves, "CGlovesR1", base));
    // This overload takes the base directly and skips the lookup that just failed, which is how a
    // tier 3 pair can exist without a tier 3 base.
    auto gloves = factory.CreateCostumeItem(Row("G_Gloves"), *base, 3);
    gloves->EnhanceToLevel(2);
    Host::LogCapture log;
    EXPECT_TRUE(factory.TryRefreshCostumeItemBaseStat(*gloves));
    EXPECT_TRUE(log.Contains("Not found base equipment Costume data for Gloves Rare Tier:3. Default to first costume"));
    // The tier 1 base of 100 is raised by the two levels: 100 x (1 + 2 x 0.05) = 110.
    EXPECT_FLOAT_EQ(gloves->BaseStatValue(), 100.f * 1.1f);
    // No Legendary costume base at all: the base stat stays as it was.
    auto legendary = factory.CreateCostumeItem(Row("L_Helm"), *base, 1);
    // The fallback stays within the rarity: the Rare helm bases are not used for a Legendary helm.
    // The call reports false and leaves the base stat unset.
    EXPECT_FALSE(factory.TryRefreshCostumeItemBaseStat(*legendary));
    EXPECT_TRUE(log.Contains("failed to find default costume base value"));
    EXPECT_EQ(legendary->BaseStatAffix(), nullptr);
}

// The place in the list carries meaning, with the chest at 0, the helm at 1 and the bow at 5. A
// piece that cannot be made leaves a null, so callers must check each entry.
TEST_F(CostumeFactoryTest, AFullSetHasNineEntriesInOrderWithNullForMissingPieces) {
    Host::LogCapture quiet;
    const auto set = factory.CreateFullSetCostume("S");
    ASSERT_EQ(set.size(), 9u);
    EXPECT_EQ(set[0], nullptr);  // the chest has no base row
    ASSERT_NE(set[1], nullptr);
    EXPECT_EQ(set[1]->ItemType, ItemType::Helm);
    // The set has no costume rows for these places, while the chest above has a row but no base.
    // Both cases end in the same null.
    for (std::size_t i : {2u, 3u, 4u, 6u, 7u, 8u}) EXPECT_EQ(set[i], nullptr) << i;
    ASSERT_NE(set[5], nullptr);
    EXPECT_EQ(set[5]->ItemType, ItemType::Bow);
    EXPECT_EQ(factory.CreateCostumeItem("S", SlotType::CostumeBoots, ItemType::Boots), nullptr);
    EXPECT_TRUE(quiet.Contains("Costume item not found S CostumeBoots Boots"));
}

}  // namespace
