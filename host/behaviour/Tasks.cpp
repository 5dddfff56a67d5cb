/*
 * Implements the nodes that run other nodes. They tick children through Task::Execute, which
 * starts and ends them as needed, and combine the answers into their own. Nodes that need to
 * remember progress between ticks keep it in members that OnStart sets back, so a node entered
 * again begins afresh.
 */
#include "host/behaviour/Tasks.h"

namespace Host::BehaviourTrees {

// Passes the stop down the tree; Abort returns at once for a child that is not running.
void ParentTask::OnAbort(BehaviourTree& tree) {
    for (const auto& child : children)
        if (child) Task::Abort(*child, tree);
}

// ---- decorator ----

void Decorator::OnStart(BehaviourTree&) {
    childRan_ = false;
    lastChildStatus_ = TaskStatus::Inactive;
}

// Ticks the first child only while CanExecute allows it. If the guard closes on a running child,
// the child is stopped and counts as a success; if it closes after a finished run, that run's
// result is the answer; if the child has not run since the start, the answer is failure.
TaskStatus Decorator::OnUpdate(BehaviourTree& tree) {
    Task* child = children.empty() ? nullptr : children.front().get();
    if (!child) return TaskStatus::Failure;
    if (!CanExecute(tree)) {
        if (child->IsRunning()) {
            Task::Abort(*child, tree);
            return Decorate(TaskStatus::Success);
        }
        return childRan_ ? Decorate(lastChildStatus_) : TaskStatus::Failure;
    }
    const TaskStatus status = Task::Execute(*child, tree);
    if (status == TaskStatus::Running) return status;
    childRan_ = true;
    lastChildStatus_ = status;
    // Runs before the guard is asked again, so the guard can take this result into account.
    OnChildExecuted(tree, status);
    // Run again next tick while the guard still lets it.
    return CanExecute(tree) ? TaskStatus::Running : Decorate(status);
}

// ---- sequence and selectors ----

void Sequence::OnStart(BehaviourTree&) { current_ = 0; }

// A success moves on to the next child within the same tick. Running leaves current_ alone, so the
// next tick resumes at that child without repeating earlier ones. No children means success.
TaskStatus Sequence::OnUpdate(BehaviourTree& tree) {
    while (current_ < children.size()) {
        const TaskStatus status = Task::Execute(*children[current_], tree);
        if (status != TaskStatus::Success) return status;
        ++current_;
    }
    return TaskStatus::Success;
}

// Selectors walk children through order_, which is sized only here; without the load step it stays
// empty and the node fails.
void Selector::OnLoad(BehaviourTree&) {
    order_.resize(children.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
}

void Selector::OnStart(BehaviourTree&) { current_ = 0; }

TaskStatus Selector::OnUpdate(BehaviourTree& tree) {
    while (current_ < order_.size()) {
        const TaskStatus status = Task::Execute(*children[order_[current_]], tree);
        if (status != TaskStatus::Failure) return status;
        ++current_;
    }
    return TaskStatus::Failure;
}

void PrioritySelector::OnStart(BehaviourTree& tree) {
    Selector::OnStart(tree);
    // Insertion sort: stable (ties keep tree order) and allocation-free.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Sorts by highest priority first. Priorities 1, 3, 3 give the order 1, 2, 0: the strict
    // comparison keeps child 1 ahead of child 2. The order then holds until the next start.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        const std::size_t moving = order_[i];
        const float priority = children[moving]->Priority();
        std::size_t j = i;
        while (j > 0 && children[order_[j - 1]]->Priority() < priority) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = moving;
    }
}

// ---- parallel ----

void Parallel::OnLoad(BehaviourTree&) { statuses_.assign(children.size(), TaskStatus::Inactive); }

void Parallel::OnStart(BehaviourTree&) {
    for (auto& status : statuses_) status = TaskStatus::Inactive;
}

TaskStatus Parallel::OnUpdate(BehaviourTree& tree) {
    bool allDone = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A child that succeeded is not executed again, which would start it anew while the others
        // are still running.
        if (statuses_[i] == TaskStatus::Success) continue;
        statuses_[i] = Task::Execute(*children[i], tree);
        if (statuses_[i] == TaskStatus::Failure) {
            // One failure ends the whole node: children still running are stopped, and those later
            // in the list are not ticked in this pass.
            for (const auto& other : children) Task::Abort(*other, tree);
            return TaskStatus::Failure;
        }
        if (statuses_[i] == TaskStatus::Running) allDone = false;
    }
    return allDone ? TaskStatus::Success : TaskStatus::Running;
}

// ---- repeater and inverter ----

void Repeater::OnStart(BehaviourTree&) { done_ = 0; }

// Completes at most one run of the child per tick. With a count of 3, the first two finished runs
// answer Running and the third returns the child's own status. Failed runs count too unless
// endOnFailure is set, and a count of 0 still runs the child once.
TaskStatus Repeater::OnUpdate(BehaviourTree& tree) {
    if (children.empty()) return TaskStatus::Failure;
    const TaskStatus status = Task::Execute(*children.front(), tree);
    if (status == TaskStatus::Running) return status;
    if (status == TaskStatus::Failure && endOnFailure) return TaskStatus::Failure;
    ++done_;
    if (!repeatForever && done_ >= count) return status;
    return TaskStatus::Running;
}

// Swaps success and failure and passes Running through; having no child is a plain failure and is
// not inverted.
TaskStatus Inverter::OnUpdate(BehaviourTree& tree) {
    if (children.empty()) return TaskStatus::Failure;
    const TaskStatus status = Task::Execute(*children.front(), tree);
    if (status == TaskStatus::Success) return TaskStatus::Failure;
    if (status == TaskStatus::Failure) return TaskStatus::Success;
    return status;
}

}  // namespace Host::BehaviourTrees
