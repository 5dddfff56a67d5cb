/*
 * Checks that Time clamps negative and NaN scales and frame deltas to zero, so a bad input stops a
 * frame's time and never reverses it.
 */
#include "host/time/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Host::Time;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // Time's state is static, so a scale set here would otherwise carry over into later tests.
    void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, BadScalesAndDeltasNeverMakeTimeRunBackwardsOrStick) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float scale, delta, expectedScale, expectedDelta, expectedUnscaled;
    };
    // Scale 2 turns 0.5 s into 1 s. A bad scale zeroes just the scaled delta; a bad delta zeroes
    // both.
    for (const Case& c : {Case{2.f, 0.5f, 2.f, 1.f, 0.5f}, Case{-1.f, 0.5f, 0.f, 0.f, 0.5f},
                          Case{kNaN, 0.5f, 0.f, 0.f, 0.5f}, Case{1.f, -0.5f, 1.f, 0.f, 0.f},
                          Case{1.f, kNaN, 1.f, 0.f, 0.f}}) {
        Time::Reset();
        Time::setTimeScale(c.scale);
        Time::BeginFrame(c.delta);
        EXPECT_EQ(Time::timeScale(), c.expectedScale);
        EXPECT_EQ(Time::deltaTime(), c.expectedDelta);
        EXPECT_EQ(Time::unscaledDeltaTime(), c.expectedUnscaled);
        EXPECT_EQ(Time::unscaledTime(), c.expectedUnscaled);
        EXPECT_EQ(Time::frameCount(), 1);
    }
}

}  // namespace
