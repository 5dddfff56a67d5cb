/*
 * Runs an energy meter on a hand-driven clock: a test sets an amount, moves the time on, runs one
 * update and checks how many units came back at one per five minutes. Time counts once StartUpdate
 * has been called and while the amount is below capacity. The capacity is a stat owned by the
 * fixture and shared with the controller, so a change made through either shows in the other.
 * Amounts added and used are also collected from the messenger. The last cases pass the meter
 * through its save record, where loading credits the time away.
 */
#include "game/features/shop/stamina/EnergyController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/events/Messenger.h"
#include "framework/stat/StatModifier.h"
#include "game/data/save/EconomyRecords.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"

namespace Framework {
namespace {

using namespace std::chrono_literals;
using Tallowpine::Util::DateTimeExtension;

class EnergyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is made manual before the controller exists, so no real time can slip into its
        // timer.
        Host::Clock::SetManual(Host::Clock::HeadlessStart());
        energy = std::make_unique<EnergyController>(capacity, 5min);
        namespace Ev = Tallowpine::EventSystem;
        Ev::Messenger::AddListener("addStamina", Host::Callback<float>::Lambda(this, 0, [this](float n) { added.push_back(n); }));
        Ev::Messenger::AddListener("consumeStamina", Host::Callback<float>::Lambda(this, 1, [this](float n) { used.push_back(n); }));
    }
    // The listeners capture the fixture, so the messenger has to be reset before the fixture is
    // gone. The controller is released first, while the messenger and the manual clock are still
    // in place.
    void TearDown() override {
        energy.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Clock::Reset();
    }
    // One frame after the clock moved on.
    void FrameAfter(Host::Clock::duration by) {
        // The clock moves before the single update, so even an hour reaches the controller as one
        // step.
        Host::Clock::Advance(by);
        energy->Update();
    }

    // Base value, lower bound and upper bound. It is declared before the controller that uses it,
    // so it is built earlier and destroyed later.
    Tallowpine::Stat::Stat capacity{20.f, 0.f, Tallowpine::Stat::Stat::kMaxFloat};
    std::unique_ptr<EnergyController> energy;
    std::vector<float> added, used;
};

TEST_F(EnergyControllerTest, AFullMeterCountsNothingUntilSpentThenAUnitComesAFullPeriodLater) {
    energy->SetEnergy(20);
    energy->StartUpdate();
    ASSERT_TRUE(energy->FullCapacity());
    FrameAfter(1h);
    EXPECT_EQ(energy->CurrentEnergy(), 20);
    EXPECT_EQ(energy->CalculateRemainingTimeToFull(), EnergyController::TimeSpan::zero());

    energy->UseEnergy(5);
    EXPECT_EQ(used, (std::vector<float>{5.f}));
    FrameAfter(1s);  // restarts the timer: the hour spent full is not counted
    EXPECT_EQ(energy->CurrentEnergy(), 15);
    // At 15 of 20 five units are missing, which at five minutes each makes 25 minutes.
    EXPECT_EQ(energy->CalculateRemainingTimeToFull(), 5min * 5);
    // One second short of a full period gives nothing; the unit comes when the period is exactly
    // complete.
    FrameAfter(5min - 1s);
    EXPECT_EQ(energy->CurrentEnergy(), 15);
    FrameAfter(1s);
    EXPECT_EQ(energy->CurrentEnergy(), 16);
    EXPECT_EQ(energy->RemainingTimeToNextRecharge(), 5min);
}

TEST_F(EnergyControllerTest, ARewardAboveCapacityStaysAndNothingRechargesUntilBelow) {
    capacity.SetBaseValue(25.f);
    energy->StartUpdate();
    energy->SetEnergy(25);
    // A reward is not cut to capacity: 25 plus 50 stays at 75, and three hours at that level
    // neither add nor remove anything.
    energy->AddEnergy(50);
    EXPECT_EQ(energy->CurrentEnergy(), 75);
    EXPECT_EQ(added, (std::vector<float>{50.f}));
    FrameAfter(3h);
    EXPECT_EQ(energy->CurrentEnergy(), 75);

    // Spending 51 leaves 24, one below capacity. The short frame starts the timer afresh and the
    // full period after it brings the one missing unit.
    energy->UseEnergy(51);
    FrameAfter(1s);
    FrameAfter(5min);
    EXPECT_EQ(energy->CurrentEnergy(), 25);
}

TEST_F(EnergyControllerTest, SpendingMoreThanLeftStopsAtZeroAndRefusedAmountsStillBroadcast) {
    energy->SetEnergy(4);
    energy->UseEnergy(10);
    EXPECT_EQ(energy->CurrentEnergy(), 0);
    // The broadcast carries the 10 that was asked for, not the 4 that were actually taken.
    EXPECT_EQ(used, (std::vector<float>{10.f}));

    energy->SetEnergy(4);
    Host::LogCapture logs;
    // Negative amounts are logged and leave the meter alone, yet listeners still receive them with
    // their sign.
    energy->AddEnergy(-3);
    energy->UseEnergy(-2);
    EXPECT_EQ(energy->CurrentEnergy(), 4);
    EXPECT_TRUE(logs.Contains("Added amount need to be greater than 0"));
    EXPECT_TRUE(logs.Contains("Substracted amount need to be greater than 0"));
    EXPECT_EQ(added, (std::vector<float>{-3.f}));
    EXPECT_EQ(used, (std::vector<float>{10.f, -2.f}));
}

TEST_F(EnergyControllerTest, EveryChangeTellsTheCurrentAmountAndCapacityEvenWhenEqual) {
    std::vector<std::pair<int, int>> told;
    auto subscription = energy->OnValueChanged.Subscribe([&](int current, int cap) { told.emplace_back(current, cap); });
    energy->SetEnergy(7);
    energy->SetEnergy(7);
    energy->AddEnergy(1);
    energy->UseEnergy(2);
    capacity.SetBaseValue(30.f);  // a capacity change alone tells nothing
    // Four calls give four entries, the repeated 7 included, each with the capacity of 20 that
    // held at the time.
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{7, 20}, {7, 20}, {8, 20}, {6, 20}}));
}

TEST_F(EnergyControllerTest, TheCapacityFollowsTheLevelAndItsModifiers) {
    // These values fit 20 plus half the level, rounded down: level 3 gives 20 + 1 = 21 and level
    // 41 gives 20 + 20 = 40.
    for (const auto& [level, base] : std::vector<std::pair<int, int>>{{0, 20}, {1, 20}, {2, 21}, {3, 21}, {10, 25}, {41, 40}}) {
        energy->SetBaseCapacityBasedOnLevel(level);
        EXPECT_EQ(energy->BaseCapacity(), base) << level;
    }
    energy->SetBaseCapacityBasedOnLevel(10);
    // A flat modifier of 5 lifts the effective capacity to 30 while the base stays at 25.
    capacity.AddModifier(std::make_shared<Tallowpine::Stat::StatModifier>(5.f, Tallowpine::Stat::StatModType::Flat));
    EXPECT_EQ(energy->BaseCapacity(), 25);
    EXPECT_EQ(energy->Capacity(), 30);

    Host::LogCapture logs;
    // A negative capacity is logged and refused, leaving 25 in place; zero is the lowest value
    // accepted.
    energy->SetCapacity(-1);
    EXPECT_TRUE(logs.Contains("Capacity cannot be less than zero"));
    EXPECT_EQ(energy->BaseCapacity(), 25);
    energy->SetCapacity(0);
    EXPECT_EQ(energy->BaseCapacity(), 0);
}

TEST_F(EnergyControllerTest, CraftEnergyCapacityStaysBetween50And130) {
    // The bounds belong to the stat, not the controller: 10 is raised to 50, 200 is lowered to 130
    // and 85 passes unchanged.
    Tallowpine::Stat::Stat craftCapacity{50.f, 50.f, 130.f};
    EnergyController craft(craftCapacity, 5min);
    for (const auto& [set, expected] : std::vector<std::pair<int, int>>{{10, 50}, {85, 85}, {200, 130}}) {
        craft.SetCapacity(set);
        EXPECT_EQ(craft.Capacity(), expected) << set;
    }
}

TEST_F(EnergyControllerTest, ACapacityChangeStartsAFreshPeriod) {
    energy->StartUpdate();
    FrameAfter(4min);
    // Discards the four minutes already waited. Had they counted, the next frame would reach eight
    // minutes and bring a unit; instead it comes five minutes after the change.
    energy->SetCapacity(21);
    FrameAfter(4min);
    EXPECT_EQ(energy->CurrentEnergy(), 0);
    FrameAfter(1min);
    EXPECT_EQ(energy->CurrentEnergy(), 1);
}

TEST_F(EnergyControllerTest, StoppedFramesCatchUpWholePeriodsUpToCapacityAndKeepTheRest) {
    capacity.SetBaseValue(25.f);
    energy->StartUpdate();
    // Two hours hold 24 periods, so a meter starting at zero reaches 24, just under the capacity
    // of 25.
    FrameAfter(2h);
    EXPECT_EQ(energy->CurrentEnergy(), 24);

    energy->SetEnergy(10);
    // The same 24 units on top of 10 would make 34, so the catch-up stops at 25.
    FrameAfter(2h);
    EXPECT_EQ(energy->CurrentEnergy(), 25);

    // 17 minutes away: 3 units, and the 2 minutes already waited count toward the next.
    energy->SetEnergy(0);
    // Starts the timer again after the full meter, so that the 17 minutes are measured from here.
    energy->StartUpdate();
    FrameAfter(17min);
    EXPECT_EQ(energy->CurrentEnergy(), 3);
    FrameAfter(3min - 1s);
    EXPECT_EQ(energy->CurrentEnergy(), 3);
    FrameAfter(1s);
    EXPECT_EQ(energy->CurrentEnergy(), 4);
    // Then back to one unit a period.
    FrameAfter(5min);
    EXPECT_EQ(energy->CurrentEnergy(), 5);
}

TEST_F(EnergyControllerTest, StoppedTickingCountsNothing) {
    energy->StartUpdate();
    energy->StopUpdate();
    // The frame still calls Update, but a stopped controller ignores the hour.
    FrameAfter(1h);
    EXPECT_EQ(energy->CurrentEnergy(), 0);
}

// ---- the record ----

struct EnergyLoadCase {
    const char* name;
    int saved;
    Host::Clock::duration sinceLastRecharge;  // negative: a last recharge after now
    int loaded;
};

TEST_F(EnergyControllerTest, ALoadCreditsTheWholePeriodsSinceTheLastRecharge) {
    // At five minutes a unit, 17 minutes add 3 to the saved 3, and 24 hours would add 288 but stop
    // at 25. An amount saved above capacity is kept, and a negative time away changes nothing.
    const std::vector<EnergyLoadCase> cases{
        {"17 minutes away", 3, 17min, 6},
        {"a long absence stops at capacity", 3, 24h, 25},
        {"over capacity stays", 30, 17min, 30},
        {"a last recharge after now takes nothing", 3, -10min, 3},
    };
    for (const auto& c : cases) {
        Save::EnergySave record;
        record.CurrentEnergy = c.saved;
        // Differs from the 20 that the stat starts with, so the load has to take over the saved
        // capacity and use it as the limit for the credited units.
        record.CurrentCapacity = 25;
        record.LastRechargeTime = DateTimeExtension::ToUniversalBinaryString(
            DateTimeExtension::UtcNow() - std::chrono::duration_cast<Tallowpine::Util::Ticks>(c.sinceLastRecharge));
        // A new stat and controller for each case, so nothing carries over from the previous one.
        Tallowpine::Stat::Stat cap{20.f, 0.f, Tallowpine::Stat::Stat::kMaxFloat};
        EnergyController loaded(cap, 5min);
        Save::EnergyLoaderVer0::LoadEnergy(record, loaded);
        EXPECT_EQ(loaded.CurrentEnergy(), c.loaded) << c.name;
        EXPECT_EQ(loaded.Capacity(), 25) << c.name;
    }
}

TEST_F(EnergyControllerTest, AfterALoadTheNextUnitComesAFullPeriodAfterTheTimerStarts) {
    Save::EnergySave record;
    record.CurrentEnergy = 3;
    record.CurrentCapacity = 25;
    // The 17 minutes give 3 units and leave 2 minutes over.
    record.LastRechargeTime = DateTimeExtension::ToUniversalBinaryString(DateTimeExtension::UtcNow() - Tallowpine::Util::Ticks(17min));
    Save::EnergyLoaderVer0::LoadEnergy(record, *energy);
    ASSERT_EQ(energy->CurrentEnergy(), 6);
    // Starting the timer begins a full period, so those 2 minutes do not bring the next unit
    // forward: one second before five minutes the meter still reads 6.
    energy->StartUpdate();
    FrameAfter(5min - 1s);
    EXPECT_EQ(energy->CurrentEnergy(), 6);
    FrameAfter(1s);
    EXPECT_EQ(energy->CurrentEnergy(), 7);

    const Save::EnergySave saved = Save::EnergySaverVer0::CreateEnergySave(*energy);
    EXPECT_EQ(saved.CurrentEnergy, 7);
    EXPECT_EQ(saved.CurrentCapacity, 25);
    // The time is compared in its saved string form, so the record must hold the controller's own
    // last recharge time.
    EXPECT_EQ(saved.LastRechargeTime, DateTimeExtension::ToUniversalBinaryString(energy->LastRechargeTime()));
}

}  // namespace
}  // namespace Framework
