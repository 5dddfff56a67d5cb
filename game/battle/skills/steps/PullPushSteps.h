#pragma once
// Steps that drag actors towards a point or shove them away, always through the victims' own
// movement engines (their locks, bounds and engine kinds apply): the caster's pull and push along an
// animation, a periodic pull around the caster, a vortex, a radial push and a knock-back zone.

#include <string>
#include <vector>

#include "framework/tasks/Task.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics2D.h"

namespace Host::Physics {
class Collider2D;
}

namespace Framework::Skills {

// What a vortex catches.
class ITargetMask {
public:
    virtual ~ITargetMask() = default;
    virtual Host::Physics::LayerMask TargetMask() const = 0;
    virtual void SetTargetMask(Host::Physics::LayerMask mask) = 0;
};

// The shared arming of the pull and the push: at begin without an animation, else on the event.
class ArmedAnimationStep : public CasterEventStep {
public:
    void StagehostStart() override;
    void Begin() override;
    void Run() override;
    bool Armed() const { return _armed; }
    static void DeclareFields(Host::TypeBuilder<ArmedAnimationStep>& t);

protected:
    // Every frame once armed, the completing frame included.
    virtual void Act(Character::Actor& caster) = 0;
    void OnCasterEvent(const Host::Skeleton::Event& e) override;
    // The angle between `point`'s right axis along the caster's facing and point → victim.
    static bool InWindow(const Character::Actor& caster, const Host::Transform& point, Host::Vector3 victim, float angleMin,
                         float angleMax);

    std::string _animation;
    std::string _eventName;
    Host::RuntimeOnly<bool> _armed;
};

class PullTask : public ArmedAnimationStep {
public:
    PullTask() = default;
    static void DeclareFields(Host::TypeBuilder<PullTask>& t);

protected:
    void Act(Character::Actor& caster) override;

private:
    Host::Handle<Host::Transform> _pullPoint;
    float _pullSpeed = 100.f;
    float _radius = 0.f;
    float _angleMin = 0.f;
    float _angleMax = 0.f;
    int _targetNumber = 10;  // not read
};

class PushBack : public ArmedAnimationStep {
public:
    PushBack() = default;
    static void DeclareFields(Host::TypeBuilder<PushBack>& t);

protected:
    void Act(Character::Actor& caster) override;

private:
    Host::Handle<Host::Transform> _pushPoint;
    float _pushSpeed = 100.f;
    float _radius = 0.f;  // not read
    float _angleMin = 0.f;
    float _angleMax = 0.f;
    int _targetNumber = 10;  // not read
};

// Every period, nudges the enemies around the caster one frame's step towards a point.
class PullOvertime : public SkillTask {
public:
    PullOvertime() = default;
    void StagehostAwake() override;
    void Run() override;
    void End() override;
    const std::vector<Host::Handle<Character::Actor>>& Victims() const { return _pullActors; }
    static void DeclareFields(Host::TypeBuilder<PullOvertime>& t);

private:
    void Query(Character::Actor& caster);

    float _period = 0.f;
    Host::Handle<Host::Transform> _pullPoint;
    float _pullSpeed = 100.f;
    float _radius = 0.f;
    float _angleMin = 0.f;
    float _angleMax = 0.f;
    int _targetNumber = 10;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targets;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _pullActors;
    Host::RuntimeOnly<float> _timer;
};

// Catches what lies in its circle at begin and draws it in until the chain ends it.
class BlackHoleLegacy : public Tallowpine::TaskManagement::Task, public ITargetMask {
public:
    BlackHoleLegacy() = default;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void Run() override;
    Host::Physics::LayerMask TargetMask() const override { return _targetMask; }
    void SetTargetMask(Host::Physics::LayerMask mask) override { _targetMask = mask; }
    static void DeclareFields(Host::TypeBuilder<BlackHoleLegacy>& t);

private:
    Host::Physics::LayerMask _targetMask = 0;
    Host::Handle<Host::Transform> _pullPoint;
    float _pullSpeed = 100.f;
    float _radius = 0.f;
    int _targetNumber = 10;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targets;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _pullActors;
    Host::RuntimeOnly<bool> _pull;
};

// One push away from the step's position for what lies within its radius.
class AreaPushBack : public Tallowpine::TaskManagement::Task {
public:
    AreaPushBack() = default;
    void StagehostAwake() override;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<AreaPushBack>& t);

private:
    float _pushDistance = 1.f;
    float _pushDuration = 1.f;
    float _radius = 2.f;
    int _targetNumber = 3;
    Host::Physics::LayerMask _targetMask = 0;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targetColliders;
};

// While running, knocks back what enters its trigger and holds it until it leaves.
class TriggerPushBack : public Tallowpine::TaskManagement::Task, public Host::Physics::ITriggerListener2D {
public:
    TriggerPushBack() = default;
    void StagehostAwake() override;
    void Begin() override;
    void End() override;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerExit2D(const Host::Physics::Contact2D& contact) override;
    void OnTriggerStay2D(const Host::Physics::Contact2D&) override {}
    static void DeclareFields(Host::TypeBuilder<TriggerPushBack>& t);

private:
    Character::Actor* VictimOf(const Host::Physics::Contact2D& contact) const;

    float _pushDist = 1.f;
    Host::Physics::LayerMask _enemyLayerMask = 0;
    Host::RuntimeOnly<Host::Handle<Host::Physics::Collider2D>> _col;
    // One hold per victim inside the zone, given back as it leaves.
    Host::RuntimeOnly<std::vector<std::pair<Host::Handle<Character::Actor>, Character::LockHold>>> _held;
};

}  // namespace Framework::Skills
