#include "framework/tasks/TaskRunnerManager.h"

#include <algorithm>

#include "framework/tasks/TaskRunner.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::TaskManagement {

TaskRunnerManager::TaskRunnerManager() { _taskRunners.reserve(30); }

// A copy drives its own runners, never the original's.
TaskRunnerManager::TaskRunnerManager(const TaskRunnerManager& other)
    : Singletons::SingletonScenelet<TaskRunnerManager>(other) {
    _taskRunners.reserve(30);
}

TaskRunnerManager& TaskRunnerManager::Require(const Host::GameObject& near) {
    if (TaskRunnerManager* manager = Instance()) return *manager;
    Host::GameObject& holder = Host::GameObject::Create("TaskRunnerManager", near.scene());
    return holder.AddComponent<TaskRunnerManager>();
}

namespace {
template <class Runners>
auto FindRunner(Runners& runners, const TaskRunner& observer) {
    return std::find_if(runners.begin(), runners.end(), [id = observer.objectId()](const auto& h) { return h.id() == id; });
}
}  // namespace

void TaskRunnerManager::Subscribe(TaskRunner& observer) {
    if (FindRunner(_taskRunners, observer) == _taskRunners.end()) _taskRunners.emplace_back(observer);
}

void TaskRunnerManager::Unsubscribe(TaskRunner& observer) {
    if (const auto it = FindRunner(_taskRunners, observer); it != _taskRunners.end()) _taskRunners.erase(it);
}

bool TaskRunnerManager::IsSubscribed(const TaskRunner& observer) const {
    return FindRunner(_taskRunners, observer) != _taskRunners.end();
}

void TaskRunnerManager::NotifyAll() {
    // By position, re-reading the length: joiners are reached in this pass, leavers shift the rest.
    for (std::size_t i = 0; i < _taskRunners.size(); ++i) {
        TaskRunner* runner = _taskRunners[i].get();
        if (!runner) {
            // Died without stopping (its scene went at once): drop it and look at this place again.
            _taskRunners.erase(_taskRunners.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            continue;
        }
        runner->Notify();
    }
}

}  // namespace Tallowpine::TaskManagement

HOST_REGISTER_TYPE(Tallowpine::TaskManagement::TaskRunnerManager, Host::Behaviour);
