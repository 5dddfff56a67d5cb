#pragma once
// Background loads the entry of a scene waits for, besides its preloaded assets. A task that
// failed or was cancelled counts as finished: the scene goes on without what it would have made.

#include <utility>
#include <vector>

#include "host/deferred/Task.h"
#include "host/deferred/TaskLoop.h"

namespace Tallowpine::SceneManagement {

class AsyncTaskLoader {
public:
    // A task that has not started is started on the task loop now.
    void AddTask(Host::Task<void> task) {
        if (task.Valid() && task.Status() == Host::TaskStatus::Created) task = Host::TaskLoop::Run(std::move(task));
        Tasks.push_back(std::move(task));
    }
    void Clear() { Tasks.clear(); }
    bool IsDone() const {
        for (const auto& task : Tasks)
            if (task.Valid() && !task.IsDone()) return false;
        return true;
    }

    std::vector<Host::Task<void>> Tasks;
};

}  // namespace Tallowpine::SceneManagement
