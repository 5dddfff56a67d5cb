#pragma once
// A skill built as a chain of steps: the task runner on its own object runs the `Task` steps on its
// children, and the skill executes exactly while the runner runs. Stopping the skill ends the
// running steps, then tells every stop handler under it, in step-tree order.

#include <vector>

#include "framework/tasks/TaskRunner.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/RunningToTargetTask.h"
#include "game/battle/skills/SkillTask.h"
#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Skills {

class MultiTaskSkill : public BaseSkill {
public:
    MultiTaskSkill() = default;

    // The step whose parallel set runs now, or none.
    Tallowpine::TaskManagement::Task* CurrentTask() const;
    const std::vector<Host::Handle<Tallowpine::TaskManagement::Task>>& Tasks() const;
    Tallowpine::TaskManagement::TaskRunner* TaskRunner() const { return _taskRunner.get(); }

    void StagehostAwake() override;
    void StagehostDestroy() override;
    void Stop() override;
    void Reset() override;

protected:
    void OnCasting() override;
    void OnExit() override;

private:
    void StopRunner();

    Host::RuntimeOnly<Host::Handle<Tallowpine::TaskManagement::TaskRunner>> _taskRunner;
    // Components implementing IStopHandler, in tree order.
    Host::RuntimeOnly<std::vector<Host::Handle<Host::Component>>> _stopHandlers;
    Host::RuntimeOnly<Host::EventSubscription> _runnerCompletion;
};

}  // namespace Framework::Skills
