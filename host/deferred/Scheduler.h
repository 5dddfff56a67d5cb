#pragma once
// The global scheduler of timed routines. Every scene controller exit and the game reset kill all
// of its routines at once (KillAll); routines of components and plain tasks are not touched.

#include "host/deferred/RoutineHandle.h"
#include "host/deferred/TaskLoop.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace Host {

class Scheduler {
public:
    // Runs the routine now up to its first await, then on the frame loop. An exception escaping
    // it is logged and ends only that routine. The task must not have started.
    static RoutineHandle RunRoutine(Task<void> routine, std::string_view tag = {});

    // Calls `factory` for the routine and keeps the callable alive as long as the routine, so a
    // coroutine lambda may capture.
    template <class F>
        requires std::invocable<F&> && std::same_as<std::invoke_result_t<F&>, Task<void>>
    static RoutineHandle RunRoutine(F&& factory, std::string_view tag = {}) {
        auto holder = std::make_unique<detail::Factory<std::decay_t<F>>>(std::forward<F>(factory));
        auto task = holder->callable();
        return Start(task, tag, std::move(holder));
    }

    // Calls `action` once `seconds` of scaled time have passed (a routine like any other).
    static RoutineHandle CallDelayed(double seconds, std::function<void()> action, std::string_view tag = {});

    static void KillAll();
    // Kills the routines started with `tag`; returns how many.
    static int KillTagged(std::string_view tag);
    static std::size_t Count();

    static void Tick(const FrameTime& time);
    static void EndFrame();
    static void Reset();

private:
    static RoutineHandle Start(Task<void>& task, std::string_view tag, std::unique_ptr<detail::FactoryBase> factory);
};

}  // namespace Host
