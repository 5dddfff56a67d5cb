/*
 * Checks the named stat container, the interned keys that address it, and the records that feed
 * it. Names are turned into keys once and compared as keys afterwards. A group reads a missing
 * name as the caller's default and drops writes to it, so callers need not test for a stat first.
 * Modifiers are shared pointers tagged with a source address, which is how they are counted and
 * removed in bulk. Copying a group shares those modifiers instead of cloning them, so the order of
 * copies decides which group a modifier reports to.
 */
#include "game/battle/actors/stats/StatGroup.h"

#include <gtest/gtest.h>

#include "game/battle/actors/stats/StatRecords.h"
#include <string>
#include "host/log/Log.h"

namespace {

using namespace Framework::Attributes;
using Tallowpine::Localization::Keyword;
using Tallowpine::Stat::StatModType;

// Creates a modifier with no source yet; AddModifier binds one when the stat exists.
StatModifierPtr Flat(float value) { return std::make_shared<StatModifier>(value, StatModType::Flat); }

TEST(StatKeyTest, HeroNamesAreConstantsAndOtherNamesInternOnce) {
    // A key built from text at run time must equal the constant of that name.
    EXPECT_EQ(StatKey("Hp"), StatKeys::Hp);
    EXPECT_EQ(StatKey(std::string("EnhanceCostReduction")), StatKeys::EnhanceCostReduction);
    EXPECT_EQ(StatKeys::MoveSpeed.name(), "MoveSpeed");
    // The hero constants occupy the first indexes, in table order.
    for (std::uint32_t i = 0; i < kHeroStats.size(); ++i)
        EXPECT_EQ(StatKey::FromIndex(i).name(), kHeroStats[i].name);

    // Find only looks a name up; a miss gives an invalid key and interns nothing.
    EXPECT_FALSE(StatKey::Find("StatKeyTestNeverInterned").valid());
    // Interned names stay for the process: a name of its own for every run (--gtest_repeat).
    static int runs = 0;
    const std::string name = "StatKeyTestFresh" + std::to_string(++runs);
    // Taken before the first use, so the check below shows that repeated lookups of the name added
    // a single entry.
    const std::uint32_t before = InternedStatNameCount();
    const StatKey fresh(name);
    EXPECT_EQ(StatKey(name), fresh);
    EXPECT_EQ(StatKey::Find(name), fresh);
    EXPECT_EQ(InternedStatNameCount(), before + 1);
    EXPECT_FALSE(StatKey("").valid());
}

TEST(StatGroupTest, AMissingNameReadsTheDefaultAndIgnoresWrites) {
    StatGroup group;
    group.AddStat("Hp", 10, 0, 100);
    const int source = 0;
    auto mod = Flat(1);
    // The setters can be chained even when the name is missing, and none of them creates the stat.
    group.SetBaseValue("Nope", 5).SetMinValue("Nope", 1).SetMaxValue("Nope", 2);
    group.AddModifier("Nope", mod, &source);
    group.AddModifier("", mod, &source);
    // The plus turns the lambda into a plain function pointer. A call to it would fail the test.
    group.AddListener("Nope", Tallowpine::Stat::StatListener(+[](float) { FAIL(); }));

    EXPECT_FALSE(mod->Source);  // the modifier was not taken
    EXPECT_FALSE(group.HasStat("Nope"));
    EXPECT_EQ(group.GetValue("Nope", 7), 7);
    EXPECT_EQ(group.GetBaseValue("Nope", 8), 8);
    EXPECT_EQ(group.GetLastValue("Nope", 9), 9);
    EXPECT_EQ(group.GetMinConstraint("Nope"), 0);
    EXPECT_EQ(group.GetMaxConstraint("Nope"), Tallowpine::Stat::Stat::kMaxFloat);
    EXPECT_TRUE(group.GetModifiers("Nope").empty());
    EXPECT_EQ(group.CountModifierFromSource("Nope", &source), 0);
    EXPECT_FALSE(group.HasModifier("Nope", mod));
    EXPECT_EQ(group.GetTemporaryValue("Nope", 3), 3);
    EXPECT_EQ(group.TotalStat(), 1);
    EXPECT_EQ(group.GetValue(StatKeys::Hp, 0), 10);
}

TEST(StatGroupTest, AddStatSetsTheBaseBeforeTheLimitsAndNeverReplaces) {
    StatGroup group;
    // The base is set while the lower limit is still 0, so -3 becomes 0; only then does -10 take
    // effect.
    group.AddStat("X", -3, -10, 10);
    EXPECT_EQ(group.GetBaseValue("X", 1), 0);
    EXPECT_EQ(group.GetMinConstraint("X"), -10);
    EXPECT_EQ(group.GetMaxConstraint("X"), 10);

    // The starting value may exceed the limit, since the limit arrives afterwards and nothing is
    // recalculated yet.
    group.AddStat("Y", 20, 0, 10);
    EXPECT_EQ(group.GetValue("Y", 0), 20);
    // Adding even a zero modifier forces a recalculation, which clamps the value to 10 while the
    // base keeps 20.
    group.AddModifier("Y", Flat(0), nullptr);
    EXPECT_EQ(group.GetValue("Y", 0), 10);
    EXPECT_EQ(group.GetBaseValue("Y", 0), 20);

    // A second AddStat for a known name is ignored, limits included. CreateStat reports the same
    // case with null.
    group.AddStat("Y", 5, 0, 100);
    EXPECT_EQ(group.GetBaseValue("Y", 0), 20);
    EXPECT_EQ(group.GetMaxConstraint("Y"), 10);
    EXPECT_EQ(group.CreateStat("Y", 1, 0, 1), nullptr);
    EXPECT_EQ(group.TotalStat(), 2);
}

TEST(StatGroupTest, ModifiersBySourceAcrossStats) {
    StatGroup group;
    group.AddStat("Hp", 100, 1, Tallowpine::Stat::Stat::kMaxFloat);
    group.AddStat("Armor", 5, 0, Tallowpine::Stat::Stat::kMaxFloat);
    // Two separate objects of equal value: sources are told apart by address.
    const int sword = 0, ring = 0;
    auto a = Flat(10), b = Flat(2), c = Flat(3);
    group.AddModifier("Hp", a, &sword);
    group.AddModifier("Armor", b, &sword);
    group.AddModifier("Armor", c, &ring);
    EXPECT_EQ(a->Source, ModifierSource(&sword));
    EXPECT_EQ(group.CountModifierFromSource("Armor", &sword), 1);
    EXPECT_TRUE(group.HasModifier("Armor", c));

    // Removes the sword's share from both stats: Hp goes from 110 to 100 and Armor from 10 to 8,
    // where the ring's 3 remains.
    group.RemoveModifiersFromSource(&sword);
    EXPECT_EQ(group.GetValue("Hp", 0), 100);
    EXPECT_EQ(group.GetValue("Armor", 0), 8);
    group.RemoveModifier("Armor", c);
    EXPECT_EQ(group.GetValue("Armor", 0), 5);

    group.AddModifier("Armor", c, &ring);
    group.ClearAllModifiers();
    EXPECT_EQ(group.GetValue("Armor", 0), 5);
    // The pairs come out in the order the stats were added, not by name.
    EXPECT_EQ(group.ConvertToDictionary(), (std::vector<std::pair<std::string, float>>{{"Hp", 100}, {"Armor", 5}}));
}

TEST(StatGroupTest, CopyAddsMissingNamesUnscaledScalesKnownOnesAndSharesModifiers) {
    StatGroup source;
    source.AddStat("Hp", 100, 1, 500);
    source.AddStat("Damage", 10, 0, Tallowpine::Stat::Stat::kMaxFloat);
    const int owner = 0;
    auto bonus = Flat(4);
    source.AddModifier("Damage", bonus, &owner);

    StatGroup empty;
    // The target has no stats, so they are added as they are and the 0.5 is not applied: Hp 100,
    // Damage 10 + 4 = 14.
    empty.Copy(source, 0.5f);
    EXPECT_EQ(empty.GetBaseValue("Hp", 0), 100);
    EXPECT_EQ(empty.GetMaxConstraint("Hp"), 500);
    EXPECT_EQ(empty.GetValue("Damage", 0), 14);
    EXPECT_EQ(bonus->Source, ModifierSource(&owner));

    StatGroup known;
    known.AddStat("Hp", 1, 0, 1000);
    known.AddStat("Damage", 1, 0, 1000);
    // Known stats take the scaled base, but modifiers come over unscaled: Hp 50 and Damage 10 *
    // 0.5 + 4 = 9.
    known.Copy(source, 0.5f);
    EXPECT_EQ(known.GetBaseValue("Hp", 0), 50);
    EXPECT_EQ(known.GetValue("Damage", 0), 9);

    // The very modifier is shared, and now bound to the last group it was copied into.
    bonus->SetValue(6);
    // Only this group is recalculated, 5 + 6 = 11. The other two still give the value they worked
    // out earlier.
    EXPECT_EQ(known.GetValue("Damage", 0), 11);
    EXPECT_EQ(empty.GetValue("Damage", 0), 14);
    EXPECT_EQ(source.GetValue("Damage", 0), 14);
}

TEST(StatGroupTest, CopyWithIgnoreKeysOnlyScalesSharedNames) {
    StatGroup source;
    source.AddStat("Hp", 100, 1, 500);
    source.AddStat("Damage", 10, 0, 100);
    source.AddStat("Armor", 8, 0, 100);
    source.AddModifier("Damage", Flat(4), nullptr);

    StatGroup minion;
    minion.AddStat("Hp", 1, 0, 1000);
    minion.AddStat("Damage", 1, 0, 1000);
    // The keyword carries a category before the slash; the part after it matches the stat name.
    const Keyword ignore[] = {"Stats/Hp"};
    // This overload leaves ignored stats alone, adds no missing ones and brings no modifiers: Hp
    // stays 1, Damage becomes 10 * 0.5 = 5 and Armor is not created.
    minion.Copy(source, ignore, 0.5f);
    EXPECT_EQ(minion.GetBaseValue("Hp", 0), 1);
    EXPECT_EQ(minion.GetValue("Damage", 0), 5);
    EXPECT_FALSE(minion.HasStat("Armor"));
    EXPECT_TRUE(minion.GetModifiers("Damage").empty());
}

TEST(StatGroupTest, CopyingAGroupIntoItselfStaysSound) {
    StatGroup group;
    group.AddStat("Damage", 10, 0, 1000);
    group.AddModifier("Damage", Flat(1), nullptr);
    // Source and target lists are the same object here, so the copy must not keep reading entries
    // it has just appended.
    group.Copy(group, 2.f);
    EXPECT_EQ(group.GetBaseValue("Damage", 0), 20);
    EXPECT_EQ(group.GetModifiers("Damage").size(), 2u);  // the shared one, listed twice
}

TEST(StatGroupTest, TheNullGroupAnswersWithDefaults) {
    IStatGroup& none = NullStatGroup::Instance();
    // Writes do nothing but return the same shared instance, so chained calls keep working.
    EXPECT_EQ(&none.SetBaseValue("Hp", 5), &none);
    none.AddStat("Hp", 5, 0, 10);
    EXPECT_FALSE(none.HasStat("Hp"));
    EXPECT_EQ(none.GetValue("Hp", 3), 3);
    EXPECT_EQ(none.GetBaseValue("Hp", 4), 4);
    // Unlike the other getters, this one answers 0 and not the default passed in.
    EXPECT_EQ(none.GetLastValue("Hp", 1), 0);
    EXPECT_EQ(none.GetMaxConstraint("Hp"), Tallowpine::Stat::Stat::kMaxFloat);
    EXPECT_TRUE(none.StatNames().empty());
}

TEST(StatRecordsTest, TeamModifiersAreTheSourceOfTheirModifier) {
    const TeamModifier team("Frenzy", 1, "Damage", StatModType::PercentAdd, 0.25f);
    // The record itself is the source, so its modifier can be removed by the record's address.
    EXPECT_EQ(team.Modifier()->Source, ModifierSource(&team));
    EXPECT_EQ(team.Modifier()->Order, 1);
    EXPECT_EQ(team.AttributeKey(), StatKeys::Damage);
    EXPECT_EQ(team.ToString(),
              "_mapModId: Frenzy, _attributeName: Damage, _teamId: 1, _modifier: _value: 0.25, _type: PercentAdd, "
              "Order: 1");

    const ModifierData data("Armor", Flat(2));
    EXPECT_EQ(data.AttributeKey(), StatKeys::Armor);
}

TEST(StatRecordsTest, TheStatAssetResetsToTheHeroTableWithItsOwnHpAndDamage) {
    StatScriptableObject asset;
    // A leftover row shows that Reset replaces the list and does not append to it.
    asset.Stats = {{"Old", 1}};
    asset.Reset();
    ASSERT_EQ(asset.Stats.size(), kHeroStats.size());
    for (std::size_t i = 0; i < kHeroStats.size(); ++i) {
        EXPECT_EQ(asset.Stats[i].Name, kHeroStats[i].name);
        // The first two rows are left out because the asset has its own values for Hp and Damage,
        // checked by name below.
        if (i > 1) {
            EXPECT_EQ(asset.Stats[i].Value, kHeroStats[i].base) << asset.Stats[i].Name;
        }
    }
    const auto values = asset.StatsValues();
    EXPECT_EQ(values.at("Hp"), 100);
    EXPECT_EQ(values.at("Damage"), 10);
    EXPECT_FLOAT_EQ(values.at("Evasion"), 0.05f);
}

}  // namespace
