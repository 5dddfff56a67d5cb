#include "game/battle/weapons/ChargeMeterController.h"

#include <gtest/gtest.h>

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

}  // namespace
