/*
 * Holds two functions that connect screens to a scene manager and forwards calls to them. Set
 * fills both, an engine reset empties both, and while they are empty SceneManagerOf returns null
 * and LoadSceneAsync logs an error instead of loading.
 */
#include "framework/ui/SceneAccess.h"

#include "framework/scenes/SceneTypeNames.h"

#include <string>

#include "host/core/Engine.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

namespace {
struct Slots {
    SceneAccess::ManagerOf managerOf;
    SceneAccess::LoadScene loadScene;
};
Slots& S() {
    static Slots slots;
    return slots;
}
const bool kSceneAccessJoinsEngineReset = [] {
    Host::Engine::AddResetListener("scene-access", [] { SceneAccess::Reset(); });
    return true;
}();
}  // namespace

// Replaces both functions together, so passing an empty one clears the function set earlier.
void SceneAccess::Set(ManagerOf managerOf, LoadScene loadScene) { S() = {std::move(managerOf), std::move(loadScene)}; }

Host::Behaviour* SceneAccess::SceneManagerOf(Host::Behaviour& sceneController) {
    return S().managerOf ? S().managerOf(sceneController) : nullptr;
}

void SceneAccess::LoadSceneAsync(Host::Behaviour* sceneManager, std::type_index controllerType) {
    // A null manager is accepted here, so a caller can pass on the result of SceneManagerOf
    // without checking it.
    if (!sceneManager || !S().loadScene) {
        Host::Log::Error("No scene manager to load the scene of " + detail::ShortTypeName(controllerType));
        return;
    }
    S().loadScene(*sceneManager, controllerType);
}

void SceneAccess::Reset() { S() = {}; }

namespace detail {

// One spelling of type names for both the screens and the scene manager.
std::string FullTypeName(std::type_index type) { return SceneManagement::FullTypeName(type); }
std::string ShortTypeName(std::type_index type) { return SceneManagement::ShortTypeName(type); }

}  // namespace detail

}  // namespace Tallowpine::UI
