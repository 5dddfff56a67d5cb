/*
 * Keeps a step's progress flags and derives its place in the chain from the scene hierarchy. Setup
 * records the next sibling's step and the parallel steps; Begin, Run and End then move the flags.
 * The runner ends the current step's members and advances once that step reads as completed.
 */
#include "framework/tasks/Task.h"

#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::TaskManagement {

void Task::Begin() {
    _isCompleted = _ignore;
    IsRunning = !_ignore;
}

void Task::End() {
    if (_ignore) return;
    _isCompleted = true;
    IsRunning = false;
}

void Task::Run() {
    if (_ignore || _isCompleted || !_completeWhenAllChildrenStop) return;
    for (const Host::Handle<Task>& member : _parallelTasks) {
        const Task* task = member.get();
        // The list normally includes this step, which would otherwise wait for itself forever.
        if (!task || task == this) continue;
        if (!task->IsCompleted()) return;
    }
    _isCompleted = true;
}

void Task::SetupTaskRelationship() {
    if (_manuallySetUpRelation || _standalone) return;
    Host::Transform& self = transform();
    if (Host::Transform* parent = self.parent()) {
        // With two children, index 0 takes child 1; index 1 gives 2, which is out of range, so no
        // next step is assigned.
        const int next = self.GetSiblingIndex() + 1;
        // The next sibling counts whether it is active or not.
        if (next < parent->childCount()) _nextTask = parent->GetChild(next).gameObject().GetComponent<Task>();
    }
    std::vector<Task*> members;
    gameObject().GetComponentsInChildren(members, false);
    _parallelTasks.assign(members.begin(), members.end());
}

void Task::RemapHandles(const Host::HandleRemap& remap) {
    remap.Remap(_nextTask);
    for (Host::Handle<Task>& member : _parallelTasks) remap.Remap(member);
}

void Task::DeclareFields(Host::TypeBuilder<Task>& builder) {
    builder.Field("_manuallySetUpRelation", &Task::_manuallySetUpRelation)
        .Field("_ignore", &Task::_ignore)
        .Field("_standalone", &Task::_standalone)
        .Field("_completeWhenAllChildrenStop", &Task::_completeWhenAllChildrenStop);
}

}  // namespace Tallowpine::TaskManagement

HOST_REGISTER_TYPE(Tallowpine::TaskManagement::Task, Host::Behaviour);
