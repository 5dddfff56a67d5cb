/*
 * Drives an experience bar frame by frame and checks that filling it pays experience into a shared
 * handler gradually, not at once. Each test builds a handler from evenly spaced thresholds, starts
 * FillBar and steps the engine by hand, then reads the handler's total, the level events and the
 * completion count. The fill lasts 0.2 s per predicted level, limited by the last FillBar
 * argument. Disabling the bar drops the rest of the grant, whereas a second fill pays the rest of
 * the first immediately.
 */
#include "game/battle/actors/stats/ExpBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

using namespace Framework;

// Level n starts at step * (n - 1), so with a step of 100 a total of 250 is level 3, halfway to
// level 4.
std::vector<ExpData> Levels(int count, std::int64_t step) {
    std::vector<ExpData> rows;
    for (int i = 0; i < count; ++i) rows.emplace_back(std::to_string(i + 1), step * i);
    return rows;
}

class ExpBarTest : public ::testing::Test {
protected:
    // The engine is shared by the whole process, so it is emptied on both sides of a test.
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    ExpBar& MakeBar() { return Host::GameObject::Create("Bar").AddComponent<ExpBar>(); }
    // Steps whole frames only. The small slack keeps rounding in the running sum from adding an
    // extra frame, so 0.3 s at 0.1 s is three steps.
    static void Run(float seconds, float frame = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += frame) Host::Engine::Step(frame);
    }
};

TEST_F(ExpBarTest, FillingGrantsTheExperiencePieceByPieceWithItsLevelUps) {
    auto exp = std::make_shared<ExpHandler>(Levels(5, 100));  // 0, 100 ... 400
    std::vector<std::pair<int, int>> steps;
    auto subscription = exp->OnLevelChanged.Subscribe([&](int from, int to) { steps.emplace_back(from, to); });
    ExpBar& bar = MakeBar();
    std::vector<float> shown;
    int completed = 0;

    bar.FillBar(exp, 250, [&](float p) { shown.push_back(p); }, [&] { ++completed; }, 10.f);
    EXPECT_TRUE(bar.IsTweening);
    EXPECT_EQ(bar.TargetExp, 250);
    EXPECT_EQ(exp->TotalAmount(), 0);  // nothing until the tween runs

    Run(0.3f);  // predicted level 3: 0.6 s in all
    EXPECT_GT(exp->TotalAmount(), 0);
    EXPECT_LT(exp->TotalAmount(), 250);
    EXPECT_EQ(completed, 0);

    Run(0.4f);
    EXPECT_FLOAT_EQ(exp->TotalAmountFloat(), 250);
    // Crossing 100 and then 200 gives one event per level, although a single fill covered both.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bar.IsTweening);
    EXPECT_FLOAT_EQ(bar.progress(), 0.5f);
    ASSERT_FALSE(shown.empty());
    EXPECT_FLOAT_EQ(shown.back(), 0.5f);
}

TEST_F(ExpBarTest, TheDurationIsTheFifthOfASecondPerPredictedLevelUpToTheMaximum) {
    auto exp = std::make_shared<ExpHandler>(Levels(40, 100));
    ExpBar& bar = MakeBar();
    int completed = 0;
    // 2950 predicts level 30, which would take 30 * 0.2 = 6 s, so the 2 s maximum decides.
    bar.FillBar(exp, 2950, nullptr, [&] { ++completed; }, 2.f);  // predicted level 30
    Run(1.9f);
    EXPECT_EQ(completed, 0);
    Run(0.2f);
    EXPECT_EQ(completed, 1);

    auto low = std::make_shared<ExpHandler>(Levels(40, 100));
    // The same bar is used again with another handler. The counter already stands at 1, so it must
    // stay there until this fill's own second is over.
    bar.FillBar(low, 450, nullptr, [&] { ++completed; }, 2.f);  // predicted level 5: 1 s
    Run(0.9f);
    EXPECT_EQ(completed, 1);
    Run(0.2f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(low->CurrentLevel(), 5);
}

TEST_F(ExpBarTest, DisablingHalfWayStopsTheGrant) {
    auto exp = std::make_shared<ExpHandler>(Levels(5, 100));
    ExpBar& bar = MakeBar();
    int completed = 0;
    bar.FillBar(exp, 100, nullptr, [&] { ++completed; }, 1.f);  // 0.4 s
    Run(0.2f);
    const int halfWay = exp->TotalAmount();
    // Disabling ends the tween without the completion callback and without granting what is left.
    bar.SetEnabled(false);
    EXPECT_FALSE(bar.IsTweening);
    Run(1.f);
    EXPECT_EQ(exp->TotalAmount(), halfWay);
    EXPECT_LT(halfWay, 100);
    EXPECT_EQ(completed, 0);
}

TEST_F(ExpBarTest, ASecondFillFinishesTheFirstAtOnce) {
    auto exp = std::make_shared<ExpHandler>(Levels(5, 100));
    ExpBar& bar = MakeBar();
    int completed = 0;
    bar.FillBar(exp, 100, nullptr, [&] { ++completed; }, 1.f);
    Run(0.1f);
    // The first fill is only 0.1 s into its 0.4 s. Its remainder is granted and its callback runs
    // inside this call, before any of the new 50 arrives, hence exactly 100 below.
    bar.FillBar(exp, 50, nullptr, [&] { ++completed; }, 1.f);
    EXPECT_EQ(exp->TotalAmount(), 100);
    EXPECT_EQ(completed, 1);
    Run(1.f);
    EXPECT_EQ(exp->TotalAmount(), 150);
    EXPECT_EQ(completed, 2);
}

}  // namespace
