#pragma once
// The hub as code below its floor keeps it: a handle to its scene manager component (a framework
// type), which reads as absent once the hub is destroyed (the engine's reset, the end of the
// game). Only the hub floor reads it back as the hub.

#include "framework/scenes/BaseSceneManager.h"
#include "host/core/Handle.h"

namespace Framework {

using HubRef = Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>;

// The hub as code below its floor keeps it to hand back to the hub's own code, where only the
// hub's name is known: the hub and its handle, so it reads as absent once the hub is destroyed.
// A lower floor cannot make a handle to a type it only names, so the handle is taken from the
// running scene manager when that is the hub handed; any other reads as absent from the start.
template <class THub>
class HubPtr {
public:
    HubPtr() = default;
    explicit HubPtr(THub& hub) : _hub(&hub) {
        auto* running = Tallowpine::SceneManagement::BaseSceneManager::Instance();
        if (running && dynamic_cast<void*>(running) == static_cast<void*>(_hub)) _ref = running;
    }

    THub* get() const { return _ref ? _hub : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    THub* _hub = nullptr;
    HubRef _ref;
};

}  // namespace Framework
