#pragma once
// One step of a task chain. A chain is laid out as scene objects under a TaskRunner: the order of
// the child objects is the order of the steps, and the steps on a step's own descendants run in
// parallel with it. Steps of skills, effects and attack patterns derive from Task; each override
// calls the base operation first.

#include <vector>

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::TaskManagement {

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void Notify() = 0;
};

class Task : public Host::Behaviour {
public:
    bool Ignore() const { return _ignore; }
    void SetIgnore(bool ignore) { _ignore = ignore; }
    bool IsStandalone() const { return _standalone; }
    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool completed) { _isCompleted = completed; }
    bool CompleteWhenAllChildrenStop() const { return _completeWhenAllChildrenStop; }
    void SetCompleteWhenAllChildrenStop(bool value) { _completeWhenAllChildrenStop = value; }
    bool ManuallySetUpRelation() const { return _manuallySetUpRelation; }
    void SetManuallySetUpRelation(bool value) { _manuallySetUpRelation = value; }

    Task* NextTask() const { return _nextTask.get(); }
    void SetNextTask(Task* next) { _nextTask = next; }
    // The step itself first, then the steps on its active descendants; handles of steps that died
    // read as absent and are passed over.
    const std::vector<Host::Handle<Task>>& ParallelTasks() const { return _parallelTasks; }
    void SetParallelTasks(std::vector<Host::Handle<Task>> tasks) { _parallelTasks = std::move(tasks); }

    bool IsRunning = false;          // begun and not yet ended
    bool ForceInterruptTask = false;  // set during Run() to stop the whole chain

    // The runner forwards its own life cycle through these: a step has none of its own.
    virtual void StagehostEnable() {}
    virtual void StagehostDisable() {}
    virtual void StagehostAwake() {}
    virtual void StagehostStart() {}

    // An ignored step counts as completed at once and does not run.
    virtual void Begin();
    virtual void End();
    // Once per frame while the step belongs to the current chain step.
    virtual void Run();
    virtual void SetupTaskRelationship();

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<Task>& builder);

private:
    bool _manuallySetUpRelation = false;
    bool _ignore = false;
    bool _standalone = false;
    bool _isCompleted = false;
    bool _completeWhenAllChildrenStop = false;
    Host::Handle<Task> _nextTask;
    std::vector<Host::Handle<Task>> _parallelTasks;
};

}  // namespace Tallowpine::TaskManagement
