/*
 * Holds delayed calls in a single queue and runs them from Tick, which takes the frame's delta off
 * each waiting entry and then calls the ones that came due, in the order they were scheduled.
 */
#include "framework/pooling/PoolScheduler.h"

#include <utility>
#include <vector>

#include "framework/singletons/SingletonRegistries.h"

namespace Tallowpine::Pooling {

namespace {
struct Pending {
    double remaining;
    std::function<void()> call;
};
struct Queue {
    std::vector<Pending> pending;
    std::vector<Pending> added;  // scheduled during a tick: they start counting at the next one
    bool ticking = false;
};
Queue& queue() {
    static Queue q = [] {
        Singletons::SingletonRegistries::Register([] { PoolScheduler::KillAll(); });
        return Queue{};
    }();
    return q;
}
}  // namespace

void PoolScheduler::After(double seconds, std::function<void()> call) {
    Queue& q = queue();
    (q.ticking ? q.added : q.pending).push_back({seconds, std::move(call)});
}

void PoolScheduler::Tick(double deltaTime) {
    Queue& q = queue();
    q.ticking = true;
    std::vector<std::function<void()>> due;
    for (auto it = q.pending.begin(); it != q.pending.end();) {
        it->remaining -= deltaTime;
        // The tolerance absorbs rounding: 1.0 less ten ticks of 0.1 leaves about 1.4e-16, which
        // would otherwise cost an eleventh tick.
        if (it->remaining <= 1e-9) {
            due.push_back(std::move(it->call));
            it = q.pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run only after the walk, since a call may reach KillAll, which clears the vector being
    // walked.
    for (auto& call : due) call();
    q.ticking = false;
    for (auto& entry : q.added) q.pending.push_back(std::move(entry));
    q.added.clear();
}

void PoolScheduler::KillAll() {
    Queue& q = queue();
    q.pending.clear();
    q.added.clear();
}

std::size_t PoolScheduler::Pending() { return queue().pending.size() + queue().added.size(); }

}  // namespace Tallowpine::Pooling
