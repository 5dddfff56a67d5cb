#pragma once
// The hub as code below its floor keeps it: a handle to its scene manager component (a framework
// type), which reads as absent once the hub is destroyed (the engine's reset, the end of the
// game). Only the hub floor reads it back as the hub.

#include "framework/scenes/BaseSceneManager.h"
#include "host/core/Handle.h"

namespace Framework {

using HubRef = Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>;

// The scene manager living at `address`: the running one, or one that never woke (a test's bare
// hub) found among the loaded objects; none when no live scene manager is there.
HubRef FindSceneManagerAt(const void* address);

// The hub as code below its floor keeps it to hand back to the hub's own code, where only the
// hub's name is known: the hub and its handle, so it reads as absent once the hub is destroyed.
// A lower floor cannot make a handle to a type it only names, so the handle is that of the live
// scene manager at the hub's address; a hub not alive reads as absent from the start.
template <class THub>
class HubPtr {
public:
    HubPtr() = default;
    explicit HubPtr(THub& hub) : _hub(&hub), _ref(FindSceneManagerAt(static_cast<const void*>(&hub))) {}

    THub* get() const { return _ref ? _hub : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    THub* _hub = nullptr;
    HubRef _ref;
};

}  // namespace Framework
