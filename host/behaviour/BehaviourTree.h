#pragma once
// The behaviour-tree runtime: a tree component holding named variables of any game type, read and
// written by name, and a root task it ticks once per tick while enabled. A tree is either given a
// root in code or built from a tree asset (data/trees/, see TreeAsset.h) each time it is enabled:
// the asset's nodes are made by class name, every reference node's external trees are spliced in
// its place, then every node's load step runs. Nodes answer running, success or failure (Tasks.h).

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
struct TreeAsset;

// One node of a tree. Load runs once when the tree is built, Start when the node is entered, Update
// each tick while it runs, End once it has answered success or failure (or its parent or the tree
// stopped it). Reset puts the node back to its starting state; it runs just before the load step,
// and the settings a tree file gave stay.
class Task {
public:
    virtual ~Task() = default;
    virtual void OnLoad(BehaviourTree& tree) { (void)tree; }
    virtual void OnStart(BehaviourTree& tree) { (void)tree; }
    virtual TaskStatus OnUpdate(BehaviourTree& tree) = 0;
    virtual void OnEnd(BehaviourTree& tree) { (void)tree; }
    virtual void OnReset(BehaviourTree& tree) { (void)tree; }
    // Composites that order their children by priority read it at each start.
    virtual float Priority() const { return 0.f; }
    // A stop from above: running children first, then this node's End.
    virtual void OnAbort(BehaviourTree& tree) { (void)tree; }

    bool IsRunning() const { return running_; }

    // Starts the task when it is not running, ticks it, ends it when it answered.
    static TaskStatus Execute(Task& task, BehaviourTree& tree);
    // Ends a running task (and its running children) without another tick.
    static void Abort(Task& task, BehaviourTree& tree);

private:
    bool running_ = false;
};

class BehaviourTree : public Behaviour {
public:
    BehaviourTree() = default;
    // A copy has the same variables and no root: nodes belong to whoever built them.

    // Variables by name. Setting replaces the value (and its type); reading a name that is not
    // there, or holds another type, gives nullptr.
    void SetVariable(std::string_view name, std::any value);
    // The same for a value of a known type: an existing variable of that type is assigned in
    // place, so a per-frame writer allocates nothing.
    template <class T> void SetVariableValue(std::string_view name, const T& value) {
        const auto it = variables_.find(name);
        if (it != variables_.end()) {
            if (T* held = std::any_cast<T>(&it->second)) {
                *held = value;
                return;
            }
        }
        SetVariable(name, std::any(value));
    }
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

    // Runs every node's load step, parents before their children.
    void SetRoot(std::shared_ptr<Task> root);
    Task* root() const { return root_.get(); }
    TaskStatus status() const { return status_; }

    // The asset the tree is built from when enabled (nullptr: a root set in code stays).
    void SetExternalBehavior(std::shared_ptr<const TreeAsset> asset);
    const std::shared_ptr<const TreeAsset>& ExternalBehavior() const { return asset_; }
    // Builds the asset now: nodes, spliced references, load steps. False (and no root) when the
    // asset is missing or broken; the reason is logged.
    bool Load();

    // An owner that ticks the tree in its own step (the hero's input) turns the tree's Update off.
    void SetTickedByOwner(bool byOwner) { tickedByOwner_ = byOwner; }
    // One pass of the root: started when it was not running, ended when it finishes. A tree
    // enabled since its last tick is built from its asset first.
    void Tick();

protected:
    void Update() override {
        if (!tickedByOwner_) Tick();
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<std::string, std::any, std::less<>> variables_;
    Host::RuntimeOnly<std::shared_ptr<Task>> root_;
    Host::RuntimeOnly<TaskStatus, TaskStatus::Inactive> status_;
    Host::RuntimeOnly<std::shared_ptr<const TreeAsset>> asset_;
    Host::RuntimeOnly<bool> pendingLoad_;
    Host::RuntimeOnly<bool> tickedByOwner_;
};

// The game clock the nodes compare their timers with: scaled seconds since start.
double GameClock();

}  // namespace Host::BehaviourTrees
