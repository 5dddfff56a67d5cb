/*
 * Posts work from a second thread and checks that it waits in the queue until the next engine
 * step, then runs in posting order on the thread that steps the engine.
 */
#include "host/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "tests/host/core/HostTestSupport.h"

namespace {

using namespace Host;

class MainThreadQueueTest : public HostTest::HostFixture {};

TEST_F(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsInTheNextStepOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            MainThreadQueue::Post([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
        }
    });
    // Joining first makes the pending count final. The two vectors need no lock, as they are
    // filled only during the step.
    worker.join();
    EXPECT_EQ(MainThreadQueue::Pending(), 3u);
    EXPECT_TRUE(order.empty());  // only the frame loop drains

    Engine::Step(kFrame);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : ranOn) EXPECT_EQ(id, mainThread);
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
}

}  // namespace
