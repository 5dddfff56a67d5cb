/*
 * Checks a number computed from a base, a list of modifiers and two limits. Adding a modifier, or
 * really changing the base or a modifier's value, recomputes the stat, which clamps the result and
 * tells its listeners if it moved far enough from the value last sent. Changing a limit does not
 * recompute, so it shows only at the next recomputation. A modifier is bound to the stat it was
 * last added to.
 */
#include "framework/stat/Stat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/log/Log.h"

namespace {

using Tallowpine::Stat::ModifierSource;
using Tallowpine::Stat::Stat;
using Tallowpine::Stat::StatListener;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;
using Tallowpine::Stat::StatModTypeHelper;

// Leaves the order to the constructor's default. The source goes in as const char*, yet tests look
// it up through an int pointer, so the address decides a match.
StatModifierPtr Mod(float value, StatModType type, const void* source = nullptr) {
    return std::make_shared<StatModifier>(value, type, static_cast<const char*>(source));
}
StatModifierPtr ModAt(float value, StatModType type, int order) {
    return std::make_shared<StatModifier>(value, type, order, nullptr);
}

// Records what a listener hears.
struct Ear {
    std::vector<float> heard;
    void OnValue(float value) { heard.push_back(value); }
    // Each call builds a new listener that equals the earlier ones, being the same object and
    // method, so RemoveListener can find it.
    StatListener callback() { return StatListener(*this, &Ear::OnValue); }
};

struct FormulaCase {
    const char* what;
    float base, min, max;
    std::vector<std::pair<float, StatModType>> mods;
    float expected;
};

// The value is (base + flats) * (1 + percent-adds) * (1 + positive percent-muls) * (1 + negative
// percent-muls), each group summed first, then clamped. The first case runs (10 + 5) * 1.5 * 1.5 *
// 0.8 = 27. Two percent-muls of 0.5 give 10 * 2 = 20, not 22.5. A single -1.5 gives -5, which the
// minimum raises to 0.
TEST(StatTest, FinalValueFollowsTheFormulaAndTheLimits) {
    const FormulaCase cases[] = {
        {"flat, percent-add and split percent-mul", 10, 0, Stat::kMaxFloat,
         {{5, StatModType::Flat}, {0.2f, StatModType::PercentAdd}, {0.3f, StatModType::PercentAdd},
          {0.5f, StatModType::PercentMul}, {-0.2f, StatModType::PercentMul}},
         27},
        {"positive percent-mul add up before they multiply", 10, 0, Stat::kMaxFloat,
         {{0.5f, StatModType::PercentMul}, {0.5f, StatModType::PercentMul}}, 20},
        {"negative percent-mul add up apart", 10, 0, Stat::kMaxFloat,
         {{-0.2f, StatModType::PercentMul}, {-0.2f, StatModType::PercentMul}}, 6},
        {"below the minimum", 10, 0, Stat::kMaxFloat, {{-1.5f, StatModType::PercentMul}}, 0},
        {"above the maximum", 10, 0, 12, {{5, StatModType::Flat}}, 12},
        {"no rounding", 1, 0, Stat::kMaxFloat, {{0.333f, StatModType::PercentAdd}}, 1.333f},
    };
    for (const auto& c : cases) {
        Stat stat(c.base, c.min, c.max);
        for (const auto& [value, type] : c.mods) stat.AddModifier(Mod(value, type));
        EXPECT_FLOAT_EQ(stat.Value(), c.expected) << c.what;
        EXPECT_FLOAT_EQ(stat.CalculateTemporaryValue(c.base), c.expected) << c.what;
    }
}

// The base of -5 becomes 0 because it is clamped before the minimum of -10 is in place. Likewise
// 20 stays above the maximum of 10 until a modifier, even one worth 0, forces a recomputation.
TEST(StatTest, ConstructorsSetTheBaseBeforeTheLimits) {
    const Stat negative(-5, -10, 10);
    EXPECT_EQ(negative.BaseValue(), 0);
    EXPECT_EQ(negative.ConstraintMin(), -10);

    Stat above(20, 0, 10);  // the limit is not applied until the next recomputation
    EXPECT_EQ(above.Value(), 20);
    above.AddModifier(Mod(0, StatModType::Flat));
    EXPECT_EQ(above.Value(), 10);
    EXPECT_EQ(above.BaseValue(), 20);
}

TEST(StatTest, ConflictingLimitsAreLoggedAndKept) {
    Host::LogCapture log;
    Stat stat(1, 0, 3);
    stat.SetConstraintMin(5);
    EXPECT_EQ(stat.ConstraintMin(), 0);
    stat.SetConstraintMin(2);
    stat.SetConstraintMax(1.5f);
    EXPECT_EQ(stat.ConstraintMax(), 3);
    EXPECT_EQ(log.texts(Host::LogLevel::Error),
              (std::vector<std::string>{"Min value 5 cannot be greater than Max value  3",
                                        "Max value 1.5 cannot be smaller than Min value  2"}));
}

TEST(StatTest, ListenersHearOnSubscribeAndOnlyChangesAboveTheThreshold) {
    Stat stat;
    Ear ear;
    stat.AddListener(ear.callback());
    EXPECT_EQ(ear.heard, std::vector<float>{0.f});
    stat.AddModifier(Mod(0, StatModType::Flat));  // still 0: nothing to hear
    stat.AddModifier(Mod(3, StatModType::PercentAdd));
    EXPECT_EQ(ear.heard.size(), 1u);

    Stat small;
    Ear smallEar;
    small.AddListener(smallEar.callback());
    small.SetBaseValue(0.0001f);  // within the threshold: not heard
    // Measured from the 0 sent on subscribing, not from the unheard 0.0001, which is only 0.00005
    // away.
    small.SetBaseValue(0.00015f);
    ASSERT_EQ(smallEar.heard.size(), 2u);
    small.SetBaseValue(0.00022f);  // 0.00007 past the value last sent: waits
    small.SetBaseValue(0.00026f);  // the small steps add up past it
    ASSERT_EQ(smallEar.heard.size(), 3u);
    EXPECT_FLOAT_EQ(smallEar.heard.back(), 0.00026f);

    stat.RemoveListener(ear.callback());
    stat.SetBaseValue(100);
    EXPECT_EQ(ear.heard.size(), 1u);
}

TEST(StatTest, SettingTheBaseToWhatItIsOrClampsToRecomputesNothing) {
    Stat stat(5, 0, 5);
    Ear ear;
    stat.AddListener(ear.callback());
    stat.LastValue = -1;  // a recomputation would overwrite it
    stat.SetBaseValue(5);
    // 9 is clamped to the maximum of 5, which is already the base, so nothing runs and the -1
    // stays.
    stat.SetBaseValue(9);
    EXPECT_EQ(stat.LastValue, -1);
    EXPECT_EQ(ear.heard, std::vector<float>{5.f});
    stat.SetBaseValue(4);
    EXPECT_EQ(stat.LastValue, 5);
}

// The last listener takes itself out in the middle of a broadcast, and the other two must still
// hear 0, 1 and 2. Its test for v > 0 skips the 0 sent on subscribing.
TEST(StatTest, AListenerMayRemoveItselfWhileHearing) {
    Stat stat;
    int calls = 0;
    const int key = 1;
    stat.AddListener(StatListener::Lambda(&key, 1, [&](float) { ++calls; }));
    Ear other;
    stat.AddListener(other.callback());
    stat.AddListener(StatListener::Lambda(&key, 2, [&](float v) {
        if (v > 0) stat.RemoveListener(StatListener::Key(&key, 2));
    }));
    stat.SetBaseValue(1);
    stat.SetBaseValue(2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(other.heard, (std::vector<float>{0, 1, 2}));
}

// Both ints hold 0, so only their addresses tell the sources apart. Removing item A takes out 1,
// 0.5 and 4 and leaves 10 + 2 = 12.
TEST(StatTest, RemovingBySourceTakesEveryModifierOfThatSourceAndAlwaysRecomputes) {
    const int itemA = 0, itemB = 0;
    Stat stat(10);
    stat.AddModifier(Mod(1, StatModType::Flat, &itemA));
    stat.AddModifier(Mod(2, StatModType::Flat, &itemB));
    stat.AddModifier(Mod(0.5f, StatModType::PercentAdd, &itemA));
    stat.AddModifier(Mod(4, StatModType::Flat, &itemA));
    EXPECT_EQ(stat.CountModifiersFromSource(&itemA), 3);

    EXPECT_TRUE(stat.RemoveAllModifiersFromSource(&itemA));
    EXPECT_EQ(stat.Modifiers().size(), 1u);
    EXPECT_EQ(stat.Value(), 12);

    // A limit change waits for a recomputation; a removal that removed nothing still runs one,
    // and the listener hears the value that had drifted.
    Ear ear;
    stat.AddListener(ear.callback());
    stat.SetConstraintMax(5);
    const int nobody = 0;
    EXPECT_FALSE(stat.RemoveModifier(Mod(1, StatModType::Flat)));  // absent: no recomputation
    EXPECT_EQ(stat.Value(), 12);
    EXPECT_FALSE(stat.RemoveAllModifiersFromSource(&nobody));
    EXPECT_EQ(stat.Value(), 5);
    EXPECT_EQ(ear.heard, (std::vector<float>{12, 5}));
}

// A shared modifier reaches one stat only. After the second addition, a change to 5 gives 20 + 5 =
// 25 there, while the first keeps its old 10 + 1 = 11.
TEST(StatTest, AModifierValueChangeRecomputesTheStatItWasLastAddedTo) {
    auto shared = Mod(1, StatModType::Flat);
    Stat first(10), second(20);
    first.AddModifier(shared);
    second.AddModifier(shared);
    shared->SetValue(5);
    EXPECT_EQ(second.Value(), 25);
    EXPECT_EQ(first.Value(), 11);  // its list has the modifier, but it is bound to the second

    // A stat that moved keeps its modifiers reaching it; one that died is simply not reached.
    Stat moved = std::move(second);
    shared->SetValue(6);
    EXPECT_EQ(moved.Value(), 26);
    {
        Stat shortLived(1);
        // Rebinds the modifier to a stat that is about to die, so the 7 set below reaches nobody
        // and moved keeps 20 + 6 = 26.
        shortLived.AddModifier(shared);
    }
    shared->SetValue(7);
    EXPECT_EQ(moved.Value(), 26);
}

// A component copied from its template gets a stat of its own.
TEST(StatTest, ACopyHasItsOwnModifiersAndNoListeners) {
    const int source = 0;
    Stat original(10, 0, 100);
    auto mod = Mod(5, StatModType::Flat, &source);
    original.AddModifier(mod);
    Ear ear;
    original.AddListener(ear.callback());

    // The copy clones each modifier with its value and source, so the stats no longer affect each
    // other: 10 + 1 = 11 in the copy, 10 + 2 = 12 in the original.
    Stat copy(original);
    EXPECT_EQ(copy.Value(), 15);
    ASSERT_EQ(copy.Modifiers().size(), 1u);
    EXPECT_NE(copy.Modifiers()[0], mod);
    EXPECT_EQ(copy.CountModifiersFromSource(&source), 1);
    copy.Modifiers()[0]->SetValue(1);
    EXPECT_EQ(copy.Value(), 11);
    EXPECT_EQ(original.Value(), 15);
    mod->SetValue(2);
    EXPECT_EQ(original.Value(), 12);
    EXPECT_EQ(copy.Value(), 11);
    EXPECT_EQ(ear.heard, (std::vector<float>{15, 12}));

    Stat assigned(1);
    Ear assignedEar;
    assigned.AddListener(assignedEar.callback());
    // Assignment brings the modifiers over but keeps the target's own listeners and tells them
    // nothing. The next change gives 20 + 2 = 22.
    assigned = original;
    assigned.SetBaseValue(20);
    EXPECT_EQ(assignedEar.heard, (std::vector<float>{1, 22}));
}

TEST(StatTest, ModifiersSortByOrderAndEqualOrdersGiveTheSameValue) {
    Stat stat(10);
    stat.AddModifier(ModAt(0.5f, StatModType::PercentMul, 2));
    stat.AddModifier(ModAt(2, StatModType::Flat, 0));
    stat.AddModifier(ModAt(3, StatModType::Flat, 0));
    stat.AddModifier(ModAt(0.1f, StatModType::PercentAdd, 1));
    std::vector<int> orders;
    for (const auto& m : stat.Modifiers()) orders.push_back(m->Order);
    EXPECT_EQ(orders, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_FLOAT_EQ(stat.Value(), 15 * 1.1f * 1.5f);
    EXPECT_EQ(stat.GetModifier(3)->Type(), StatModType::PercentMul);
    EXPECT_THROW(stat.GetModifier(4), std::out_of_range);
    EXPECT_THROW(stat.GetModifier(-1), std::out_of_range);
}

// CalculateFinalValue follows the order and sums percent-adds only while they are adjacent; the
// percent-mul splits them here, so each multiplies by 1.5. It rounds to two decimals with ties to
// the even digit; 0.125 and 0.375 are exact in binary and so true ties.
TEST(StatTest, TheOrderedFormulaAppliesRunsOfPercentAddAndRoundsToEven) {
    Stat stat(10);
    stat.AddModifier(ModAt(0.5f, StatModType::PercentAdd, 0));
    stat.AddModifier(ModAt(1.f, StatModType::PercentMul, 1));
    stat.AddModifier(ModAt(0.5f, StatModType::PercentAdd, 2));
    EXPECT_FLOAT_EQ(stat.CalculateFinalValue(10), 45);  // 10 x 1.5 x 2 x 1.5
    EXPECT_FLOAT_EQ(stat.Value(), 40);                  // the stat's own: (1 + 1) x 10 x (1 + 1)

    Stat plain;
    EXPECT_FLOAT_EQ(plain.CalculateFinalValue(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(plain.CalculateFinalValue(0.375f), 0.38f);
}

TEST(StatModifierTest, NamesTypesClonesAndTexts) {
    // The text for PercentMul is PercentMult; a name that is not known falls back to Flat instead
    // of failing.
    EXPECT_EQ(StatModifier::StringToType("Flat"), StatModType::Flat);
    EXPECT_EQ(StatModifier::StringToType("PercentAdd"), StatModType::PercentAdd);
    EXPECT_EQ(StatModifier::StringToType("PercentMult"), StatModType::PercentMul);
    EXPECT_EQ(StatModifier::StringToType("PercentMul"), StatModType::Flat);
    EXPECT_EQ(StatModifier::StringToType(""), StatModType::Flat);

    const int source = 0;
    StatModifier mod(0.25f, StatModType::PercentAdd, 7, &source);
    // The clone keeps the value and the source but not the order of 7; it gets 1.
    const auto clone = mod.Clone();
    EXPECT_EQ(clone->Order, 1);
    EXPECT_EQ(clone->Value(), 0.25f);
    EXPECT_EQ(clone->Source, ModifierSource(&source));
    EXPECT_EQ(mod.ToString(), "_value: 0.25, _type: PercentAdd, Order: 7");
    EXPECT_EQ(StatModifier(2, StatModType::PercentMul).Order, 2);

    EXPECT_EQ(StatModTypeHelper::FormatString(StatModType::Flat), "{0:0}");
    EXPECT_EQ(StatModTypeHelper::FormatString(StatModType::PercentMul), "{0:p}");
    EXPECT_THROW(StatModTypeHelper::FormatString(static_cast<StatModType>(9)), std::out_of_range);

    Stat stat(10, 0, 50);
    stat.AddModifier(Mod(1, StatModType::Flat));
    EXPECT_EQ(stat.ToString(),
              "_baseValue: 10, _value: 11, _minValue: 0, _maxValue: 50, attributeModifiers count: 1");
}

struct Applier {
    std::string ToString() const { return "the ring"; }
};

// Applier has no state, so ring and other do not differ in content; only their addresses make them
// different sources.
TEST(StatModifierTest, ASourceIsItsApplierByIdentity) {
    const Applier ring, other;
    StatModifier mod(1, StatModType::Flat, &ring);
    EXPECT_EQ(mod.SourceString(), "Applier the ring");
    EXPECT_EQ(mod.Source, ModifierSource(&ring));
    EXPECT_FALSE(mod.Source == ModifierSource(&other));
    EXPECT_EQ(StatModifier(1, StatModType::Flat).SourceString(), "");
}

}  // namespace
