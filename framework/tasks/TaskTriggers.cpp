/*
 * Turns trigger contacts and elapsed time into RunTask calls on a TaskRunner. The two collider
 * triggers settle on their runner in Awake, hand it the one-shot setting there and later filter
 * contacts by layer. The timer uses the runner it was given and leaves that setting alone. Without
 * a live runner, a start does nothing.
 */
#include "framework/tasks/TaskTriggers.h"

#include "host/core/TypeRegistry.h"
#include "host/time/Time.h"

namespace Tallowpine::TaskManagement {

namespace {
// A mask of 0, the default, matches no layer, so such a trigger never fires.
bool InMask(Util::LayerMask mask, int layer) { return (mask & Util::ComponentExtension::LayerMaskOnly(layer)) != 0; }
}  // namespace

void TaskTrigger::Awake() {
    _taskRunner = GetComponent<TaskRunner>();
    // Handed over once: a later change of _oneShot does not reach the runner.
    if (TaskRunner* runner = _taskRunner.get()) runner->SetDestroyAfterCompletion(_oneShot);
}

void TaskTrigger::OnTriggerEnter(const Host::Physics::Contact3D& contact) {
    if (!InMask(_triggerMask, contact.otherLayer)) return;
    if (TaskRunner* runner = _taskRunner.get()) runner->RunTask();
}

void TaskTrigger2D::Awake() {
    if (!_taskRunner) _taskRunner = GetComponent<TaskRunner>();
    if (TaskRunner* runner = _taskRunner.get()) runner->SetDestroyAfterCompletion(_oneShot);
}

void TaskTrigger2D::OnTriggerEnter2D(const Host::Physics::Contact2D& contact) {
    if (!_active || !InMask(_triggerMask, contact.otherLayer)) return;
    if (TaskRunner* runner = _taskRunner.get()) runner->RunTask();
}

void TaskTriggerTimer::Update() {
    if (!_active) return;
    _timer += Host::Time::deltaTime();
    if (_timer < _delay) return;
    // With a _delay of 1 and frames of 0.4 the timer reads 0.4, 0.8, 1.2, fires and restarts from
    // 0, so the real period is 1.2.
    _timer = 0.f;  // the excess is dropped
    if (TaskRunner* runner = _taskRunner.get()) runner->RunTask();
}

// Enabling the timer again does not resume it: it needs SetActive(true) and counts from 0.
// SetActive(false) alone keeps the time gathered so far.
void TaskTriggerTimer::OnDisable() {
    _timer = 0.f;
    _active = false;
}

}  // namespace Tallowpine::TaskManagement

HOST_REGISTER_TYPE(Tallowpine::TaskManagement::TaskTrigger, Host::Behaviour)
    .Field("_triggerMask", &Tallowpine::TaskManagement::TaskTrigger::_triggerMask)
    .Field("_oneShot", &Tallowpine::TaskManagement::TaskTrigger::_oneShot);
HOST_REGISTER_TYPE(Tallowpine::TaskManagement::TaskTrigger2D, Host::Behaviour)
    .Field("_triggerMask", &Tallowpine::TaskManagement::TaskTrigger2D::_triggerMask)
    .Field("_oneShot", &Tallowpine::TaskManagement::TaskTrigger2D::_oneShot)
    .Field("_taskRunner", &Tallowpine::TaskManagement::TaskTrigger2D::_taskRunner);
HOST_REGISTER_TYPE(Tallowpine::TaskManagement::TaskTriggerTimer, Host::Behaviour)
    .Field("_taskRunner", &Tallowpine::TaskManagement::TaskTriggerTimer::_taskRunner)
    .Field("_delay", &Tallowpine::TaskManagement::TaskTriggerTimer::_delay);
