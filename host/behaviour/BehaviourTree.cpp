/*
 * Drives a tree through its life: building from an asset is put off to the next Tick, which then
 * runs the root through Task::Execute. Execute and Abort share the running_ flag, so that a
 * started node is ended once whichever of them ends it. Replacing the root or disabling the tree
 * ends a running root through Abort.
 */
#include "host/behaviour/BehaviourTree.h"

#include <exception>

#include "host/behaviour/TreeAsset.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Host::BehaviourTrees {

TaskStatus Task::Execute(Task& task, BehaviourTree& tree) {
    if (!task.running_) {
        task.running_ = true;
        task.OnStart(tree);
    }
    const TaskStatus status = task.OnUpdate(tree);
    // OnUpdate may have led to an Abort of this very task, for instance by replacing the root;
    // running_ is then already false and OnEnd must not run a second time.
    if (status != TaskStatus::Running && task.running_) {
        task.running_ = false;
        task.OnEnd(tree);
    }
    return status;
}

void Task::Abort(Task& task, BehaviourTree& tree) {
    if (!task.running_) return;
    // Comes before OnEnd so that running children end before their parent does.
    task.OnAbort(tree);
    task.running_ = false;
    task.OnEnd(tree);
}

double GameClock() { return Time::time(); }

void BehaviourTree::SetVariable(std::string_view name, std::any value) {
    const auto it = variables_.find(name);
    if (it != variables_.end()) {
        it->second = std::move(value);
    } else {
        variables_.emplace(std::string(name), std::move(value));
    }
}

bool BehaviourTree::HasVariable(std::string_view name) const { return variables_.find(name) != variables_.end(); }

const std::any* BehaviourTree::GetVariable(std::string_view name) const {
    const auto it = variables_.find(name);
    return it == variables_.end() ? nullptr : &it->second;
}

void BehaviourTree::RemoveVariable(std::string_view name) {
    const auto it = variables_.find(name);
    if (it != variables_.end()) variables_.erase(it);
}

namespace {
void LoadTaskAndChildren(Task& task, BehaviourTree& tree) {
    task.OnReset(tree);
    task.OnLoad(tree);
    if (auto* parent = dynamic_cast<ParentTask*>(&task))
        for (const auto& child : parent->children)
            if (child) LoadTaskAndChildren(*child, tree);
}
}  // namespace

void BehaviourTree::SetRoot(std::shared_ptr<Task> root) {
    // The old root gets its OnEnd while it is still in place, before the pointer is replaced.
    if (root_ && root_->IsRunning()) Task::Abort(*root_, *this);
    root_ = std::move(root);
    status_ = TaskStatus::Inactive;
    if (root_) LoadTaskAndChildren(*root_, *this);
}

void BehaviourTree::SetExternalBehavior(std::shared_ptr<const TreeAsset> asset) {
    asset_ = std::move(asset);
    // A disabled tree needs no flag here, as OnEnable raises it. A null asset cancels a waiting
    // build.
    pendingLoad_ = asset_ != nullptr && enabled();
}

bool BehaviourTree::Load() {
    // Cleared before building, so a broken asset is logged once and not on every tick.
    pendingLoad_ = false;
    SetRoot(nullptr);
    if (!asset_) return false;
    try {
        SetRoot(BuildTree(*asset_, *this));
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

void BehaviourTree::Tick() {
    if (pendingLoad_) Load();
    if (!root_) return;
    const std::shared_ptr<Task> root = root_;  // a task may replace the root under us
    status_ = Task::Execute(*root, *this);
}

void BehaviourTree::OnEnable() {
    if (asset_) pendingLoad_ = true;
}

void BehaviourTree::OnDisable() {
    if (root_ && root_->IsRunning()) Task::Abort(*root_, *this);
    status_ = TaskStatus::Inactive;
}

}  // namespace Host::BehaviourTrees

HOST_REGISTER_TYPE(Host::BehaviourTrees::BehaviourTree, Host::Behaviour);
