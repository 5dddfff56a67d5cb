#pragma once
// Three ways to start a task chain without code: a 3D trigger volume entered by a collider of a
// masked layer, a 2D trigger area entered the same way (only after SetActive(true)), and a timer
// that fires every delay seconds while active.

#include "framework/tasks/TaskRunner.h"
#include "framework/util/LayerMaskExtension.h"
#include "host/physics/Contact2D.h"
#include "host/physics/Physics3D.h"

namespace Tallowpine::TaskManagement {

// Needs a 3D trigger volume (BoxCollider3D, SphereCollider3D) and the runner on its own object.
class TaskTrigger : public Host::Behaviour, public Host::Physics::ITriggerListener3D {
public:
    Util::LayerMask _triggerMask = 0;
    bool _oneShot = true;

    TaskRunner* Runner() const { return _taskRunner.get(); }
    void OnTriggerEnter(const Host::Physics::Contact3D& contact) override;

protected:
    void Awake() override;

private:
    Host::Handle<TaskRunner> _taskRunner;
};

// Needs a 2D trigger collider. Inert each time it becomes active, until SetActive(true).
class TaskTrigger2D : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Util::LayerMask _triggerMask = 0;
    bool _oneShot = true;
    Host::Handle<TaskRunner> _taskRunner;  // its own object's runner when left empty

    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;
    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(_taskRunner); }

protected:
    void Awake() override;
    void OnEnable() override { _active = false; }

private:
    bool _active = false;
};

class TaskTriggerTimer : public Host::Behaviour {
public:
    Host::Handle<TaskRunner> _taskRunner;
    float _delay = 0.f;  // seconds

    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }
    float Timer() const { return _timer; }
    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(_taskRunner); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _active = false;
    float _timer = 0.f;
};

}  // namespace Tallowpine::TaskManagement
