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

private:
    friend class Engine;
    static void Drain();  // main thread, from the frame loop only
    static void Reset();
};

}  // namespace Host
