/*
 * Checks a capped resource amount and the experience handler that derives a level from such an
 * amount. Additions pass through gain modifiers and are then clamped to the maximum; subtractions
 * skip the modifiers. The handler compares the total with its threshold rows, raises one event per
 * level crossed, and can predict the level an addition would reach. The bool argument decides
 * whether a change is announced: silent changes still move the total and the level.
 */
#include "game/battle/actors/stats/ExpHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/log/Log.h"

namespace {

using namespace Framework;
using Tallowpine::Stat::StatListener;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// The name is built before the row is inserted, so size + 1 numbers the levels from 1.
std::vector<ExpData> Rows(std::initializer_list<std::int64_t> thresholds) {
    std::vector<ExpData> rows;
    for (const auto exp : thresholds) rows.emplace_back(std::to_string(rows.size() + 1), exp);
    return rows;
}

// Records each total a listener is told, so the tests can tell announced changes from silent ones.
struct Totals {
    std::vector<float> heard;
    void OnTotal(float total) { heard.push_back(total); }
};

TEST(ResourceValueTest, GainsPassTheGainStatAndSubtractionsDoNot) {
    Host::LogCapture log;
    ResourceValue gold(100);
    Totals totals;
    gold.AddListener(StatListener(totals, &Totals::OnTotal));
    // 150 is clamped to the maximum of 100, and the listener hears the clamped total.
    gold.Add(150, true);
    EXPECT_EQ(gold.TotalAmountFloat(), 100);
    gold.Substract(30, true);
    EXPECT_EQ(gold.TotalAmount(), 70);
    // Negative amounts are refused in both directions: each logs an error, leaves the total at 70
    // and tells the listener nothing.
    gold.Add(-1, true);
    gold.Substract(-1, true);
    EXPECT_EQ(gold.TotalAmount(), 70);
    EXPECT_EQ(log.texts(Host::LogLevel::Error), (std::vector<std::string>{"Added amount need to be greater than 0",
                                                                         "Substracted amount need to be greater than 0"}));
    EXPECT_EQ(totals.heard, (std::vector<float>{100, 70}));

    // Only the address matters; it identifies the source when the modifier is removed.
    const int booster = 0;
    gold.SetAmount(0, false);
    // A 0.5 PercentAdd makes a gain of 10 count as 15. The subtraction of 10 after it still takes
    // exactly 10, leaving 5.
    gold.AddModifier(std::make_shared<StatModifier>(0.5f, StatModType::PercentAdd, &booster));
    gold.Add(10, false);
    EXPECT_EQ(gold.TotalAmountFloat(), 15);
    gold.Substract(10, false);
    EXPECT_EQ(gold.TotalAmountFloat(), 5);
    EXPECT_EQ(totals.heard.size(), 2u);  // silent changes

    // The prediction is what the addition will give, whatever the previous addition was.
    EXPECT_EQ(gold.PredictAdd(4), 11);
    gold.Add(4, false);
    EXPECT_EQ(gold.TotalAmountFloat(), 11);

    gold.RemoveModifierFromSource(nullptr, &booster);
    EXPECT_TRUE(gold.Modifiers().empty());
    // With the modifier gone, a direct set is still held to the maximum.
    gold.SetAmount(120, false);
    EXPECT_EQ(gold.TotalAmount(), 100);
    gold.SetAmount(0.2f, false);
    EXPECT_EQ(gold.TotalAmount(), 1);  // rounded up
}

struct Steps {
    std::vector<std::pair<int, int>> seen;
};

TEST(ExpHandlerTest, LevelsFollowTheThresholds) {
    ExpHandler exp(Rows({0, 100, 300}));
    EXPECT_EQ(exp.CapLevel, 3);
    EXPECT_EQ(exp.MaxValue, 300);
    // Reaching a threshold is enough for its level: 99 is level 1 and 100 is level 2. Totals past
    // the last row stay at the top level and negative ones at level 1.
    const std::pair<float, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {1e9f, 3}, {-5, 1}};
    for (const auto& [total, level] : cases) EXPECT_EQ(exp.CalculateLevel(total), level) << total;
    EXPECT_EQ(exp.LevelToExp(2), 100);
    // A level outside the table reads as 0 here, while LevelToExpData throws for it.
    EXPECT_EQ(exp.LevelToExp(0), 0);
    EXPECT_EQ(exp.LevelToExp(4), 0);
    EXPECT_THROW(exp.LevelToExpData(4), std::out_of_range);
    // Both ends are included, so levels 2 to 3 give two rows; a reversed range gives none.
    EXPECT_EQ(exp.GetExpData(2, 3).size(), 2u);
    EXPECT_TRUE(exp.GetExpData(3, 2).empty());
}

TEST(ExpHandlerTest, OneEventPerLevelStepEitherWay) {
    ExpHandler exp(Rows({0, 100, 300}));
    Steps steps;
    auto subscription = exp.OnLevelChanged.Subscribe([&](int from, int to) { steps.seen.emplace_back(from, to); });
    exp.Add(300, true);
    EXPECT_EQ(steps.seen, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(exp.CurrentLevel(), 3);
    EXPECT_TRUE(exp.IsMaxLevel());

    steps.seen.clear();
    // 300 - 250 = 50 falls below both thresholds, so the steps down are reported one at a time,
    // highest first.
    exp.Substract(250, true);
    EXPECT_EQ(steps.seen, (std::vector<std::pair<int, int>>{{3, 2}, {2, 1}}));

    ExpHandler fresh(Rows({0, 100, 300}));
    auto freshSubscription = fresh.OnLevelChanged.Subscribe([&](int from, int to) { steps.seen.emplace_back(from, to); });
    steps.seen.clear();
    fresh.Add(250, true);
    EXPECT_EQ(steps.seen, (std::vector<std::pair<int, int>>{{1, 2}}));
    // The level follows the total even without an announcement, but no level event is raised.
    fresh.SetAmount(300, false);  // silent jump
    EXPECT_EQ(fresh.CurrentLevel(), 3);
    EXPECT_EQ(steps.seen.size(), 1u);
}

TEST(ExpHandlerTest, ProgressAndTheLevelCap) {
    ExpHandler exp(Rows({0, 100, 300}));
    exp.Add(150, false);
    // Progress is measured within the level: (150 - 100) / (300 - 100) = 0.25.
    EXPECT_FLOAT_EQ(exp.CurrentLevelProgress(), 0.25f);
    exp.Add(500, false);
    EXPECT_TRUE(exp.IsMaxLevel());
    EXPECT_EQ(exp.CurrentLevelProgress(), 1.f);  // no division by zero at the top

    ExpHandler capped(Rows({0, 100, 300}));
    // Capping at level 2 lowers the maximum to that level's threshold, 100. Later gains and
    // predictions both stop there.
    capped.SetLevelCap(2);
    EXPECT_EQ(capped.MaxValue, 100);
    capped.Add(250, false);
    EXPECT_EQ(capped.TotalAmount(), 100);
    EXPECT_EQ(capped.CurrentLevel(), 2);
    EXPECT_EQ(capped.PredictLevelUp(1000), 2);
    EXPECT_THROW(capped.SetLevelCap(0), std::out_of_range);

    // The clone keeps the total and level but not the cap, which returns to the full three rows.
    const auto clone = capped.Clone();
    EXPECT_EQ(clone->TotalAmount(), 100);
    EXPECT_EQ(clone->CurrentLevel(), 2);
    EXPECT_EQ(clone->CapLevel, 3);
}

TEST(ExpHandlerTest, GainModifiersScaleExperience) {
    ExpHandler exp(Rows({0, 100, 300}));
    // A PercentAdd of 1 doubles gains, so 50 becomes 100 and just reaches level 2. The prediction
    // has to apply the same gain as the addition.
    exp.AddModifier(std::make_shared<StatModifier>(1.f, StatModType::PercentAdd));
    EXPECT_EQ(exp.PredictLevelUp(50), 2);
    exp.Add(50, false);
    EXPECT_EQ(exp.TotalAmount(), 100);
    EXPECT_EQ(exp.CurrentLevel(), 2);
}

}  // namespace
