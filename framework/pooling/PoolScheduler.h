#pragma once
// Delayed calls for the pools' timed work (delayed give-back, continuous spawning), ticked by the
// pool manager once per frame with the frame's scaled delta. A small local stand-in with the shape
// of the engine's scheduler of timed routines: replace it by that scheduler when it is available.

#include <cstddef>
#include <functional>

namespace Tallowpine::Pooling {

class PoolScheduler {
public:
    // Runs `call` in the first tick at which `seconds` have passed since this tick-free moment.
    static void After(double seconds, std::function<void()> call);
    static void Tick(double deltaTime);
    // Drops every pending call (a scene exit kills all routines).
    static void KillAll();
    static std::size_t Pending();
};

}  // namespace Tallowpine::Pooling
