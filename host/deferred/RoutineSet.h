#pragma once
// The routines of one owner (a component): they end with the owner. Destroying the set kills its
// routines without resuming them; the owner pauses the set while it is disabled. All live sets
// are ticked by TickAll, in the order in which they started their first routine.

#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace Host {

class RoutineSet {
public:
    RoutineSet() = default;
    ~RoutineSet();
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;

    // Runs the routine now up to its first await (also while paused), then on the frame loop.
    // An exception escaping it is logged and ends only that routine.
    RoutineHandle Start(Task<void> routine);

    // Calls `factory` for the routine and keeps the callable alive as long as the routine.
    template <class F>
        requires std::invocable<F&> && std::same_as<std::invoke_result_t<F&>, Task<void>>
    RoutineHandle Start(F&& factory) {
        auto holder = std::make_unique<detail::Factory<std::decay_t<F>>>(std::forward<F>(factory));
        auto task = holder->callable();
        return Start(task, std::move(holder));
    }

    // Kills a routine of this set; a handle of another owner is left alone (returns false).
    bool Stop(const RoutineHandle& handle);
    void StopAll();
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    std::size_t Count() const;

    static void TickAll(const FrameTime& time);
    static void EndFrameAll();
    // Stops the routines of every live set and forgets the frame order (between tests).
    static void ResetAll();
    static std::size_t LiveSets();

private:
    RoutineHandle Start(Task<void>& task, std::unique_ptr<detail::FactoryBase> factory);
    detail::StrandList& List();

    std::shared_ptr<detail::StrandList> list_;  // made, and registered, at the first Start
    bool paused_ = false;
};

}  // namespace Host
