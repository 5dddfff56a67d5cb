// The stable queue: lowest priority first, equal priorities in the order they came, whatever
// pushes and pops interleave.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/pathfinding/StablePriorityQueue.h"
#include "tests/host/AllocationCount.h"

namespace {

using Host::Pathfinding::StablePriorityQueue;

// Empties the caller's queue through its reference by popping until Empty(), so the result is the
// full pop order and a test must check Size() or Top() before calling it.
std::vector<int> Drain(StablePriorityQueue<int>& queue) {
    std::vector<int> out;
    while (!queue.Empty()) out.push_back(queue.Pop());
    return out;
}

TEST(StablePriorityQueueTest, LowestFirstAndEqualPrioritiesInArrivalOrder) {
    StablePriorityQueue<int> queue;
    // value = arrival number; priorities repeat so a heap has every chance to reorder ties
    const int priorities[] = {3, 1, 3, 2, 1, 3, 0, 2, 1, 3, 2, 0, 1, 1, 3, 2};
    for (int i = 0; i < 16; ++i) queue.Push(i, priorities[i]);
    EXPECT_EQ(queue.Size(), 16u);
    EXPECT_EQ(queue.Top(), 6);
    EXPECT_EQ(queue.TopPriority(), 0);
    // Within each priority the arrival numbers ascend: 6 and 11 have priority 0, then 1, 4, 8, 12
    // and 13 have priority 1, and so on up to priority 3.
    EXPECT_EQ(Drain(queue), (std::vector<int>{6, 11, 1, 4, 8, 12, 13, 3, 7, 10, 15, 0, 2, 5, 9, 14}));
}

TEST(StablePriorityQueueTest, TiesStayInOrderAcrossInterleavedPushAndPop) {
    StablePriorityQueue<int> queue;
    std::vector<int> popped;
    int next = 0;
    // 200 values of one priority, popped in bursts between pushes: any instability shows.
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 5; ++k) queue.Push(next++, 7);
        // Each round pushes five and pops three, so the backlog grows by two: after 40 rounds 120
        // values are out and 80 are left for Drain.
        for (int k = 0; k < 3; ++k) popped.push_back(queue.Pop());
    }
    for (int v : Drain(queue)) popped.push_back(v);
    ASSERT_EQ(popped.size(), 200u);
    // Values were pushed in counting order at one priority, so position i must hold i.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(popped[i], i);
}

TEST(StablePriorityQueueTest, RemoveIfKeepsTheOthersInOrder) {
    StablePriorityQueue<std::string> queue;
    queue.Push("a", 2);
    queue.Push("b", 1);
    queue.Push("c", 2);
    queue.Push("d", 1);
    queue.Push("e", 2);
    EXPECT_TRUE(queue.Contains([](const std::string& s) { return s == "c"; }));
    // Removing b and c from the middle leaves d at priority 1, then a and e at priority 2 in their
    // arrival order.
    EXPECT_EQ(queue.RemoveIf([](const std::string& s) { return s == "b" || s == "c"; }), 2u);
    EXPECT_FALSE(queue.Contains([](const std::string& s) { return s == "c"; }));
    // A predicate that matches nothing must report zero and leave the order checked below
    // untouched.
    EXPECT_EQ(queue.RemoveIf([](const std::string&) { return false; }), 0u);
    std::vector<std::string> out;
    while (!queue.Empty()) out.push_back(queue.Pop());
    EXPECT_EQ(out, (std::vector<std::string>{"d", "a", "e"}));
}

TEST(StablePriorityQueueTest, AWalkInOrderLeavesTheQueueAsItWasAndAllocatesNothingOnceWarmed) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    StablePriorityQueue<int> queue;
    queue.Reserve(16);
    const int priorities[] = {2, 0, 2, 1, 0, 2};
    for (int i = 0; i < 6; ++i) queue.Push(i, priorities[i]);
    std::vector<std::pair<int, int>> walked;
    // Room is reserved before the baseline count is read, so growth of this vector cannot be
    // mistaken for an allocation by the walk.
    walked.reserve(16);
    const long before = HostTest::AllocationCount();
    queue.ForEachInOrder([&](int value, int priority) { walked.emplace_back(value, priority); });
    // Compared before the expected vectors below are built, since those allocate too.
    EXPECT_EQ(HostTest::AllocationCount(), before);
    EXPECT_EQ(walked, (std::vector<std::pair<int, int>>{{1, 0}, {4, 0}, {3, 1}, {0, 2}, {2, 2}, {5, 2}}));
    EXPECT_EQ(queue.Size(), 6u);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 4, 3, 0, 2, 5}));
}

TEST(StablePriorityQueueTest, EmptyQueueRefusesTopAndPop) {
    StablePriorityQueue<int> queue;
    EXPECT_THROW(queue.Top(), std::logic_error);
    EXPECT_THROW(queue.Pop(), std::logic_error);
    queue.Push(1, 1);
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    // A queue emptied by Clear must throw just like one that was never filled.
    EXPECT_THROW(queue.Pop(), std::logic_error);
}

TEST(StablePriorityQueueTest, AWarmedQueueAllocatesNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    StablePriorityQueue<int> queue;
    queue.Reserve(64);
    const long before = HostTest::AllocationCount();
    for (int round = 0; round < 10; ++round) {
        // i * 7 % 5 cycles through 0, 2, 4, 1, 3, mixing priorities and ties while filling exactly
        // the 64 reserved places.
        for (int i = 0; i < 64; ++i) queue.Push(i, (i * 7) % 5);
        while (!queue.Empty()) queue.Pop();
        // Clear must keep the reserved storage, or the next round's pushes would allocate and
        // change the count.
        queue.Clear();
    }
    EXPECT_EQ(HostTest::AllocationCount(), before);
}

}  // namespace
