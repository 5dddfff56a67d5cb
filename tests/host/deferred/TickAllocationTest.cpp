// Per-frame paths must not allocate: counts operator new while only waiting work is ticked.
// Sanitizer builds bring their own operator new, so the check runs in the plain builds.

#include "DeferredFixture.h"

#include <gtest/gtest.h>

#include "tests/host/AllocationCount.h"

#if defined(__SANITIZE_ADDRESS__)
#define DEFERRED_COUNT_ALLOCATIONS 0
#else
#define DEFERRED_COUNT_ALLOCATIONS 1
#endif

namespace {

using namespace Host;
using TickAllocationTest = DeferredTesting::DeferredTest;

#if DEFERRED_COUNT_ALLOCATIONS

Task<int> Inner(int* counter) {
    for (;;) {
        ++*counter;
        co_await Delay(0.05);
    }
}

Task<void> Outer(int* counter) { co_await Inner(counter); }

Task<void> Frames(int* counter) {
    for (;;) {
        ++*counter;
        co_await NextFrame();
    }
}

TEST_F(TickAllocationTest, TickingWaitingWorkAllocatesNothing) {
    int counter = 0;
    bool flag = false;
    RoutineSet owner;
    auto plain = TaskLoop::Run(Outer(&counter));
    auto awaiting = TaskLoop::Run([&plain]() -> Task<void> { co_await plain; });
    Scheduler::RunRoutine(Frames(&counter));
    Scheduler::RunRoutine([&flag]() -> Task<void> { co_await WaitUntil([&flag] { return flag; }); });
    owner.Start(Frames(&counter));
    owner.Start([]() -> Task<void> { co_await DelayUnscaled(1000.0); });
    Step();

    const long before = HostTest::AllocationCount();
    Step(1.f / 60.f, 200);
    EXPECT_EQ(HostTest::AllocationCount() - before, 0);
    EXPECT_GT(counter, 400);
}

#else

TEST_F(TickAllocationTest, TickingWaitingWorkAllocatesNothing) { GTEST_SKIP() << "operator new is the sanitizer's here"; }

#endif

}  // namespace
