#include "framework/ui/SceneAccess.h"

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
const bool kJoinedEngineReset = [] {
    Host::Engine::AddResetListener("scene-access", [] { SceneAccess::Reset(); });
    return true;
}();
}  // namespace

void SceneAccess::Set(ManagerOf managerOf, LoadScene loadScene) { S() = {std::move(managerOf), std::move(loadScene)}; }

Host::Behaviour* SceneAccess::SceneManagerOf(Host::Behaviour& sceneController) {
    return S().managerOf ? S().managerOf(sceneController) : nullptr;
}

void SceneAccess::LoadSceneAsync(Host::Behaviour* sceneManager, std::type_index controllerType) {
    if (!sceneManager || !S().loadScene) {
        Host::Log::Error("No scene manager to load the scene of " + detail::ShortTypeName(controllerType));
        return;
    }
    S().loadScene(*sceneManager, controllerType);
}

void SceneAccess::Reset() { S() = {}; }

namespace detail {

std::string FullTypeName(std::type_index type) {
    std::string name = Host::TypeRegistry::FullName(type);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

std::string ShortTypeName(std::type_index type) {
    const std::string full = FullTypeName(type);
    const std::size_t open = full.find('<');
    const std::size_t dot = full.rfind('.', open);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace detail

}  // namespace Tallowpine::UI
