#pragma once
// One entry point for the engine's frame loop: ticks the three kinds of deferred work in a fixed
// order (component routines, the scheduler's routines, plain tasks) and resets them together.

#include "host/deferred/RoutineSet.h"
#include "host/deferred/Scheduler.h"
#include "host/deferred/TaskLoop.h"

namespace Host {

class DeferredWork {
public:
    static void Tick(const FrameTime& time) {
        RoutineSet::TickAll(time);
        Scheduler::Tick(time);
        TaskLoop::Tick(time);
    }
    static void Reset() {
        Scheduler::Reset();
        RoutineSet::ResetAll();
        TaskLoop::Reset();
    }
};

}  // namespace Host
