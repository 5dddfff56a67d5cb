#pragma once
// Steps that shape a chain rather than act on the world: timed waits, a weighted choice among
// sub-chains, a chance gate read from the caster's stats, a stand-still, an authored call list,
// waits for a contact, and two holders that keep a place in a chain.

#include <string>
#include <vector>

#include "framework/tasks/Task.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/skills/SkillTask.h"
#include "game/core/stats/StatKey.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"

namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Framework::Skills {

// The wait both timed steps share: complete once the summed frame times reach the duration.
class StepTimer {
public:
    void Restart() { _timer = 0.f; }
    bool Advance(float duration);

private:
    float _timer = 0.f;
};

class WaitForSecondsTask : public Tallowpine::TaskManagement::Task {
public:
    WaitForSecondsTask() = default;
    void Begin() override;
    void Run() override;
    void SetDuration(float duration) { _duration = duration; }
    static void DeclareFields(Host::TypeBuilder<WaitForSecondsTask>& t);

private:
    float _duration = 1.f;
    Host::RuntimeOnly<StepTimer> _timer;
};

class WaitSkillTask : public SkillTask {
public:
    WaitSkillTask() = default;
    void Begin() override;
    void Run() override;
    void SetDuration(float duration) { _duration = duration; }
    static void DeclareFields(Host::TypeBuilder<WaitSkillTask>& t);

private:
    float _duration = 1.f;
    Host::RuntimeOnly<StepTimer> _timer;
};

// Starts one of its sub-chains, by weight (or uniformly when the weights don't fit), and completes
// when that one stops; a skill's stop stops it too.
class RandomTaskRunner : public Tallowpine::TaskManagement::Task, public IStopHandler {
public:
    RandomTaskRunner() = default;
    void Begin() override;
    void Run() override;
    void OnStop() override;

    const std::vector<float>& Weights() const { return _weights; }
    std::vector<float>& Weights() { return _weights; }
    const std::vector<Host::Handle<Tallowpine::TaskManagement::TaskRunner>>& TaskRunners() const { return _taskRunners; }
    Tallowpine::TaskManagement::TaskRunner* CurrentTask() const { return _currentTask.get(); }

    static void DeclareFields(Host::TypeBuilder<RandomTaskRunner>& t);

private:
    std::vector<Host::Handle<Tallowpine::TaskManagement::TaskRunner>> _taskRunners;
    std::vector<float> _weights;
    Host::RuntimeOnly<Host::Handle<Tallowpine::TaskManagement::TaskRunner>> _currentTask;
};

// Lets its children run only on a successful draw against a stat of the caster.
class ActorChanceTask : public SkillTask {
public:
    ActorChanceTask() = default;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    static void DeclareFields(Host::TypeBuilder<ActorChanceTask>& t);

private:
    std::string _attributeName;
    Host::RuntimeOnly<Attributes::StatKey> _chanceKey;
};

// The caster stands still in its animation for one cycle and then `_duration`; the movement lock
// it sets stays for the caster's states to release.
class ActorStandingTask : public SkillTask {
public:
    ActorStandingTask() = default;
    void Begin() override;
    void End() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<ActorStandingTask>& t);

private:
    std::string _animation = "idle";
    float _duration = 0.f;
    Host::RuntimeOnly<float> _timer;
};

// Runs the calls wired to it and completes.
class InvokeEvent : public Tallowpine::TaskManagement::Task {
public:
    InvokeEvent() = default;
    void Begin() override;
    Host::AuthoredEvent<>& Event() { return _event; }
    static void DeclareFields(Host::TypeBuilder<InvokeEvent>& t);

private:
    Host::AuthoredEvent<> _event;
};

// Completes on the first contact, from begin on, of a collider on its layers (and with its tag).
class CheckingCollision2D : public Tallowpine::TaskManagement::Task, public Host::Physics::ITriggerListener2D {
public:
    CheckingCollision2D() = default;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<CheckingCollision2D>& t);

private:
    Host::Physics::LayerMask _targetMask = 0;
    bool _usingTag = false;
    std::string _tag;
};

// Completes while an enemy stays in its trigger at about the step's own height.
class Trigger2DTask : public Tallowpine::TaskManagement::Task, public Host::Physics::ITriggerListener2D {
public:
    Trigger2DTask() = default;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void OnTriggerStay2D(const Host::Physics::Contact2D& contact) override;
    static void DeclareFields(Host::TypeBuilder<Trigger2DTask>& t);

private:
    Host::Physics::LayerMask _enemyMask = 0;
    float _diffY = 0.2f;
    std::vector<Host::Handle<Host::GameObject>> _statuses;
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Collider2D>> _collider;
};

// Holds a place in a chain (the parent of parallel steps) until its children complete.
class MineIdleTask : public SkillTask {
public:
    MineIdleTask() = default;
    void Run() override { SkillTask::Run(); }
    static void DeclareFields(Host::TypeBuilder<MineIdleTask>& t);

private:
    Host::Handle<Host::Physics::Collider2D> _collider;
};

class MoveDirectionTask : public Tallowpine::TaskManagement::Task {
public:
    MoveDirectionTask() = default;
};

}  // namespace Framework::Skills
