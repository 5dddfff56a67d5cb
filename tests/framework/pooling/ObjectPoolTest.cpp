/*
 * Uses a pool of plain ints to show the order in which slots are lent, how the pool grows and what
 * a wrong release does. The search for a free slot is circular and starts one past the last slot
 * handed out.
 */
#include "framework/pooling/ObjectPool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tallowpine::Pooling::ObjectPool;

// Items are their creation numbers, so an item tells which slot it came from.
struct Numbered {
    int next = 0;
    ObjectPool<int> Make(int size) {
        // The factory keeps a pointer to this object, so the counter must outlive the pool.
        return ObjectPool<int>([this] { return next++; }, size);
    }
};

TEST(ObjectPoolTest, FreshPoolHandsOutFromTheSlotAfterTheLastAndGrowsWhenAllAreOut) {
    Numbered numbers;
    auto pool = numbers.Make(5);
    std::vector<int> handed;
    for (int i = 0; i < 6; ++i) handed.push_back(pool.GetItem());
    // With the last index at 0 the search tries 1, 2, 3, 4 and wraps to 0; the sixth call finds no
    // free slot and adds item 5.
    EXPECT_EQ(handed, (std::vector<int>{1, 2, 3, 4, 0, 5}));
    EXPECT_EQ(pool.Count(), 6u);
    EXPECT_EQ(pool.CountUsedItems(), 6u);
    EXPECT_EQ(pool.LastIndex(), 0u);  // growing leaves the search position alone
}

TEST(ObjectPoolTest, ReleasedSlotIsFoundByTheCircularSearch) {
    Numbered numbers;
    auto pool = numbers.Make(3);
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.GetItem(), 2);
    pool.ReleaseItem(1);
    // Slot 1 is free, but the search goes on from slot 2 and reaches slot 0 first.
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_EQ(pool.Count(), 3u);
}

TEST(ObjectPoolTest, EmptyPoolMakesItsFirstSlotOnDemand) {
    Numbered numbers;
    auto pool = numbers.Make(0);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.GetItem(), 0);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.GetItem(), 1);
}

TEST(ObjectPoolTest, ReleasingAnItemNotLentOutWarnsAndChangesNothing) {
    Host::LogCapture log;
    Numbered numbers;
    auto pool = numbers.Make(2);
    pool.ReleaseItem(7);
    const int item = pool.GetItem();
    pool.ReleaseItem(item);
    pool.ReleaseItem(item);
    // Item 7 was never in the pool and item 1 had already gone back, so both give the same
    // warning.
    EXPECT_EQ(log.texts(Host::LogLevel::Warning),
              (std::vector<std::string>{"This object pool does not contain the item provided: 7",
                                        "This object pool does not contain the item provided: 1"}));
    EXPECT_EQ(pool.CountUsedItems(), 0u);
}

}  // namespace
