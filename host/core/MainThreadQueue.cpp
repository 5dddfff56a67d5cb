/*
 * Collects work under a mutex and runs it from a frame-start hook. Post appends to one vector;
 * Drain swaps that vector with an empty one under the lock and runs the batch after releasing it.
 */
#include "host/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

#include "host/core/Service.h"
#include "host/core/detail/World.h"

namespace Host {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;  // swapped with `posted` so neither reallocates
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.posted.push_back(std::move(work));
}

std::size_t MainThreadQueue::Pending() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.posted.size();
}

void MainThreadQueue::Drain() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        q.running.swap(q.posted);
    }
    // With the lock released, work may call Post without deadlock; what it posts lands in `posted`
    // and waits for the next Drain.
    for (auto& work : q.running) detail::World::Guard(work);
    // The next swap hands this vector to Post, so finished work left in it would run again.
    q.running.clear();
}

void MainThreadQueue::Reset() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.posted.clear();
    q.running.clear();
}

namespace {
ServiceSpec QueueService() {
    return {.name = "main-thread-queue",
            .order = ServiceOrder::Basics + 5,
            .reset = [] { MainThreadQueue::Reset(); },
            .hooks = {{FramePhase::FrameStart, [](const FrameTime&) { MainThreadQueue::Drain(); }}}};
}
HOST_INSTALL_SERVICE(QueueService);
}  // namespace

}  // namespace Host
