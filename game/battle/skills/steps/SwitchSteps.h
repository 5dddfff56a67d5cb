/*
 * Each class pairs the handles it acts on with the value to apply, overrides Begin to do the whole
 * job there, and lists its members for data loading in DeclareFields. The handles are resolved
 * when Begin runs, not when the data is read, so a target may vanish in between. The classes do
 * not depend on one another and share no state.
 */
#pragma once
// Instant steps that switch one part of a rig or effect on or off or set one property of it. None
// has a stop hook: a stopped skill leaves its switches as they are.

#include <string>
#include <vector>

#include "framework/tasks/Task.h"
#include "host/core/Handle.h"
#include "host/physics/Physics2D.h"

namespace Host {
class Renderer;
class SpriteRenderer;
namespace Physics {
class Collider2D;
}
}  // namespace Host
namespace Tallowpine::Bullet2D {
class Bullet2D;
}
namespace Framework::Character {
class LifeTimeActor;
}
namespace Framework::Stages {
class Blockable;
}

namespace Framework::Skills {

class SetActiveCollider : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveCollider>& t);

private:
    Host::Handle<Host::Physics::Collider2D> _collider;
    // Off by default: a step whose data leaves this out switches its collider off.
    bool _active = false;
};

class SetActiveComponent : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveComponent>& t);

private:
    Host::Handle<Host::Behaviour> _component;
    bool _active = false;
};

class SetActiveSceneObject : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveSceneObject>& t);

private:
    Host::Handle<Host::GameObject> _sceneObject;
    bool _active = false;
};

namespace Brightmoor {
class SetActiveSceneObjectsTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveSceneObjectsTask>& t);

private:
    bool _active = false;
    // One _active value applies to the whole list, so turning some objects on and others off takes
    // two steps.
    std::vector<Host::Handle<Host::GameObject>> _sceneObjects;
};
}  // namespace Brightmoor

class SetActiveRenderer : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveRenderer>& t);

private:
    Host::Handle<Host::Renderer> _renderer;
    bool _active = false;
};

// Switches an obstacle and rebuilds the stage's grids, so paths see it from the next request on.
class SetActiveObstacle : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActiveObstacle>& t);

private:
    // Held as the Blockable rather than its game object, because the grid manager's add and remove
    // calls take the component.
    Host::Handle<Stages::Blockable> _obstacle;
    bool _active = false;
};

class ChangeLayer : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ChangeLayer>& t);

private:
    Host::Handle<Host::GameObject> _sceneObject;
    // A single layer number, unlike the mask in SetBulletEnemyMask.
    int _layer = 0;
    bool _recursive = false;
};

class ChangeSpriteTask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<ChangeSpriteTask>& t);

private:
    Host::Handle<Host::SpriteRenderer> _renderer;
    std::string _sprite;  // the sprite's key
};

class SetActorLifeTime : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetActorLifeTime>& t);

private:
    float _lifeTime = 0.f;
    Host::Handle<Character::LifeTimeActor> _actor;
};

class SetBulletEnemyMask : public Tallowpine::TaskManagement::Task {
public:
    void Begin() override;
    static void DeclareFields(Host::TypeBuilder<SetBulletEnemyMask>& t);

private:
    Host::Handle<Tallowpine::Bullet2D::Bullet2D> _bullet;
    // Zero has no bits set, so the bullet gets an empty mask unless the data fills this in.
    Host::Physics::LayerMask _layerMask = 0;
};

}  // namespace Framework::Skills
