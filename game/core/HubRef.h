#pragma once
// The hub as code below its floor keeps it: a handle to its scene manager component (a framework
// type), which reads as absent once the hub is destroyed (the engine's reset, the end of the
// game). Only the hub floor reads it back as the hub.

#include "framework/scenes/BaseSceneManager.h"
#include "host/core/Handle.h"

namespace Framework {

using HubRef = Host::Handle<Tallowpine::SceneManagement::BaseSceneManager>;

}  // namespace Framework
