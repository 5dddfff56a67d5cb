/*
 * Checks the random helpers by exact draws rather than by statistics. Some tests script the next
 * raw draws with ScriptNextDraws, so the entry that must come out can be worked out by hand.
 * Others note the generator's state, run a helper and compare the state it leaves with the one
 * After reaches in a given number of draws. That count matters because the generator is one shared
 * stream: an extra draw in a helper would shift every later roll from the same seed. The fixture
 * resets the stream after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/util/MathUtils.h"
#include "framework/util/RandomStateScope.h"
#include "framework/util/SpotifyRandom.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "tests/framework/util/RandomScript.h"

namespace {

using Host::Random;
using Tallowpine::Math::MathUtils;
using Tallowpine::Math::RandomStateScope;
using Tallowpine::Math::SpotifyRandom;
using Tallowpine::Math::WeightDistribution;
using TestSupport::kUnitOne;
using TestSupport::kUnitZero;
using TestSupport::ScriptNextDraws;

class RandomChoiceTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }

    // The state after `draws` raw draws from `start`.
    static Host::RandomState After(Host::RandomState start, int draws) {
        // Saved and put back so that calling this leaves the live stream where it was. The tests
        // call it beside Random::state() in one EXPECT_EQ, whose arguments may be evaluated in
        // either order.
        const auto saved = Random::state();
        Random::setState(start);
        for (int i = 0; i < draws; ++i) Random::NextUInt();
        const auto end = Random::state();
        Random::setState(saved);
        return end;
    }
};

TEST_F(RandomChoiceTest, SpreadGivesPlacesByWeightAndMakesOneStartAndOneStepDrawPerPlace) {
    Random::InitState(42);
    const auto start = Random::state();
    const std::vector<std::pair<std::string, float>> table = {{"A", 3.f}, {"B", 1.f}};
    const auto list = SpotifyRandom::ReturnRandomList(table, 8, 100.f);
    ASSERT_EQ(list.size(), 8u);
    // The weights 3 and 1 give shares of 3/4 and 1/4; of 8 places that is exactly 6 and 2, so
    // rounding adds none.
    EXPECT_EQ(std::count(list.begin(), list.end(), "A"), 6);
    EXPECT_EQ(std::count(list.begin(), list.end(), "B"), 2);
    EXPECT_EQ(Random::state(), After(start, (1 + 6) + (1 + 2)));
}

TEST_F(RandomChoiceTest, SpreadReplaysTheDrawsInTableOrder) {
    // Recompute the places from the same draws, in the order of the algorithm, and compare.
    Random::InitState(7);
    const std::vector<std::pair<int, float>> table = {{10, 2.f}, {20, 0.f}, {30, 1.f}};
    const int limit = 6;
    const float cluster = 50.f;
    const float sum = 3.f;
    // The common length that the places of every key are scaled to, here 3 x 6 / 3 = 6.
    const float length = sum * limit / 3.f;
    std::vector<std::pair<float, int>> expected;
    for (const auto& [key, w] : table) {
        // Skipped before any draw; drawing for it would shift the places of the keys after it.
        if (w == 0.f) continue;
        // Key 10 gets 2 / 3 x 6 = 4 places and key 30 gets 2, together just the limit.
        const int n = static_cast<int>(std::ceil(w / sum * limit));
        const float step = sum / w;
        // The jitter is a share of the step. Key 10 has step 3 / 2 = 1.5 and h = 0.75, so its
        // steps lie between 0.75 and 2.25.
        const float h = step * cluster / 100.f;
        float p = Random::Range(0.f, step + h);
        std::vector<float> places;
        for (int i = 0; i < n; ++i) {
            const float d = Random::Range(step - h, step + h);
            // The place is stored before the step is added, so p ends one step beyond the last
            // place.
            places.push_back(p);
            p += d;
        }
        // Waits for the loop to end because the final p is the divisor. It lies beyond the last
        // place, so the scaled places stay below length however long the random steps were.
        for (const float q : places) expected.emplace_back(q * (length / p), key);
    }
    // Stable, so equal places would stay in table order.
    std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // Must be read before the generator is seeded again below; the helper has to end on this same
    // state.
    const auto afterReference = Random::state();

    Random::InitState(7);
    const auto list = SpotifyRandom::ReturnRandomList(table, limit, cluster);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(limit));
    for (int i = 0; i < limit; ++i) EXPECT_EQ(list[i], expected[i].second) << i;
    EXPECT_EQ(Random::state(), afterReference);
    EXPECT_EQ(std::count(list.begin(), list.end(), 20), 0);  // a zero weight never occurs
}

TEST_F(RandomChoiceTest, SpreadEdges) {
    const std::map<char, float> table = {{'a', 1.f}, {'b', 1.f}};
    // Keys that get no place still draw their start: limit 0 or a negative one, a negative weight, a
    // sum of zero. Zero weights draw nothing.
    struct Case {
        std::vector<std::pair<char, float>> table;
        int limit;
        // The length after cutting to the limit: in the fourth case a alone gets six places, and
        // four are kept.
        std::size_t size;
        int draws;
    };
    const Case cases[] = {
        {{{'a', 1.f}, {'b', 1.f}}, 0, 0, 2},
        {{{'a', 1.f}, {'b', 0.f}}, -3, 0, 1},
        {{{'a', 1.f}, {'b', -1.f}}, 4, 0, 2},  // the sum is 0: no key can be placed
        {{{'a', 3.f}, {'b', -1.f}}, 4, 4, (1 + 6) + 1},  // S = 2: a gets ceil(3 / 2 x 4) places
        {{{'a', 0.f}, {'b', 0.f}}, 4, 0, 0},
        {{}, 5, 0, 0},
    };
    for (const Case& c : cases) {
        // Taken afresh per case, since the stream runs on from one case to the next.
        const auto before = Random::state();
        EXPECT_EQ(SpotifyRandom::ReturnRandomList(c.table, c.limit, 100.f).size(), c.size) << c.limit;
        EXPECT_EQ(Random::state(), After(before, c.draws)) << c.limit;
    }
    // Cluster 0: only the start is random, the places are evenly spaced, so keys alternate.
    const auto list = SpotifyRandom::ReturnRandomList(table, 6, 0.f);
    ASSERT_EQ(list.size(), 6u);
    // Equal weights give equal steps, so the two keys interleave. The random starts decide which
    // comes first, so the test checks the alternation and not the order.
    for (std::size_t i = 2; i < list.size(); ++i) EXPECT_EQ(list[i], list[i - 2]);
    EXPECT_NE(list[0], list[1]);
}

TEST_F(RandomChoiceTest, RouletteBoundaryGoesToTheEarlierEntryAndZeroWeightsNeverWin) {
    const std::vector<float> w = {1.f, 0.f, 1.f};
    auto id = [](float x) { return x; };
    struct Case {
        float r;
        int index;
    };
    // The total is 2: entry 0 holds 0 to 1 with the 1 included, entry 1 has no width, and entry 2
    // holds the rest up to 2. A value past the total, 2.5, falls back to index 0.
    for (const Case c : {Case{0.f, 0}, Case{0.5f, 0}, Case{1.f, 0}, Case{1.0001f, 2}, Case{2.f, 2}, Case{2.5f, 0}}) {
        EXPECT_EQ(MathUtils::RouletteIndex(w, id, c.r), c.index) << c.r;
    }
    EXPECT_EQ(MathUtils::RouletteIndex(std::vector<float>{0.f, 0.f}, id, 0.f), 0);
    // An empty list gives 0 as well, so a caller can't index with the result before checking that
    // there are entries.
    EXPECT_EQ(MathUtils::RouletteIndex(std::vector<float>{}, id, 0.f), 0);
    // Negative weights shrink the total but take no room.
    EXPECT_EQ(MathUtils::RouletteIndex(std::vector<float>{-1.f, 2.f}, id, 0.5f), 1);
}

TEST_F(RandomChoiceTest, RouletteMakesOneDrawOverTheWholeTotal) {
    const std::vector<float> w = {1.f, 0.f, 1.f};
    ScriptNextDraws({kUnitOne});  // draws the top of [0, 2]
    EXPECT_EQ(MathUtils::RandomIndexWeighted(w), 2);
    ScriptNextDraws({kUnitZero});
    EXPECT_EQ(MathUtils::RandomIndexWeighted(w), 0);
    // The weights double as the values returned. The total is 4, so the top draw lands in the last
    // entry, 1. The bottom draw passes over the weight of zero and gives 3.
    const std::vector<int> wi = {0, 3, 1};
    ScriptNextDraws({kUnitOne});
    EXPECT_EQ(MathUtils::RandomWeightedValue(std::span<const int>(wi)), 1);
    ScriptNextDraws({kUnitZero});
    EXPECT_EQ(MathUtils::RandomWeightedValue(std::span<const int>(wi)), 3);

    Random::InitState(3);
    const auto start = Random::state();
    MathUtils::RandomIndexWeighted(w);
    EXPECT_EQ(Random::state(), After(start, 1));
}

// Carries a fixed weight, so the roulette can be run over IWeightable objects held directly and
// through pointers.
struct Item : Tallowpine::Math::IWeightable {
    explicit Item(float w) : w_(w) {}
    float Weight() const override { return w_; }
    float w_;
};

TEST_F(RandomChoiceTest, RouletteOverItemsAndPairs) {
    const std::vector<Item> items = {Item(0.f), Item(2.f)};
    ScriptNextDraws({kUnitZero});
    EXPECT_EQ(MathUtils::RandomWeighted(items), 1);
    // In reverse order, because the index returned counts positions in the list passed in: the
    // item of weight 2 now wins as 0, and the weight of zero behind it doesn't win at the top of
    // the total.
    const std::vector<const Tallowpine::Math::IWeightable*> pointers = {&items[1], &items[0]};
    ScriptNextDraws({kUnitOne});
    EXPECT_EQ(MathUtils::RandomWeighted(pointers), 0);
    const std::vector<std::pair<std::string, float>> pairs = {{"x", 0.f}, {"y", 0.f}};
    EXPECT_EQ(MathUtils::RandomWeighted(pairs), "x");  // nothing matches: pair 0
    // The item-returning members need an entry 0 to fall back on.
    EXPECT_THROW(MathUtils::RandomWeightedValue(std::span<const float>()), std::out_of_range);
    EXPECT_THROW(MathUtils::RandomWeightedValue(std::span<const int>()), std::out_of_range);
    EXPECT_THROW(MathUtils::RandomWeightedRange(std::span<const WeightDistribution>()), std::out_of_range);
}

TEST_F(RandomChoiceTest, WeightedRangeLaysPositiveEntriesEndToEndThenDrawsInside) {
    // The weights 1, 0 and 2 are laid out as 0 to 1, nothing, and 1 to 3. A roll takes two draws,
    // the first to pick the entry and the second to pick a value between its ends.
    const std::vector<WeightDistribution> d = {{0.f, 1.f, 1.f}, {10.f, 11.f, 0.f}, {20.f, 21.f, 2.f}};
    ScriptNextDraws({kUnitOne, kUnitZero});  // r = 3 (the top), then the bottom of the range
    EXPECT_EQ(MathUtils::RandomWeightedRange(d), 20.f);
    ScriptNextDraws({kUnitZero, kUnitOne});
    EXPECT_EQ(MathUtils::RandomWeightedRange(d), 1.f);

    // Brackets and spaces round the numbers are ignored; the order is min, max, weight.
    const WeightDistribution parsed("(1; 5; 10)");
    EXPECT_EQ(parsed.Min(), 1.f);
    EXPECT_EQ(parsed.Max(), 5.f);
    EXPECT_EQ(parsed.Weight(), 10.f);
    // There are three parts, so it is accepted, and a part that can't be read counts as 0. Fewer
    // than three parts throw, as "1;2" does below.
    const WeightDistribution bad("x;2;");
    EXPECT_EQ(bad.Min(), 0.f);
    EXPECT_EQ(bad.Max(), 2.f);
    EXPECT_EQ(bad.Weight(), 0.f);
    EXPECT_THROW(WeightDistribution("1;2"), std::out_of_range);
}

TEST_F(RandomChoiceTest, ChanceRollsIncludeTheirEdges) {
    ScriptNextDraws({kUnitZero, kUnitOne});
    // A draw equal to the chance counts as a hit, so a draw of exactly 0 succeeds even at chance
    // 0; any higher draw fails there.
    EXPECT_TRUE(MathUtils::RandomBoolean(0.f));
    EXPECT_FALSE(MathUtils::RandomBoolean(0.f));
    ScriptNextDraws({kUnitOne, kUnitOne});
    EXPECT_TRUE(MathUtils::RandomBoolean(1.f));
    EXPECT_EQ(MathUtils::RandomSign(1.f), 1);
    ScriptNextDraws({kUnitOne});
    // The draw of 1 is above 0.5, which gives the negative sign.
    EXPECT_EQ(MathUtils::RandomSignFloat(0.5f), -1.f);
}

TEST_F(RandomChoiceTest, RandomStepReachesBothEndsOfItsMultiples) {
    // (0, 1, 0.3): k = 3, an integer draw in [0, 4).
    ScriptNextDraws({0u});
    EXPECT_FLOAT_EQ(MathUtils::RandomStep(0.f, 1.f, 0.3f), 0.f);
    ScriptNextDraws({3u});
    // The result is min plus a whole number of steps, 3 x 0.3. The max of 1 is no multiple of 0.3,
    // so 0.9 is the top.
    EXPECT_FLOAT_EQ(MathUtils::RandomStep(0.f, 1.f, 0.3f), 0.9f);
    ScriptNextDraws({4u});  // wraps: 4 is outside [0, 4)
    EXPECT_FLOAT_EQ(MathUtils::RandomStep(0.f, 1.f, 0.3f), 0.f);
    // A zero step: one draw, and min comes back.
    Random::InitState(8);
    const auto beforeZeroStep = Random::state();
    EXPECT_EQ(MathUtils::RandomStep(1.f, 2.f, 0.f), 1.f);
    EXPECT_EQ(Random::state(), After(beforeZeroStep, 1));
    Host::LogCapture log;
    const auto before = Random::state();
    // With min above max the call logs, returns min and makes no draw, so later rolls aren't
    // shifted.
    EXPECT_EQ(MathUtils::RandomStep(2.f, 1.f, 0.1f), 2.f);
    EXPECT_EQ(Random::state(), before);
    EXPECT_TRUE(log.Contains("Min cannot be greater than max"));
}

TEST_F(RandomChoiceTest, ChanceArraySlots) {
    // There are ten slots of 0.1, each holding the index it stands for: 0.25 takes three, 0.3
    // three, 0 none and 0.4 four.
    EXPECT_EQ(MathUtils::GetChanceArray(std::vector<float>{0.25f, 0.3f, 0.f, 0.4f}),
              (std::vector<int>{0, 0, 0, 1, 1, 1, 3, 3, 3, 3}));
    EXPECT_EQ(MathUtils::GetChanceArray(std::vector<float>{1.f}), std::vector<int>(10, 0));
    // Slots that no chance claims hold 0, the same as slots of index 0.
    EXPECT_EQ(MathUtils::GetChanceArray(std::vector<float>{0.f, 0.1f}), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Five and six slots make eleven, one more than there are.
    EXPECT_THROW(MathUtils::GetChanceArray(std::vector<float>{0.5f, 0.6f}), std::out_of_range);
}

TEST_F(RandomChoiceTest, DistinctDrawsArePartialShuffles) {
    // Pool (3, 4, 5): draw 2 takes 5 and swaps it to the end; draw 0 takes 3; the last draw has one choice.
    ScriptNextDraws({2u, 0u, 0u});
    EXPECT_EQ(MathUtils::RandomDistinctNumber(3, 5, 3), (std::vector<int>{5, 3, 4}));
    EXPECT_FALSE(MathUtils::RandomDistinctNumber(3, 5, 4).has_value());
    EXPECT_FALSE(MathUtils::RandomDistinctNumber(3, 5, 0).has_value());

    std::vector<int> pool = {7, 8, 9, 10};
    std::vector<int> result(2);
    // Draw 3 takes 10, which is already last. Draw 0 takes 7, which changes places with 9, the end
    // of the remaining three. The picks gather at the back, and the caller's pool is left
    // reordered with its values intact.
    ScriptNextDraws({3u, 0u});  // the top index of [0, 4), then index 0 of [0, 3)
    MathUtils::RandomDistinctNumberNonAlloc(pool, result);
    EXPECT_EQ(result, (std::vector<int>{10, 7}));
    EXPECT_EQ(pool, (std::vector<int>{9, 8, 7, 10}));

    const std::vector<std::string> names = {"a", "b", "c"};
    EXPECT_FALSE(MathUtils::RandomSubComponentArray(std::span<const std::string>(names), 4).has_value());
    ScriptNextDraws({1u, 1u});
    EXPECT_EQ(MathUtils::RandomSubComponentArray(std::span<const std::string>(names), 2),
              (std::vector<std::string>{"b", "c"}));  // (a, b, c) -> b, then (a, c) -> c
    // A result longer than the pool is refused before any draw, and the pool is left alone.
    std::vector<int> small = {1, 2};
    std::vector<int> tooLong(3);
    const auto beforeRefusal = Random::state();
    // The check comes before the loop, which is why neither the stream nor the pool has moved.
    EXPECT_THROW(MathUtils::RandomDistinctNumberNonAlloc(small, tooLong), std::out_of_range);
    EXPECT_EQ(Random::state(), beforeRefusal);
    EXPECT_EQ(small, (std::vector<int>{1, 2}));
    // An empty result is allowed here, while a count of 0 given to RandomDistinctNumber yields no
    // value.
    EXPECT_TRUE(MathUtils::RandomDistinctNumberNonAlloc(small, std::span<int>()).empty());

    const int one[] = {5};
    EXPECT_EQ(MathUtils::GetRandomArrayElement(std::span<const int>(one)), 5);
    EXPECT_THROW(MathUtils::GetRandomArrayElement(std::span<const int>()), std::out_of_range);
    ScriptNextDraws({1u});
    const int two[] = {5, 6};
    EXPECT_EQ(MathUtils::GetRandomArrayElement(std::span<const int>(two)), 6);
}

TEST_F(RandomChoiceTest, StateScopeRestoresOnEveryPathAndNests) {
    Random::InitState(99);
    const auto outer = Random::state();
    float seededFirst = 0.f;
    {
        RandomStateScope scope(5);
        seededFirst = Random::value();
        const auto midRoll = Random::state();
        {
            RandomStateScope inner(6);
            Random::value();
        }
        EXPECT_EQ(Random::state(), midRoll);  // the inner scope put back the outer roll's state
        // Seeding by hand gives the same first value as the scope did, so the scope seeds as
        // InitState does. It also disturbs the state inside the scope, which the restore below has
        // to cope with.
        Random::InitState(5);
        EXPECT_EQ(Random::value(), seededFirst);
    }
    EXPECT_EQ(Random::state(), outer);
    try {
        // The scope's destructor runs while the exception unwinds, so the outer state is back
        // before the handler is entered.
        RandomStateScope scope(5);
        Random::value();
        throw std::runtime_error("roll failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Random::state(), outer);
    // Same seed, same roll.
    std::vector<std::string> first, second;
    const std::vector<std::pair<std::string, float>> table = {{"Rare", 1.f}, {"Magic", 3.f}, {"Normal", 6.f}};
    {
        RandomStateScope scope(1234);
        first = SpotifyRandom::ReturnRandomList(table, 20, 100.f);
    }
    {
        RandomStateScope scope(1234);
        second = SpotifyRandom::ReturnRandomList(table, 20, 100.f);
    }
    // Each scope starts again from its own seed, so the first roll has no effect on the second.
    EXPECT_EQ(first, second);
    EXPECT_EQ(Random::state(), outer);
}

}  // namespace
