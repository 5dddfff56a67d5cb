#include "game/core/HubRef.h"

#include "host/core/Objects.h"

namespace Framework {

HubRef FindSceneManagerAt(const void* address) {
    using Tallowpine::SceneManagement::BaseSceneManager;
    if (!address) return {};
    BaseSceneManager* running = BaseSceneManager::Instance();
    if (running && dynamic_cast<const void*>(running) == address) return HubRef(running);
    // Only set-up time asks (a store item's or a popup's), never a frame: the walk is affordable.
    for (BaseSceneManager* manager : Host::FindObjectsOfType<BaseSceneManager>(true))
        if (dynamic_cast<const void*>(manager) == address) return HubRef(manager);
    return {};
}

}  // namespace Framework
