#pragma once
// Steps that hand out or take back statuses and stat modifiers: a buff for the caster or the actors
// around it (taken back when the caster dies), a periodic area that gives statuses, clears, tag
// immunities, a status engine's lock, and modifiers on named stats.

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/stat/StatModifier.h"
#include "framework/tasks/Task.h"
#include "game/battle/actors/stats/StatRecords.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Physics2D.h"

namespace Host::Physics {
class Collider2D;
}

namespace Framework::Skills {

using StatusTemplates = std::vector<Host::Handle<Host::GameObject>>;

class BuffTask : public SkillTask {
public:
    BuffTask() = default;
    const StatusTemplates& Statuses() const { return _statuses; }
    const std::vector<Host::Handle<Character::Actor>>& BuffedTargets() const { return _buffedTargets; }
    void StagehostAwake() override;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<BuffTask>& t);

private:
    void OnHealthZero(int instanceId);

    Host::Handle<Host::GameObject> _effect;
    bool _selfBuff = false;
    bool _targetEnemy = false;
    int _targetNumber = 1;
    float _radius = 0.f;
    bool _usingTagFilter = false;
    std::string _tag;
    StatusTemplates _statuses;
    Host::RuntimeOnly<std::vector<Host::Handle<Character::Actor>>> _buffedTargets;
    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _templates;
    Host::RuntimeOnly<Tallowpine::EventSystem::Subscription> _zeroListener;
};

// Gives its statuses to the status engines in its circle, once or every period.
class ApplyStatus : public Tallowpine::TaskManagement::Task {
public:
    ApplyStatus() = default;
    void StagehostAwake() override;
    void Begin() override;
    void Run() override;
    static void DeclareFields(Host::TypeBuilder<ApplyStatus>& t);

private:
    void Apply();

    float _hitRadius = 1.f;
    int _targetNumber = 1;
    Host::Physics::LayerMask _targetLayerMask = 0;
    float _period = 0.f;
    StatusTemplates _statuses;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _targets;
    Host::RuntimeOnly<std::vector<const Host::GameObject*>> _templates;
    Host::RuntimeOnly<float> _timer;
};

// `_statusEngine` names the object carrying the engine.
class ClearAllStatus : public Tallowpine::TaskManagement::Task {
public:
    ClearAllStatus() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ClearAllStatus>& t);

private:
    Host::Handle<Host::GameObject> _statusEngine;
};

class ClearAllStatusOfTag : public Tallowpine::TaskManagement::Task {
public:
    ClearAllStatusOfTag() = default;
    void StagehostAwake() override;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ClearAllStatusOfTag>& t);

private:
    std::string _tag;
    Host::Physics::LayerMask _layerMask = 0;
    int _maxNumber = 3;
    float _radius = 0.f;
    Host::RuntimeOnly<std::vector<Host::Physics::Collider2D*>> _hits;
};

// One immune entry per tag and grant; a removal takes one back.
class SetImmuneStatusTag : public SkillTask {
public:
    SetImmuneStatusTag() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetImmuneStatusTag>& t);

private:
    bool _immune = false;
    std::vector<std::string> _tags;
};

// The lock is the chain's hold on the engine.
class SetLockStatus : public Tallowpine::TaskManagement::Task {
public:
    SetLockStatus() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetLockStatus>& t);

private:
    Host::Handle<Host::GameObject> _statusEngine;
    bool _lock = false;
};

// A modifier on the caster's "MoveSpeed" until RemoveBuff (a template event) takes it off.
class SetBuffSpeed : public SkillTask {
public:
    SetBuffSpeed() = default;
    void Begin() override;
    void RemoveBuff();
    static void DeclareFields(Host::TypeBuilder<SetBuffSpeed>& t);

private:
    Tallowpine::Stat::OwnModifierPtr _mod;
};

// `statGroup` names the actor whose stats change.
class AddAttributeMod : public Tallowpine::TaskManagement::Task {
public:
    AddAttributeMod() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<AddAttributeMod>& t);

private:
    Host::Handle<Character::Actor> statGroup;
    Attributes::OwnModifierData _mod;
};

class RemoveAttributeMod : public Tallowpine::TaskManagement::Task {
public:
    RemoveAttributeMod() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<RemoveAttributeMod>& t);

private:
    Host::Handle<AddAttributeMod> _addAttributeTask;
    Host::Handle<Character::Actor> statGroup;
};

}  // namespace Framework::Skills
