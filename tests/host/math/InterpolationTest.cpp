/*
 * Checks the interpolation helpers and easing curves against values worked out by hand. The curve
 * tests walk the table of names, so an entry added there is covered at its ends and in the name
 * lookup without a change here.
 */
#include "host/math/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/math/Ease.h"

namespace {

using Host::EaseType;

TEST(InterpolationTest, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_FLOAT_EQ(Host::Lerp(0.f, 10.f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Host::Lerp(0.f, 10.f, 2.f), 10.f);
    EXPECT_FLOAT_EQ(Host::Lerp(0.f, 10.f, -1.f), 0.f);
    EXPECT_FLOAT_EQ(Host::LerpUnclamped(0.f, 10.f, 2.f), 20.f);
    EXPECT_FLOAT_EQ(Host::InverseLerp(10.f, 20.f, 15.f), 0.5f);
    // The range may run downwards: (15 - 20) / (10 - 20) is 0.5 as well.
    EXPECT_FLOAT_EQ(Host::InverseLerp(20.f, 10.f, 15.f), 0.5f);
    EXPECT_FLOAT_EQ(Host::InverseLerp(10.f, 20.f, 30.f), 1.f);
    EXPECT_FLOAT_EQ(Host::InverseLerp(5.f, 5.f, 5.f), 0.f);  // an empty range, no division by zero
    // A reversed range: below min gives min, anything else above max gives max.
    EXPECT_FLOAT_EQ(Host::Clamp(-1.f, 1.5f, 0.5f), 1.5f);
    // 1 is both below the min of 1.5 and above the max of 0.5; the min is tested first and wins.
    EXPECT_FLOAT_EQ(Host::Clamp(1.f, 1.5f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(Host::Clamp(5.f, 1.5f, 0.5f), 0.5f);
    // Compiles only while these functions stay usable in constant expressions.
    static_assert(Host::Clamp01(2.f) == 1.f && Host::Lerp(0.f, 4.f, 0.5f) == 2.f);
}

struct EaseCase {
    EaseType type;
    float t;
    float expected;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    for (const auto& entry : Host::kEaseNames) {
        EXPECT_FLOAT_EQ(Host::Ease(entry.type, 0.f), 0.f) << entry.name;
        EXPECT_FLOAT_EQ(Host::Ease(entry.type, 1.f), 1.f) << entry.name;
        EXPECT_FLOAT_EQ(Host::Ease(entry.type, 1.5f), 1.f) << entry.name;  // past the end: the end
        EXPECT_FLOAT_EQ(Host::Ease(entry.type, -0.5f), 0.f) << entry.name;
    }
    // For example, InOutQuad at 0.25 is 2 * 0.25² = 0.125, OutQuart at 0.5 is 1 - 0.5⁴ = 0.9375,
    // and InBounce at 0.5 mirrors OutBounce: 1 - 0.765625 = 0.234375.
    const EaseCase cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},      {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f},  {EaseType::OutQuart, 0.5f, 0.9375f},
        {EaseType::OutExpo, 0.5f, 0.96875f},   {EaseType::OutBack, 0.5f, 1.0876975f},
        {EaseType::InBounce, 0.5f, 0.234375f}, {EaseType::OutBounce, 0.5f, 0.765625f},
        {EaseType::OutBounce, 0.2f, 0.3025f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Host::Ease(c.type, c.t), c.expected, 1e-6f) << Host::NameOf(c.type) << " at " << c.t;
    // With the overshoot at 0 this is 1 - 0.5³.
    EXPECT_FLOAT_EQ(Host::Ease(EaseType::OutBack, 0.5f, 0.f), 0.875f);  // no overshoot: out-cubic
    float peak = 0.f;
    for (int i = 0; i <= 100; ++i) peak = std::fmax(peak, Host::Ease(EaseType::OutBack, i / 100.f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);  // the default swings about 10 % past the end
}

TEST(EaseTest, NamesReadBackExactly) {
    for (const auto& entry : Host::kEaseNames) {
        EXPECT_EQ(Host::NameOf(entry.type), entry.name);
        EXPECT_EQ(Host::EaseFromName(entry.name), entry.type);
    }
    // The lookup is case-sensitive, and an unknown name gives no value instead of a default curve.
    EXPECT_EQ(Host::EaseFromName("outquad"), std::nullopt);
    EXPECT_EQ(Host::EaseFromName(""), std::nullopt);
}

}  // namespace
