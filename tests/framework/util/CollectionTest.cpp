/*
 * Tests the list, grid, bounds and number helpers, mostly with small inputs whose results can be
 * worked out by hand. Random helpers are made predictable by scripting the next raw draws, and
 * comparing the generator state before and after a call shows whether it drew at all. The
 * generator is shared, so the fixture resets it after each test. Many cases sit on a limit, such
 * as empty lists, grid borders, inclusive edges and negative numbers, because the helpers differ
 * in whether they return a default, clamp or throw there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/util/Array2D.h"
#include "framework/util/Bound2D.h"
#include "framework/util/CastedList.h"
#include "framework/util/IListExtension.h"
#include "framework/util/MathUtils.h"
#include "host/random/Random.h"
#include "tests/framework/util/RandomScript.h"

namespace {

using Host::Random;
using Tallowpine::Math::Bound2D;
using Tallowpine::Math::MathUtils;
using Tallowpine::Util::Array2D;
using Tallowpine::Util::Array2DExtension;
using Tallowpine::Util::Direction2D;
using Tallowpine::Util::IListExtension;
using TestSupport::kUnitOne;
using TestSupport::kUnitZero;
using TestSupport::ScriptNextDraws;

class CollectionTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

TEST_F(CollectionTest, ShuffleDrawsFromTheFrontAndSmallListsMakeNoDraw) {
    std::vector<int> v = {1, 2, 3};
    // Three elements need just two draws, since the last one has nothing left to swap with. The
    // first swap turns 1, 2, 3 into 3, 2, 1.
    ScriptNextDraws({2u, 0u});  // i = 0 swaps with 2 (top of [0, 3)), i = 1 stays
    IListExtension::Shuffle(v);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    const auto before = Random::state();
    std::vector<int> one = {9};
    IListExtension::Shuffle(one);
    std::vector<int> none;
    IListExtension::Shuffle(none);
    EXPECT_EQ(Random::state(), before);

    std::vector<int> r = {0, 1, 2, 3, 4};
    ScriptNextDraws({1u, 0u});  // i = 1: [1, 4) -> 2, a swap; i = 2: [2, 4) -> 2, no swap
    // Both ends are inclusive: positions 1 to 3 take part, while 0 and 4 stay put.
    IListExtension::ShuffleRange(r, 1, 3);
    EXPECT_EQ(r, (std::vector<int>{0, 2, 1, 3, 4}));
    const auto still = Random::state();
    IListExtension::ShuffleRange(r, 2, 2);
    EXPECT_EQ(Random::state(), still);
    // The last valid index is 4, so an end of 5 is rejected, as is a start beyond the end.
    EXPECT_THROW(IListExtension::ShuffleRange(r, 1, 5), std::invalid_argument);
    EXPECT_THROW(IListExtension::ShuffleRange(r, 3, 2), std::invalid_argument);
}

TEST_F(CollectionTest, ListHelpers) {
    std::vector<int> v = {1, 2, 3};
    EXPECT_EQ(IListExtension::Pop(v), 3);
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
    std::vector<int> empty;
    // Pop and RandomElement return a default value for an empty list, while Last throws.
    EXPECT_EQ(IListExtension::Pop(empty), 0);
    const auto before = Random::state();
    EXPECT_EQ(IListExtension::RandomElement(empty), 0);
    EXPECT_EQ(Random::state(), before);  // no draw for an empty list
    EXPECT_EQ(IListExtension::RandomElementOf(empty), 0);
    EXPECT_NE(Random::state(), before);  // the sequence form draws anyway
    // Index 3 is one past the end of three items and wraps round to the first, 4.
    EXPECT_EQ(IListExtension::NextItemClosedLoop(std::vector<int>{4, 5, 6}, 3), 4);
    // Only membership counts, not how often a value occurs: the doubled 1 still fits into a list
    // with a single 1.
    EXPECT_TRUE(IListExtension::IsSubsetOf(std::vector<int>{1, 1, 2}, std::vector<int>{2, 1}));
    EXPECT_FALSE(IListExtension::IsSubsetOf(std::vector<int>{1, 4}, std::vector<int>{1, 2, 3}));
    EXPECT_EQ(IListExtension::Find(std::vector<int>{1, 4, 6}, [](int x) { return x > 3; }), 4);
    EXPECT_EQ(IListExtension::Last(std::vector<int>{1, 4, 6}), 6);
    EXPECT_THROW(IListExtension::Last(empty), std::out_of_range);
    std::vector<std::string> s = {"a", "b"};
    // Elements are set to their default value, but the list keeps its length.
    IListExtension::CleanUp(s);
    EXPECT_EQ(s, (std::vector<std::string>{"", ""}));
}

TEST_F(CollectionTest, RandomElementsSortByDrawnKeysStably) {
    // Keys: 5 -> index 0, 0 -> 1, 5 -> 2 (a tie keeps list order). Raw draws map to -99999 + raw.
    ScriptNextDraws({99999u + 5u, 99999u, 99999u + 5u});
    // Sorted by key, the order is b (0), a (5), c (5), and the first two are taken. Asking for
    // more than the list holds gives the whole list.
    EXPECT_EQ(IListExtension::GetRandomElements(std::vector<char>{'a', 'b', 'c'}, 2), (std::vector<char>{'b', 'a'}));
    EXPECT_EQ(IListExtension::GetRandomElements(std::vector<char>{'a'}, 5).size(), 1u);
}

TEST_F(CollectionTest, GridNavigation) {
    // Each value spells out its place as row * 10 + column, so 21 is row 2, column 1.
    Array2D<int> g(3, 5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) g(r, c) = r * 10 + c;
    // Rows are laid out one after another: 2 * 5 + 3 = 13.
    EXPECT_EQ(Array2DExtension::ConvertTo1DIndex(g, 2, 3), 13);
    EXPECT_EQ(Array2DExtension::ManhattanDistance(g, 0, 0, 2, 3), 5);
    // FORWARD raises the row, so from row 2 there is no neighbour. The Bound form then returns the
    // cell itself, the WithoutBound form a default 0.
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionBound(g, Direction2D::FORWARD, 2, 1), 21);  // top row: itself
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionWithoutBound(g, Direction2D::FORWARD, 2, 1), 0);
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionBound(g, Direction2D::FORWARD, 0, 1), 11);
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionBound(g, Direction2D::LEFT, 1, 0), 10);
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionWithoutBound(g, Direction2D::RIGHT, 1, 3), 14);
    // 7 is no valid direction here and gives the default value, not the cell's 11.
    EXPECT_EQ(Array2DExtension::GetValueAtDirectionBound(g, static_cast<Direction2D>(7), 1, 1), 0);

    Array2D<int> small(2, 2, 7);
    // The 2 x 2 block lands on rows 1 to 2 and columns 3 to 4. (2, 4) is its last cell, and (0, 4)
    // just above it must stay unchanged.
    Array2DExtension::CopyData(g, small, 1, 3);
    EXPECT_EQ(g(2, 4), 7);
    EXPECT_EQ(g(0, 4), 4);
    // Starting at row 2, the block would need row 3, which a grid of three rows does not have.
    EXPECT_THROW(Array2DExtension::CopyData(g, small, 2, 0), std::out_of_range);
    try {
        // Without an offset the sizes must match exactly, and 3 x 5 against 2 x 2 does not.
        Array2DExtension::CopyData(g, small);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Two arrays have to be same size");
    }
}

// The virtual destructor makes the type polymorphic, which a checked downcast needs.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

TEST_F(CollectionTest, CastedListIsAViewThatCastsBothWays) {
    std::vector<std::shared_ptr<Base>> base = {std::make_shared<Derived>(), nullptr};
    // The view refers to base and copies nothing, so Add shows up in base, and base must outlive
    // the view.
    auto view = Tallowpine::Util::CastList<Derived>(base);
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_NE(view[0], nullptr);
    // A null entry comes through as null and does not count as a failed cast.
    EXPECT_EQ(view[1], nullptr);
    auto added = std::make_shared<Derived>();
    view.Add(added);
    EXPECT_EQ(base.size(), 3u);
    EXPECT_EQ(view.IndexOf(added), 2);
    int seen = 0;
    for (const auto& item : view) seen += item ? 1 : 0;
    EXPECT_EQ(seen, 2);
    // The foreign type enters through base without complaint; the cast is checked only when the
    // view reads index 3.
    base.push_back(std::make_shared<Other>());
    EXPECT_THROW(view[3], std::bad_cast);
}

TEST_F(CollectionTest, BoundContainsAndClamps) {
    const Bound2D b(0.f, 10.f, -2.f, 2.f);
    // All four corners count as inside, so the edges are inclusive. The last point shows that z is
    // ignored.
    for (const auto p : {Host::Vector3(0, -2), Host::Vector3(10, 2), Host::Vector3(0, 2), Host::Vector3(10, -2),
                         Host::Vector3(5, 0, 99)}) {
        EXPECT_TRUE(b.Contains(p));
    }
    EXPECT_FALSE(b.Contains({10.001f, 0}));
    // Comparisons with NaN are false, so such a point must come out as not contained.
    EXPECT_FALSE(b.Contains({std::nanf(""), 0}));
    EXPECT_TRUE(Bound2D(1, 1, 1, 1).Contains({1, 1}));
    EXPECT_FALSE(Bound2D(1, 1, 1, 1).Contains({1, 1.0001f}));
    EXPECT_EQ(b.Width(), 10.f);
    EXPECT_EQ(b.Height(), 4.f);
    EXPECT_EQ(b.Center(), Host::Vector2(5.f, 0.f));
    EXPECT_EQ(Bound2D::zero(), Bound2D());

    EXPECT_EQ(MathUtils::ClampToBound2D({-5, 5, 3}, b), Host::Vector3(0, 2, 3));
    // The four extra numbers are added to min x, max x, min y and max y. Here x is held to [-1,
    // 11], so -5 becomes -1, and z passes through.
    EXPECT_EQ(MathUtils::ClampToBound2D({-5, 5, 3}, b, -1, 1, 0, 0), Host::Vector3(-1, 2, 3));
    EXPECT_EQ(MathUtils::ClampToBound2D({20, -5, 0}, b, -1, 1, 0, 0), Host::Vector3(11, -2, 0));
    EXPECT_EQ(MathUtils::ClampToBound2D({3, 1, 0}, b), Host::Vector3(3, 1, 0));
    // A room narrower than its margins: below the lower edge gives the lower edge, else the upper.
    const Bound2D narrow(0.f, 2.f, 0.f, 0.f);
    // The margins turn [0, 2] into a lower edge of 1.5 and an upper edge of 0.5. The lower edge is
    // tested first: 1 is below 1.5 and gives 1.5, while 1.5 is not and falls to 0.5.
    for (const auto& [x, want] : {std::pair{-1.f, 1.5f}, std::pair{1.f, 1.5f}, std::pair{1.5f, 0.5f}, std::pair{5.f, 0.5f}}) {
        EXPECT_EQ(MathUtils::ClampToBound2D({x, 0, 0}, narrow, 1.5f, -1.5f, 0, 0).x, want) << x;
    }
}

TEST_F(CollectionTest, RandomPointsStayInsideAndDrawXFirst) {
    const Bound2D b(-3.f, 4.f, 1.f, 2.f);
    // The first draw sets x to its minimum, -3, and the second sets y to its maximum, 2. Swapped
    // draws would give (4, 1).
    ScriptNextDraws({kUnitZero, kUnitOne});
    EXPECT_EQ(MathUtils::RandomPointInBound2D(b), Host::Vector3(-3.f, 2.f, 0.f));
    ScriptNextDraws({kUnitOne, kUnitZero});
    EXPECT_EQ(MathUtils::RandomPointInBound2D(b, -1, 1, 0, 0), Host::Vector3(5.f, 1.f, 0.f));
    // A fixed seed makes the 4000 samples below the same on each run.
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(b.Contains(MathUtils::RandomPointInBound2D(b)));
    for (int i = 0; i < 2000; ++i) {
        const auto p = MathUtils::RandomInsideCircle({1, 1}, 2.f);
        const float d = Host::Vector2::Distance(p, {1, 1});
        // Points also keep about 0.01 away from the centre; both limits leave a little room for
        // rounding.
        ASSERT_GE(d, 0.0099f);
        ASSERT_LE(d, 2.0001f);
    }
}

TEST_F(CollectionTest, GeometryAndNumbers) {
    // Four points lie 90 degrees apart, starting at +x and turning towards +y. The centre's z is
    // copied as it is.
    const auto ring = MathUtils::GetPositionsInCircle({0, 0, 5}, 1.f, 4);
    const Host::Vector3 want[] = {{1, 0, 5}, {0, 1, 5}, {-1, 0, 5}, {0, -1, 5}};
    ASSERT_EQ(ring.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ring[i].x, want[i].x, 1e-5f);
        EXPECT_NEAR(ring[i].y, want[i].y, 1e-5f);
        EXPECT_EQ(ring[i].z, 5.f);
    }
    EXPECT_TRUE(MathUtils::GetPositionsInCircle({}, 1.f, 0).empty());
    const auto turned = MathUtils::AddNoiseDirectionVector({1, 0, 0}, {0, 0, 1}, 90.f);
    EXPECT_NEAR(turned.x, 0.f, 1e-6f);
    EXPECT_NEAR(turned.y, 1.f, 1e-6f);

    // Zero passes together with -5 in the general test, counts as positive in the second and not
    // as negative in the third.
    EXPECT_TRUE(MathUtils::IsSameSign(0, -5));
    EXPECT_TRUE(MathUtils::IsSameSignPositive(0, 0));
    EXPECT_FALSE(MathUtils::IsSameSignNegative(0, -1));
    EXPECT_EQ(MathUtils::ToRomanNumber(1994), "MCMXCIV");
    // There is no numeral above M, so 4000 just repeats it. Zero and negative numbers give an
    // empty string.
    EXPECT_EQ(MathUtils::ToRomanNumber(4000), "MMMM");
    EXPECT_EQ(MathUtils::ToRomanNumber(0), "");
    EXPECT_EQ(MathUtils::ToRomanNumber(-3), "");
    EXPECT_EQ(MathUtils::GCD(12, 18), 6);
    EXPECT_EQ(MathUtils::GreatestCommonDivisor(7, 0), 7);
    // In C++ a remainder takes the sign of the dividend, so the result can be negative and depends
    // on the order and signs of the arguments.
    EXPECT_EQ(MathUtils::GCD(-12, 18), 6);
    EXPECT_EQ(MathUtils::GCD(12, -18), -6);
    // The second argument counts the digits to clear: 1234.5 / 100 = 12.345 goes up to 13, giving
    // 1300. Up means towards positive infinity, so -12.345 becomes -12 and the result is -1200.
    EXPECT_EQ(MathUtils::RoundUp(1234.5f, 2), 1300);
    EXPECT_EQ(MathUtils::RoundUp(1234.5f, 0), 1235);
    EXPECT_EQ(MathUtils::RoundUp(-1234.5f, 2), -1200);
    EXPECT_EQ(MathUtils::RoundUp(1e12f, 0), std::numeric_limits<int>::max());  // saturates
    EXPECT_EQ(MathUtils::GetNumberOfDigits(999.f), 3);
    // 1000 is the first number with four digits, right next to 999 with three.
    EXPECT_EQ(MathUtils::GetNumberOfDigits(1000.f), 4);
    EXPECT_EQ(MathUtils::GetNumberOfDigits(-0.5f), 0);
}

}  // namespace
