#pragma once
// The node kinds of a behaviour tree: actions and conditionals (leaves), decorators (one guarded
// child), composites (sequence, selector, parallel, priority selector, repeater, inverter) and
// reference nodes, which the builder replaces by the external trees they name.
//
// Decorators: the may-run check is asked before the child starts and on every tick while it runs.
// A check that fails before the child ever ran reports failure without running it; one that fails
// while the child runs stops the child, which counts as a success (the guard ended it, not the
// child's own answer). A finished child runs again on the next tick while the check still holds;
// once it does not, the decorator reports the child's last answer through its status mapping.

#include <memory>
#include <vector>

#include "host/behaviour/BehaviourTree.h"

namespace Host::BehaviourTrees {

class Action : public Task {};
class Conditional : public Task {};

class ParentTask : public Task {
public:
    std::vector<std::shared_ptr<Task>> children;
    void OnAbort(BehaviourTree& tree) override;
};

class Decorator : public ParentTask {
public:
    virtual bool CanExecute(BehaviourTree& tree) { (void)tree; return true; }
    virtual void OnChildExecuted(BehaviourTree& tree, TaskStatus childStatus) { (void)tree; (void)childStatus; }
    // Applied to the child's answer only (never to a refused start).
    virtual TaskStatus Decorate(TaskStatus status) const { return status; }

    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    bool childRan_ = false;
    TaskStatus lastChildStatus_ = TaskStatus::Inactive;
};

// Children in order until one fails.
class Sequence : public ParentTask {
public:
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    std::size_t current_ = 0;
};

// Children in order until one succeeds.
class Selector : public ParentTask {
public:
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

protected:
    // The order children are tried in; the plain selector keeps tree order.
    std::vector<std::size_t> order_;
    std::size_t current_ = 0;
    void OnLoad(BehaviourTree& tree) override;
};

// A selector that orders its children at each start by priority, highest first, ties in tree order.
class PrioritySelector : public Selector {
public:
    void OnStart(BehaviourTree& tree) override;
};

// Every child each tick: fails as soon as one fails (stopping the others), succeeds when all have.
class Parallel : public ParentTask {
public:
    void OnLoad(BehaviourTree& tree) override;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    std::vector<TaskStatus> statuses_;
};

// Runs its child `count` times (or forever), one run per tick at most.
class Repeater : public ParentTask {
public:
    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;
    void OnStart(BehaviourTree& tree) override;
    TaskStatus OnUpdate(BehaviourTree& tree) override;

private:
    int done_ = 0;
};

// Success for failure and back; running passes.
class Inverter : public ParentTask {
public:
    TaskStatus OnUpdate(BehaviourTree& tree) override;
};

struct TreeAsset;

// Stands for other trees: the builder asks it, once per load, which trees go in its place.
class ReferenceTask : public Task {
public:
    virtual std::vector<std::shared_ptr<const TreeAsset>> GetExternalBehaviors(BehaviourTree& tree) = 0;
    // Spliced away before the first tick; a reference left in a tree does nothing.
    TaskStatus OnUpdate(BehaviourTree&) override { return TaskStatus::Failure; }
};

}  // namespace Host::BehaviourTrees
