#pragma once
// How screens reach the scene manager without the framework's UI depending on it: the scene
// manager fills these when it starts (as the service locator publishes the localization manager),
// and the engine reset empties them. Scene controllers and the scene manager are scene
// components, so presenters hold them by handle.

#include <functional>
#include <typeindex>

#include "host/core/Component.h"

namespace Tallowpine::UI {

class SceneAccess {
public:
    // The scene manager that runs a scene controller; nullptr when it has none.
    using ManagerOf = std::function<Host::Behaviour*(Host::Behaviour& sceneController)>;
    // Change to the scene whose controller class is `controllerType`.
    using LoadScene = std::function<void(Host::Behaviour& sceneManager, std::type_index controllerType)>;

    static void Set(ManagerOf managerOf, LoadScene loadScene);
    static Host::Behaviour* SceneManagerOf(Host::Behaviour& sceneController);
    // Logs an error and does nothing when no scene manager is there to do it.
    static void LoadSceneAsync(Host::Behaviour* sceneManager, std::type_index controllerType);
    static void Reset();
};

namespace detail {
// "BaseView" for Tallowpine::UI::BaseView: what the framework's logs name a class by.
std::string ShortTypeName(std::type_index type);
// "Tallowpine.UI.BaseView".
std::string FullTypeName(std::type_index type);
}  // namespace detail

}  // namespace Tallowpine::UI
