#include "game/battle/weapons/ChargeMeterController.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/log/Log.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using Framework::ChargeNode;
using Framework::Character::ChargeMeterController;
using Framework::Data::ChargeLevel;

// The battle scene's meter: 100 points, levels at 30, 60 and 90 %.
struct SceneMeter {
    SceneMeter() {
        using Node = std::pair<ChargeLevel, float>;
        for (auto [level, at] : {Node{ChargeLevel::Level1, 0.3f}, Node{ChargeLevel::Level2, 0.6f}, Node{ChargeLevel::Level3, 0.9f}})
            meter.AddNodePercentageThreshold(std::make_shared<ChargeNode>(level, at));
        subscription = meter.OnActiveNode.Subscribe([this](ChargeNode& node) { reached.push_back(node.ChargeLevel()); });
        lostSubscription = meter.OnDeactiveNode.Subscribe([this](ChargeNode& node) { lost.push_back(node.ChargeLevel()); });
    }
    ChargeMeterController meter{100};
    std::vector<ChargeLevel> reached, lost;
    Host::EventSubscription subscription, lostSubscription;
};

TEST(ChargeMeterControllerTest, GainsSwitchOnTheLevelsReachedInOrder) {
    SceneMeter s;
    s.meter.GainCharge(35);
    EXPECT_EQ(s.reached, std::vector{ChargeLevel::Level1});
    s.meter.GainCharge(30);
    EXPECT_EQ(s.reached, (std::vector{ChargeLevel::Level1, ChargeLevel::Level2}));
    EXPECT_EQ(s.meter.LastActiveNode()->ChargeLevel(), ChargeLevel::Level2);

    // A negative gain lowers the charge but switches nothing off; the top is clamped.
    s.meter.GainCharge(-50);
    EXPECT_EQ(s.meter.ChargeAmount(), 15);
    s.meter.GainCharge(-50);
    EXPECT_EQ(s.meter.ChargeAmount(), 0);
    s.meter.GainCharge(500);
    EXPECT_EQ(s.meter.ChargeAmount(), 100);
    EXPECT_EQ(s.reached, (std::vector{ChargeLevel::Level1, ChargeLevel::Level2, ChargeLevel::Level3}));
}

TEST(ChargeMeterControllerTest, OneLargeGainSwitchesOnEveryLevelItPasses) {
    SceneMeter s;
    s.meter.GainCharge(95);
    EXPECT_EQ(s.reached, (std::vector{ChargeLevel::Level1, ChargeLevel::Level2, ChargeLevel::Level3}));
    EXPECT_EQ(s.meter.LastActiveNode()->ChargeLevel(), ChargeLevel::Level3);
    EXPECT_FLOAT_EQ(s.meter.ChargePercentage(), 0.95f);
}

TEST(ChargeMeterControllerTest, ADrainSwitchesOffTheLevelsItFallsBelowAndTheLastOneStillOnStaysLast) {
    SceneMeter s;
    s.meter.GainCharge(65);
    s.meter.DepleteCharge(5);  // exactly 60 %: Level2 stays on
    EXPECT_TRUE(s.lost.empty());
    EXPECT_EQ(s.meter.LastActiveNode()->ChargeLevel(), ChargeLevel::Level2);
    s.meter.DepleteCharge(1);
    EXPECT_EQ(s.lost, std::vector{ChargeLevel::Level2});
    EXPECT_EQ(s.meter.LastActiveNode()->ChargeLevel(), ChargeLevel::Level1);

    s.meter.GainCharge(40);
    s.meter.ConsumeAllCharge();
    EXPECT_EQ(s.lost, (std::vector{ChargeLevel::Level2, ChargeLevel::Level1, ChargeLevel::Level2, ChargeLevel::Level3}));
    EXPECT_EQ(s.meter.LastActiveNode(), nullptr);
    EXPECT_EQ(s.meter.ChargeAmount(), 0.f);
}

// The scene's drain: 4 s of pause, then 6 points a second, stepped by the frame loop.
class ChargeMeterDrainTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        s.meter.DelayDepletionDuration = 4.f;
        s.meter.SetDepletePerSec(6.f);
    }
    void TearDown() override {
        s.meter.Stop();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Frames until the charge falls below `below`; -1 when it never does within `limit`.
    int FramesUntilBelow(float below, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            Host::Engine::Step(kDt);
            if (s.meter.ChargeAmount() < below) return i;
        }
        return -1;
    }
    SceneMeter s;
};

TEST_F(ChargeMeterDrainTest, DrainStartsAfterTheDelayAndLevelsGoOffBelowTheirThreshold) {
    EXPECT_FLOAT_EQ(ChargeMeterController(10).DelayDepletionDuration, 3.f);
    s.meter.Start();
    s.meter.GainCharge(65);
    // 24 whole periods of 1/6 s after the gain: 240 frames at 1/60 s (a frame of slack for the sum).
    const int first = FramesUntilBelow(65);
    EXPECT_NEAR(first, 240, 1);
    EXPECT_TRUE(s.meter.IsDepleting());
    // At 60 Level2 holds; the sixth drained point (59) switches it off, one point per 10 frames.
    const int sixth = FramesUntilBelow(60);
    EXPECT_NEAR(sixth, 50, 1);  // five more points after the first
    EXPECT_EQ(s.meter.ChargeAmount(), 59);
    EXPECT_EQ(s.lost, std::vector{ChargeLevel::Level2});
    EXPECT_EQ(s.meter.LastActiveNode()->ChargeLevel(), ChargeLevel::Level1);
    ASSERT_GT(FramesUntilBelow(30), 0);
    EXPECT_EQ(s.lost, (std::vector{ChargeLevel::Level2, ChargeLevel::Level1}));
    EXPECT_EQ(s.meter.LastActiveNode(), nullptr);
    EXPECT_FALSE(s.meter.HasActivatedCharge());
}

TEST_F(ChargeMeterDrainTest, AnyGainEvenOfNothingStopsTheDrainAndRestartsTheDelay) {
    s.meter.Start();
    s.meter.GainCharge(50);
    ASSERT_GT(FramesUntilBelow(50), 0);
    s.meter.GainCharge(0);
    EXPECT_FALSE(s.meter.IsDepleting());
    const float held = s.meter.ChargeAmount();
    EXPECT_NEAR(FramesUntilBelow(held), 240, 1);
}

TEST_F(ChargeMeterDrainTest, PauseStopAndAMissingRateHoldTheCharge) {
    // Before Start these do nothing.
    s.meter.Pause();
    s.meter.Resume();
    s.meter.Stop();
    s.meter.GainCharge(50);
    EXPECT_EQ(FramesUntilBelow(50, 300), -1);  // never started

    s.meter.Start();
    s.meter.Pause();
    EXPECT_EQ(FramesUntilBelow(50, 400), -1);
    s.meter.Resume();
    EXPECT_GT(FramesUntilBelow(50, 400), 0);
    s.meter.Stop();
    const float held = s.meter.ChargeAmount();
    EXPECT_EQ(FramesUntilBelow(held, 300), -1);

    // A rate of 0 (or below) has no period: the routine idles and the meter never drains.
    for (float rate : {0.f, -2.f}) {
        s.meter.SetDepletePerSec(rate);
        EXPECT_EQ(s.meter.UpdatePeriod(), 0.f);
        s.meter.DelayDepletionDuration = 0.f;
        s.meter.Start();
        EXPECT_EQ(FramesUntilBelow(held, 120), -1);
        EXPECT_TRUE(s.meter.IsRunning());
    }
}

TEST(ChargeMeterControllerTest, SettersAndPercentageGains) {
    SceneMeter s;
    s.meter.IncreaseChargePercentage(0.25f);
    EXPECT_EQ(s.meter.ChargeAmount(), 25);
    EXPECT_FALSE(s.meter.HasActivatedCharge());
    // The setter clamps and switches no node.
    s.meter.SetChargeAmount(250);
    EXPECT_EQ(s.meter.ChargeAmount(), 100);
    EXPECT_TRUE(s.reached.empty());
    s.meter.SetChargeAmount(-3);
    EXPECT_EQ(s.meter.ChargeAmount(), 0);
    s.meter.GainCharge(31);
    EXPECT_TRUE(s.meter.HasActivatedCharge());
}

}  // namespace
