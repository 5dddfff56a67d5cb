/*
 * Pins down the process-wide random generator: replay from a seed or a saved state, the bounds of
 * int and float draws, and its separation from the named streams. A test first fixes the state
 * with a seed or a hand-built state, then draws, so the expected values follow exactly. Every draw
 * moves the one shared state on, so the order and number of draws matter inside a test. The
 * fixture resets the generator after each test.
 */
#include "host/random/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Host::Random;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomTest, RestoredStateReplaysTheSameSequence) {
    Random::InitState(1234);
    // Taken before the first draw, so both the 16 floats and the int after them can be replayed
    // from the same point.
    const auto saved = Random::state();
    std::vector<float> first;
    for (int i = 0; i < 16; ++i) first.push_back(Random::value());
    const int firstInt = Random::Range(0, 1000);

    Random::setState(saved);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Random::value(), first[i]);
    EXPECT_EQ(Random::Range(0, 1000), firstInt);
}

TEST_F(RandomTest, SameSeedSameSequenceDifferentSeedDiffers) {
    Random::InitState(7);
    const auto a = Random::NextUInt();
    Random::InitState(7);
    EXPECT_EQ(Random::NextUInt(), a);
    Random::InitState(8);
    EXPECT_NE(Random::NextUInt(), a);
}

TEST_F(RandomTest, TheSeedValueIsNonNegativeDrawsNothingAndSeedsARepeatableSequence) {
    for (std::int32_t seed : {0, 1, 99, -5, 2147483647}) {
        Random::InitState(seed);
        for (int i = 0; i < 3; ++i) Random::NextUInt();
        const auto before = Random::state();
        const std::int32_t value = Random::SeedValue();
        EXPECT_GE(value, 0) << seed;
        EXPECT_TRUE(Random::state() == before);
        Random::InitState(value);
        const auto a = Random::NextUInt();
        // Going back to the saved state must yield the same seed value again, so both ways of
        // seeding lead to the same first draw.
        Random::setState(before);
        Random::InitState(Random::SeedValue());
        EXPECT_EQ(Random::NextUInt(), a) << seed;
    }
}

TEST_F(RandomTest, RangesKeepTheirBounds) {
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
        // The int range excludes its upper bound, while the float range below may return it.
        const int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        const float f = Random::Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
        EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0001f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST_F(RandomTest, EqualBoundsStillDrawOnce) {
    // Compares the state with that after one raw draw: code drawing from a range moves the
    // sequence on equally whether or not its bounds meet.
    Random::InitState(5);
    (void)Random::Range(5, 5);
    const auto after = Random::state();
    Random::InitState(5);
    (void)Random::NextUInt();
    EXPECT_EQ(Random::state(), after);
}

}  // namespace

namespace {

// States whose next raw draw is known (s0 = 0 makes the step s3 ^ (s3 >> 19)), to hit the edges.
constexpr Host::RandomState kNextIsZero{0, 1, 2, 0};
// 0x7FFFF0 >> 19 is 0xF, which fills the four low bits that 0x7FFFF0 leaves clear.
constexpr Host::RandomState kNextHasLow23BitsSet{0, 1, 2, 0x7FFFF0u};  // next draw 0x7FFFFF

TEST_F(RandomTest, BothEndsOfTheFloatRangesAreReachable) {
    struct Case {
        Host::RandomState state;
        float unit, twoToFive, minusOneToThree;
    };
    for (const Case& c : {Case{kNextIsZero, 0.f, 2.f, -1.f}, Case{kNextHasLow23BitsSet, 1.f, 5.f, 3.f}}) {
        // Set again before each draw, because the draw before it has already moved the state on.
        Random::setState(c.state);
        EXPECT_EQ(Random::value(), c.unit);
        Random::setState(c.state);
        EXPECT_EQ(Random::Range(2.f, 5.f), c.twoToFive);
        Random::setState(c.state);
        EXPECT_EQ(Random::Range(-1.f, 3.f), c.minusOneToThree);
    }
}

TEST_F(RandomTest, IntRangeStartsAtMinAndNeverReachesMax) {
    Random::setState(kNextIsZero);
    // A raw draw of 0 lands on min; the results below match min + draw % (max - min).
    EXPECT_EQ(Random::Range(-3, 4), -3);
    Random::setState(kNextHasLow23BitsSet);  // 0x7FFFFF = 8388607 = 7 * 1198372 + 3
    EXPECT_EQ(Random::Range(0, 7), 3);
    Random::setState(kNextHasLow23BitsSet);
    EXPECT_EQ(Random::Range(0, 8388608), 8388607);  // max - 1, the largest possible
    Random::setState(kNextHasLow23BitsSet);
    EXPECT_EQ(Random::Range(10, 10), 10);
}

TEST_F(RandomTest, PresentationStreamsNeverShiftAGameplayDraw) {
    Random::InitState(7);
    const float first = Random::value();
    const float second = Random::value();

    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
    Host::RandomStream& shake = Host::RandomStreams::Get("camera-shake");
    // Five draws are put between the two gameplay values; if the stream shared the generator's
    // state, the next value would no longer equal second.
    for (int i = 0; i < 5; ++i) shake.Range(-1.f, 1.f);
    EXPECT_EQ(Random::value(), second);

    // A stream is a function of its name: the same after a reset, different from another name.
    const std::uint32_t drawn = Host::RandomStreams::Get("audio").NextUInt();
    Host::RandomStreams::Reset();
    EXPECT_EQ(Host::RandomStreams::Get("audio").NextUInt(), drawn);
    EXPECT_NE(Host::RandomStreams::Get("tween").NextUInt(), drawn);
    EXPECT_EQ(&Host::RandomStreams::Get("tween"), &Host::RandomStreams::Get("tween"));
    Host::RandomStreams::Reset();
}

}  // namespace
