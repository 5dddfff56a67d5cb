#pragma once
// The scene-wide driver of every running task chain: once per frame it notifies its runners in
// subscription order. A runner subscribed during the pass is notified in that same pass; one that
// stops during the pass leaves the list at once, so the runner after it takes its place and waits
// for the next pass.

#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "host/core/Handle.h"

namespace Tallowpine::TaskManagement {

class TaskRunner;

class TaskRunnerManager : public Singletons::SingletonScenelet<TaskRunnerManager> {
public:
    TaskRunnerManager();
    TaskRunnerManager(const TaskRunnerManager& other);

    // The scene's manager, made on an object of its own in `near`'s scene when there is none, so
    // a chain started anywhere always advances.
    static TaskRunnerManager& Require(const Host::GameObject& near);

    // Double subscriptions and unknown runners are ignored.
    virtual void Subscribe(TaskRunner& observer);
    virtual void Unsubscribe(TaskRunner& observer);
    bool IsSubscribed(const TaskRunner& observer) const;
    std::size_t count() const { return _taskRunners.size(); }

    // One pass over the runners; Update runs it once per frame.
    void NotifyAll();

protected:
    void Update() override { NotifyAll(); }

private:
    // Searched, not indexed: a scene runs tens of chains, and a set's node per subscription
    // would allocate on every skill cast.
    std::vector<Host::Handle<TaskRunner>> _taskRunners;
};

}  // namespace Tallowpine::TaskManagement
