#include "game/battle/skills/MultiTaskSkill.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Skills {

using Tallowpine::TaskManagement::Task;

Task* MultiTaskSkill::CurrentTask() const {
    const auto* runner = TaskRunner();
    return runner ? runner->CurrentTask() : nullptr;
}

const std::vector<Host::Handle<Task>>& MultiTaskSkill::Tasks() const {
    static const std::vector<Host::Handle<Task>> kNone;
    const auto* runner = TaskRunner();
    return runner ? runner->Tasks() : kNone;
}

void MultiTaskSkill::StagehostAwake() {
    BaseSkill::StagehostAwake();
    auto* runner = gameObject().GetComponent<Tallowpine::TaskManagement::TaskRunner>();
    _taskRunner = Host::Handle<Tallowpine::TaskManagement::TaskRunner>(runner);
    std::vector<IStopHandler*> handlers;
    gameObject().GetComponentsInChildren(handlers);
    _stopHandlers.clear();
    for (IStopHandler* handler : handlers) _stopHandlers.emplace_back(dynamic_cast<Host::Component*>(handler));
    // The runner stops for any reason (its last step, a forced interrupt, a stop): the execution ends.
    _runnerCompletion = runner ? runner->OnComplete.Subscribe([this] { SetIsExecuting(false); }) : Host::EventSubscription();
}

void MultiTaskSkill::StagehostDestroy() {
    BaseSkill::StagehostDestroy();
    _runnerCompletion.Unsubscribe();
}

void MultiTaskSkill::OnCasting() {
    BaseSkill::OnCasting();
    auto* runner = TaskRunner();
    if (runner && !runner->IsRunning()) runner->RunTask();
}

void MultiTaskSkill::OnExit() {
    BaseSkill::OnExit();
    StopRunner();
}

// Runs the exit twice on a running chain (once here, once from the runner's completion), as
// exit handlers that must act once know.
void MultiTaskSkill::Stop() {
    BaseSkill::Stop();
    if (!TaskRunner()) return;
    for (const Host::Handle<Host::Component>& handler : _stopHandlers)
        if (auto* stop = dynamic_cast<IStopHandler*>(handler.get())) stop->OnStop();
    StopRunner();
}

void MultiTaskSkill::Reset() {
    BaseSkill::Reset();
    StopRunner();
}

void MultiTaskSkill::StopRunner() {
    if (auto* runner = TaskRunner()) runner->StopTask();
}

}  // namespace Framework::Skills

HOST_REGISTER_TYPE(Framework::Skills::MultiTaskSkill, Framework::Skills::BaseSkill);
