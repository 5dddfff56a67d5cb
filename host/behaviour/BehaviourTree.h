#pragma once
// The behaviour-tree runtime, first part: a tree component that is enabled and disabled as a
// whole and holds named variables of any game type, read and written by name. The node model
// (tasks answering running, success or failure) is here so composites, decorators, conditional
// aborts and shared variables grow on it; for now a tree ticks its root task, when it has one,
// once per frame while enabled.

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Host::BehaviourTrees {

enum class TaskStatus { Inactive, Running, Success, Failure };

class BehaviourTree;

// One node of a tree. Start runs when the node is entered, Tick each frame while it runs, End
// once it has answered success or failure (or the tree was disabled under it).
class Task {
public:
    virtual ~Task() = default;
    virtual void OnStart(BehaviourTree& tree) { (void)tree; }
    virtual TaskStatus OnUpdate(BehaviourTree& tree) = 0;
    virtual void OnEnd(BehaviourTree& tree) { (void)tree; }
};

class BehaviourTree : public Behaviour {
public:
    BehaviourTree() = default;
    // A copy has the same variables and no root: nodes belong to whoever built them.

    // Variables by name. Setting replaces the value (and its type); reading a name that is not
    // there, or holds another type, gives nullptr.
    void SetVariable(std::string_view name, std::any value);
    bool HasVariable(std::string_view name) const;
    const std::any* GetVariable(std::string_view name) const;
    template <class T> const T* GetVariableValue(std::string_view name) const {
        const std::any* value = GetVariable(name);
        return value ? std::any_cast<T>(value) : nullptr;
    }
    void RemoveVariable(std::string_view name);
    std::size_t variableCount() const { return variables_.size(); }

    void EnableBehavior() { SetEnabled(true); }
    void DisableBehavior() { SetEnabled(false); }

    void SetRoot(std::shared_ptr<Task> root);
    Task* root() const { return root_.get(); }
    TaskStatus status() const { return status_; }
    // One pass of the root: started when it was not running, ended when it finishes.
    void Tick();

protected:
    void Update() override { Tick(); }
    void OnDisable() override;

private:
    std::map<std::string, std::any, std::less<>> variables_;
    Host::RuntimeOnly<std::shared_ptr<Task>> root_;
    Host::RuntimeOnly<TaskStatus, TaskStatus::Inactive> status_;
};

}  // namespace Host::BehaviourTrees
