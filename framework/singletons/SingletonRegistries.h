#pragma once
// The one reset hook of every static singleton registry, so tests and the engine's reset can start
// from the state of a fresh process.

#include <functional>

namespace Tallowpine::Singletons {

class SingletonRegistries {
public:
    // A registry adds its own reset the first time it is used.
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

}  // namespace Tallowpine::Singletons
