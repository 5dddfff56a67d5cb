#include "framework/tasks/TaskRunner.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/tasks/TaskRunnerManager.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::TaskManagement {

void TaskRunner::Awake() {
    std::vector<Task*> found;
    gameObject().GetComponentsInChildren(found, false);
    if (found.empty()) return;  // nothing to run: the runner never starts
    _tasks.assign(found.begin(), found.end());
    for (Task* step : found) {
        step->SetupTaskRelationship();
        step->StagehostAwake();
    }
    _startingTask = found.front();
}

void TaskRunner::OnEnable() {
    for (const Host::Handle<Task>& step : _tasks)
        if (Task* task = step.get()) task->StagehostEnable();
    if (_autoStart && _startingTask) RunTask();
}

void TaskRunner::Start() {
    for (const Host::Handle<Task>& step : _tasks)
        if (Task* task = step.get()) task->StagehostStart();
}

void TaskRunner::OnDisable() {
    if (_isRunning) StopTask();
    for (const Host::Handle<Task>& step : _tasks)
        if (Task* task = step.get()) task->StagehostDisable();
}

void TaskRunner::BeginMembers(Task& step, bool includeIgnored) {
    // By position: a step's Begin may change the set it belongs to.
    const std::vector<Host::Handle<Task>>& members = step.ParallelTasks();
    for (std::size_t i = 0; i < members.size(); ++i) {
        Task* member = members[i].get();
        if (member && (includeIgnored || !member->Ignore())) member->Begin();
    }
}

void TaskRunner::RunTask() {
    Task* first = _startingTask.get();
    if (_isRunning || !first) return;
    for (const Host::Handle<Task>& step : _tasks) {
        if (Task* task = step.get()) {
            task->SetIsCompleted(false);
            task->IsRunning = false;
            task->ForceInterruptTask = false;
        }
    }
    _currentTask = first;
    _isRunning = true;
    BeginMembers(*first, true);
    // Begin may have stopped the chain already (a step that deactivates the runner).
    if (_isRunning) TaskRunnerManager::Require(gameObject()).Subscribe(*this);
}

void TaskRunner::Notify() {
    if (!_isRunning) return;
    Task* current = _currentTask.get();
    if (!current) {
        StopTask();  // the current step died with its object
        return;
    }
    if (current->IsCompleted()) {
        const std::vector<Host::Handle<Task>>& members = current->ParallelTasks();
        for (std::size_t i = 0; i < members.size(); ++i) {
            Task* member = members[i].get();
            if (member && !member->Ignore()) member->End();
        }
        // Every ignored step in a row is passed over, so a chain never waits on one that is never begun.
        Task* next = current->NextTask();
        while (next && next->Ignore() && next->NextTask()) next = next->NextTask();
        if (!next || next->Ignore()) {
            StopTask();
            return;
        }
        _currentTask = next;
        BeginMembers(*next, false);
        return;
    }
    const std::vector<Host::Handle<Task>>& members = current->ParallelTasks();
    for (std::size_t i = 0; i < members.size(); ++i) {
        Task* member = members[i].get();
        if (!member) continue;
        if (!member->Ignore()) member->Run();
        if (member->ForceInterruptTask) {
            StopTask();
            // The chain is over: the members after this one are not run on a stopped chain.
            return;
        }
        if (!_isRunning) return;  // a member stopped it from outside the chain
    }
}

void TaskRunner::StopTask() {
    if (!_isRunning) return;
    // A stop caused by the object going inactive (the pool taking it back, its scene closing)
    // leaves the object where that put it.
    const bool wasActive = gameObject().activeInHierarchy();
    _currentTask.reset();
    _isRunning = false;
    for (const Host::Handle<Task>& step : _tasks) {
        Task* task = step.get();
        if (!task) continue;
        if (task->IsRunning) task->End();
        task->SetIsCompleted(false);
        task->IsRunning = false;
        task->ForceInterruptTask = false;
    }
    OnComplete.Invoke();
    // A handler that ran the chain again owns the runner now: it stays subscribed and active, or the
    // restarted chain would never advance.
    if (_isRunning) return;
    if (TaskRunnerManager* manager = TaskRunnerManager::DoesInstanceExist()) manager->Unsubscribe(*this);
    if (!wasActive || isMarkedForDestroy()) return;
    if (_deactiveAfterCompletion) gameObject().SetActive(false);
    if (_destroyAfterCompletion) Pooling::PoolFactory::Despawn(&gameObject());
}

void TaskRunner::DeclareFields(Host::TypeBuilder<TaskRunner>& builder) {
    builder.Field("_autoStart", &TaskRunner::_autoStart)
        .Field("_destroyAfterCompletion", &TaskRunner::_destroyAfterCompletion)
        .Field("_deactiveAfterCompletion", &TaskRunner::_deactiveAfterCompletion);
}

}  // namespace Tallowpine::TaskManagement

HOST_REGISTER_TYPE(Tallowpine::TaskManagement::TaskRunner, Host::Behaviour);
