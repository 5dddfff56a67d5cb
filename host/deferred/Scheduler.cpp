#include "host/deferred/Scheduler.h"

#include "host/time/Time.h"

#include <cmath>

namespace Host {
namespace {

struct SchedulerState {
    std::shared_ptr<Detail::StrandList> list = std::make_shared<Detail::StrandList>();
    std::uint64_t epoch = 0;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

Task<void> DelayedCall(double seconds, std::function<void()> action) {
    co_await Delay(seconds);
    action();
}

}  // namespace

RoutineHandle Scheduler::RunRoutine(Task<void> routine, std::string_view tag) {
    return Start(routine, tag, nullptr);
}

RoutineHandle Scheduler::Start(Task<void>& task, std::string_view tag, std::unique_ptr<Detail::FactoryBase> factory) {
    auto* p = Detail::TaskAccess::Get(task);
    if (!p) throw std::invalid_argument("Scheduler::RunRoutine: empty task");
    if (p->status != TaskStatus::Created)
        throw std::logic_error("Scheduler::RunRoutine: the task has already started");
    Detail::TaskAccess::Take(task);
    return RoutineHandle(State().list->Start(p, Detail::StrandKind::Routine, tag, std::move(factory)));
}

RoutineHandle Scheduler::CallDelayed(double seconds, std::function<void()> action, std::string_view tag) {
    if (!action) throw std::invalid_argument("Scheduler::CallDelayed: empty action");
    if (std::isnan(seconds)) throw std::invalid_argument("Scheduler::CallDelayed: seconds is not a number");
    return RunRoutine(DelayedCall(seconds, std::move(action)), tag);
}

void Scheduler::KillAll() { State().list->KillAll(); }

int Scheduler::KillTagged(std::string_view tag) { return State().list->KillTagged(tag); }

std::size_t Scheduler::Count() { return State().list->Count(); }

void Scheduler::Tick(const FrameTime& time) {
    auto& s = State();
    s.list->Tick(time, Detail::FrameGate::Begin(time.frameCount, s.epoch));
}

void Scheduler::Reset() {
    auto& s = State();
    s.list->KillAll();
    s.list = std::make_shared<Detail::StrandList>();
    s.epoch = 0;
    Detail::FrameGate::Reset();
}

}  // namespace Host
