#pragma once
// Runs a task nobody waits for; its failure is logged and goes no further.

#include <utility>

#include "host/deferred/Task.h"

namespace Tallowpine::SceneManagement {

class AsyncUtilities {
public:
    static void FireAndForget(Host::Task<void> task) {
        if (task.Valid()) std::move(task).Forget();
    }
};

}  // namespace Tallowpine::SceneManagement
