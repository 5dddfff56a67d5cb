/*
 * Runs the global routines through one Driver, created on first use. Both RunRoutine overloads and
 * CallDelayed end in Start, which hands the task to the driver's list; killing, counting and
 * ticking act on that same driver.
 */
#include "host/deferred/Scheduler.h"

#include <cmath>

namespace Host {
namespace {

detail::Driver& State() {
    static detail::Driver driver;
    return driver;
}

// Both parameters are taken by value, so the coroutine frame owns them and they outlive the
// CallDelayed that started it.
Task<void> DelayedCall(double seconds, std::function<void()> action) {
    co_await Delay(seconds);
    action();
}

}  // namespace

RoutineHandle Scheduler::RunRoutine(Task<void> routine, std::string_view tag) {
    return Start(routine, tag, nullptr);
}

RoutineHandle Scheduler::Start(Task<void>& task, std::string_view tag, std::unique_ptr<detail::FactoryBase> factory) {
    auto* p = detail::TaskAccess::Get(task);
    if (!p) throw std::invalid_argument("Scheduler::RunRoutine: empty task");
    if (p->status != TaskStatus::Created)
        throw std::logic_error("Scheduler::RunRoutine: the task has already started");
    // Taken only after both checks, so a rejected task stays with the caller.
    detail::TaskAccess::Take(task);
    return RoutineHandle(State().list->Start(p, detail::StrandKind::Routine, tag, std::move(factory)));
}

RoutineHandle Scheduler::CallDelayed(double seconds, std::function<void()> action, std::string_view tag) {
    // Checked before the routine exists, so the caller gets the exception; one escaping the
    // routine would only be logged.
    if (!action) throw std::invalid_argument("Scheduler::CallDelayed: empty action");
    if (std::isnan(seconds)) throw std::invalid_argument("Scheduler::CallDelayed: seconds is not a number");
    return RunRoutine(DelayedCall(seconds, std::move(action)), tag);
}

void Scheduler::KillAll() { State().list->KillAll(); }

int Scheduler::KillTagged(std::string_view tag) { return State().list->KillTagged(tag); }

std::size_t Scheduler::Count() { return State().list->Count(); }

void Scheduler::Tick(const FrameTime& time) { State().Tick(time); }

void Scheduler::EndFrame() { State().EndFrame(); }

void Scheduler::Reset() {
    State().list->KillAll();
    State().Renew();
}

}  // namespace Host
