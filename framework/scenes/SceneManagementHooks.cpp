/*
 * Keeps three callbacks in one shared static object and runs them on request; each setter replaces
 * what was stored before. The two registration calls go through a guard that skips an empty
 * callback and logs a standard exception, while the helper factory is called directly, so whatever
 * it throws reaches the caller.
 */
#include "framework/scenes/SceneManagementHooks.h"

#include <exception>
#include <utility>

#include "host/log/Log.h"

namespace Tallowpine::SceneManagement {

namespace {
struct Hooks {
    SceneManagementHooks::ManagerRegistered manager;
    SceneManagementHooks::ControllerRegistered controller;
    SceneManagementHooks::AppHelperFactory appHelper;
};
// Built on first use, so a static initialiser in another source file can set a callback whatever
// the initialisation order.
Hooks& H() {
    static Hooks hooks;
    return hooks;
}
template <class F, class A>
void Guarded(const F& hook, A& argument) {
    if (!hook) return;
    try {
        hook(argument);
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
    }
}
}  // namespace

void SceneManagementHooks::SetRegistration(ManagerRegistered manager, ControllerRegistered controller) {
    H().manager = std::move(manager);
    H().controller = std::move(controller);
}
void SceneManagementHooks::SetAppHelperFactory(AppHelperFactory factory) { H().appHelper = std::move(factory); }
void SceneManagementHooks::RegisterSceneManager(BaseSceneManager& manager) { Guarded(H().manager, manager); }
void SceneManagementHooks::RegisterSceneController(BaseSceneController& controller) {
    Guarded(H().controller, controller);
}
std::shared_ptr<IAppHelper> SceneManagementHooks::MakeAppHelper() { return H().appHelper ? H().appHelper() : nullptr; }

}  // namespace Tallowpine::SceneManagement
