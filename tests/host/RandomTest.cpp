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

TEST_F(RandomTest, RangesKeepTheirBounds) {
    Random::InitState(99);
    for (int i = 0; i < 5000; ++i) {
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
    Random::InitState(5);
    (void)Random::Range(5, 5);
    const auto after = Random::state();
    Random::InitState(5);
    (void)Random::NextUInt();
    EXPECT_EQ(Random::state(), after);
}

}  // namespace
