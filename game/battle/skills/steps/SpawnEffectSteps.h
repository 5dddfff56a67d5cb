#pragma once
// Steps that put pooled objects into the scene or give them back: a template at a point, a weighted
// pick of templates, projectiles scattered around a projectile, a landing surface, a homing shot to
// every ally, a despawn now or later, and the mark of the caster's target for a capture.

#include <vector>

#include "framework/tasks/Task.h"
#include "game/battle/actors/stats/LevelUpgraders.h"
#include "game/battle/skills/SkillDamageDealer.h"
#include "game/battle/skills/steps/RigStepBase.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/core/AuthoredEvent.h"

namespace Tallowpine::Bullet2D {
class Bullet2D;
}

namespace Framework::Skills {

class SpawnSceneObject : public Tallowpine::TaskManagement::Task {
public:
    using SpawnDelegate = Host::AuthoredEvent<Host::GameObject&>;

    SpawnSceneObject() = default;
    Host::GameObject* Template() const { return _template.get(); }
    SpawnDelegate& OnSpawn() { return _onSpawn; }
    void StagehostAwake() override;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SpawnSceneObject>& t);

private:
    Host::Handle<Host::GameObject> _template;
    Host::Handle<Host::Transform> _spawnPoint;
    bool _syncRotation = false;
    int _poolingAmount = 0;
    SpawnDelegate _onSpawn;
};

class SpawnSceneObjectAt : public Tallowpine::TaskManagement::Task {
public:
    SpawnSceneObjectAt() = default;
    Host::GameObject* Template() const { return _template.get(); }
    void StagehostAwake() override;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SpawnSceneObjectAt>& t);

private:
    Host::Handle<Host::GameObject> _template;
    Host::Vector3 _position{};
    int _poolingAmount = 0;
};

class RandomSpawnSceneObjects : public Tallowpine::TaskManagement::Task {
public:
    RandomSpawnSceneObjects() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<RandomSpawnSceneObjects>& t);

private:
    std::vector<Host::Handle<Host::GameObject>> _templates;
    std::vector<float> _weights;
};

class SpawnBulletAround : public Tallowpine::TaskManagement::Task {
public:
    SpawnBulletAround() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SpawnBulletAround>& t);

private:
    Host::Handle<Host::GameObject> _bulletTemplate;
    int _numberOfBullet = 0;
    float _radius = 0.f;
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    Host::Handle<SkillDamageDealer> _damageDealer;
};

class SpawnSurfaceBullet2D : public Tallowpine::TaskManagement::Task {
public:
    SpawnSurfaceBullet2D() = default;
    Host::GameObject* SurfaceTemplate() const { return _surfaceTemplate.get(); }
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SpawnSurfaceBullet2D>& t);

private:
    Host::Handle<Host::GameObject> _surfaceTemplate;
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;  // not read
};

class SpawnEffectToAllies : public SkillTask {
public:
    SpawnEffectToAllies() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SpawnEffectToAllies>& t);

private:
    Host::Handle<Host::GameObject> _bulletTemplate;
    Host::Handle<Host::Transform> _spawnPoint;
};

// A delayed despawn outlives the step; an object gone by then is skipped.
class DespawnSceneObject : public Tallowpine::TaskManagement::Task {
public:
    DespawnSceneObject() = default;
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<DespawnSceneObject>& t);

private:
    Host::Handle<Host::GameObject> _sceneObject;
    float _delay = 0.f;
};

// Records the caster's target; the other fields wait for a capture that uses them.
class CaptureTargetTask : public SkillTask {
public:
    CaptureTargetTask() = default;
    Character::Actor* Target() const { return _target.get(); }
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<CaptureTargetTask>& t);

private:
    float _checkingRadius = 0.f;
    Host::Handle<Host::GameObject> _blockObjectTemplate;
    Host::Handle<Attributes::BaseMinionAttributeSetter> _attributeSetter;
    float _delayDisappear = 0.f;
    Host::RuntimeOnly<Host::Handle<Character::Actor>> _target;
};

}  // namespace Framework::Skills
