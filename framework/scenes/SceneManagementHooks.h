#pragma once
// What the scene manager needs from the game without the framework depending on it: where the
// manager and the current controller are published (the game's service locator) and who makes
// the platform helper. The game fills these once from a static initialiser (they are code, like
// type registrations, and survive the engine reset); unset, they do nothing.

#include <functional>
#include <memory>

#include "framework/scenes/IAppHelper.h"

namespace Tallowpine::SceneManagement {

class BaseSceneManager;
class BaseSceneController;

class SceneManagementHooks {
public:
    using ManagerRegistered = std::function<void(BaseSceneManager&)>;
    using ControllerRegistered = std::function<void(BaseSceneController&)>;
    using AppHelperFactory = std::function<std::shared_ptr<IAppHelper>()>;

    static void SetRegistration(ManagerRegistered manager, ControllerRegistered controller);
    static void SetAppHelperFactory(AppHelperFactory factory);

    // A registration that throws (no locator in the scene) is logged; the caller goes on.
    static void RegisterSceneManager(BaseSceneManager& manager);
    static void RegisterSceneController(BaseSceneController& controller);
    // A new helper, or nullptr when the game supplied no factory.
    static std::shared_ptr<IAppHelper> MakeAppHelper();
};

}  // namespace Tallowpine::SceneManagement
