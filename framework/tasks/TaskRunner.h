#pragma once
// Runs one task chain: the steps on its object and its active descendants, set up on the first
// activation. RunTask starts the chain at its first step; the scene's TaskRunnerManager then
// advances it once per frame until the last step completes, a step forces an interruption, the
// object is deactivated or someone calls StopTask. Every stop fires OnComplete.

#include <vector>

#include "framework/tasks/Task.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Tallowpine::TaskManagement {

class TaskRunner : public Host::Behaviour, public IObserver {
public:
    TaskRunner() = default;

    bool AutoStart() const { return _autoStart; }
    void SetAutoStart(bool autoStart) { _autoStart = autoStart; }
    bool DestroyAfterCompletion() const { return _destroyAfterCompletion; }
    void SetDestroyAfterCompletion(bool value) { _destroyAfterCompletion = value; }
    bool DeactiveAfterCompletion() const { return _deactiveAfterCompletion; }
    void SetDeactiveAfterCompletion(bool value) { _deactiveAfterCompletion = value; }

    Task* CurrentTask() const { return _currentTask.get(); }
    Task* StartingTask() const { return _startingTask.get(); }
    bool IsRunning() const { return _isRunning; }
    const std::vector<Host::Handle<Task>>& Tasks() const { return _tasks; }

    // Nothing when the chain already runs or there is no starting step.
    void RunTask();
    // Nothing when the chain does not run.
    void StopTask();
    // One frame of the chain; only the manager calls it.
    void Notify() override;

    // Each time the chain stops, completed or interrupted.
    Host::RuntimeOnly<Host::MulticastEvent<>> OnComplete;

    static void DeclareFields(Host::TypeBuilder<TaskRunner>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void BeginMembers(Task& step, bool includeIgnored);

    bool _autoStart = false;
    bool _destroyAfterCompletion = false;
    bool _deactiveAfterCompletion = false;
    Host::RuntimeOnly<Host::Handle<Task>> _startingTask;
    Host::RuntimeOnly<Host::Handle<Task>> _currentTask;
    Host::RuntimeOnly<bool> _isRunning;
    Host::RuntimeOnly<std::vector<Host::Handle<Task>>> _tasks;
};

}  // namespace Tallowpine::TaskManagement
