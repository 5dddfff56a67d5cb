/*
 * Takes a scene's presenter through its life in step with the controller, and clears the shared
 * services when the scene is left. Initialize stores the manager and opens the gate for Execute;
 * Enter sets up and shows the presenter; Exit closes the gate before it tears anything down. The
 * presenter is looked up through its handle at each step, so a destroyed one reads as absent.
 */
#include "framework/scenes/BaseSceneController.h"

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/SceneManagementHooks.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/skeleton/SkeletonUpdater.h"

namespace Tallowpine::SceneManagement {

UI::BaseScenePresenter* BaseSceneController::RequirePresenter(const char* step) const {
    UI::BaseScenePresenter* presenter = _scenePresenter.get();
    if (!presenter)
        Host::Log::Error("Scene controller " + gameObject().name() + " has no scene presenter for " + step);
    return presenter;
}

void BaseSceneController::Initialize(BaseSceneManager& sceneManager) {
    _sceneManager = &sceneManager;
    _isInitialized = true;
    SceneManagementHooks::RegisterSceneController(*this);
}

void BaseSceneController::Enter() {
    OnEnter();
    UI::BaseScenePresenter* presenter = RequirePresenter("Enter");
    if (presenter) presenter->Initialize(*this);
    AfterPresenterInitialization();
    // Set before Show, so code that Show runs already sees the scene as entered. The manager's
    // Update calls Execute from this point on.
    _isEnter = true;
    // The handle is read again because AfterPresenterInitialization may have replaced or destroyed
    // the presenter.
    if ((presenter = _scenePresenter.get())) presenter->Show();
}

void BaseSceneController::Exit(bool reload) {
    (void)reload;  // the base treats a reload as any other exit
    // With the flag cleared first, an Execute that arrives during or after the teardown returns at
    // once.
    _isInitialized = false;
    _isEnter = false;
    if (UI::BaseScenePresenter* presenter = RequirePresenter("Exit")) presenter->Exit();
    Host::Scheduler::KillAll();
    if (Pooling::PoolManager::Instance()) Pooling::PoolFactory::ResetPool();  // no pools, nothing to forget
    EventSystem::Messenger::Cleanup(false);
    Host::Skeleton::SkeletonUpdater::DropAll();
}

void BaseSceneController::Execute() {
    if (!_isInitialized) return;
    if (UI::BaseScenePresenter* presenter = RequirePresenter("Execute")) presenter->Execute();
}

// Reads the handle directly, as Unfocus does, so a missing presenter is passed over without an
// error log.
void BaseSceneController::Focus() {
    if (UI::BaseScenePresenter* presenter = _scenePresenter.get()) presenter->Focus();
}

void BaseSceneController::Unfocus() {
    if (UI::BaseScenePresenter* presenter = _scenePresenter.get()) presenter->Unfocus();
}

Host::Task<void> BaseSceneController::ManuallyLoadNewRequestedAssets() {
    BaseSceneManager* manager = SceneManager();
    if (!manager) co_return;
    co_await manager->ManuallyLoadNewRequestedAssets();
}

}  // namespace Tallowpine::SceneManagement

HOST_REGISTER_TYPE(Tallowpine::SceneManagement::ISceneController);
HOST_REGISTER_TYPE(Tallowpine::SceneManagement::BaseSceneController, Host::Behaviour,
                   Tallowpine::SceneManagement::ISceneController)
    .Field("_scenePresenter", &Tallowpine::SceneManagement::BaseSceneController::_scenePresenter);
