#include "host/behaviour/BehaviourTree.h"

#include "host/core/TypeRegistry.h"

namespace Host::BehaviourTrees {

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

void BehaviourTree::SetRoot(std::shared_ptr<Task> root) {
    if (root_ && status_ == TaskStatus::Running) root_->OnEnd(*this);
    root_ = std::move(root);
    status_ = TaskStatus::Inactive;
}

void BehaviourTree::Tick() {
    if (!root_) return;
    const std::shared_ptr<Task> root = root_;  // a task may replace the root under us
    if (status_ != TaskStatus::Running) root->OnStart(*this);
    status_ = root->OnUpdate(*this);
    if (status_ != TaskStatus::Running) root->OnEnd(*this);
}

void BehaviourTree::OnDisable() {
    if (root_ && status_ == TaskStatus::Running) root_->OnEnd(*this);
    status_ = TaskStatus::Inactive;
}

}  // namespace Host::BehaviourTrees

HOST_REGISTER_TYPE(Host::BehaviourTrees::BehaviourTree, Host::Behaviour);
