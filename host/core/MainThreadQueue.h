#pragma once
// Work handed to the main thread from any thread (service callbacks); it runs at the start of the
// next Engine::Step, in the order posted.

#include <cstddef>
#include <functional>

namespace Host {

class MainThreadQueue {
public:
    static void Post(std::function<void()> work);  // thread-safe
    static std::size_t Pending();

    // Main thread, from the frame loop's FrameStart only (the queue's service hook).
    static void Drain();
    static void Reset();
};

}  // namespace Host
