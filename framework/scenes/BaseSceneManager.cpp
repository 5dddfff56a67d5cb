/*
 * Runs the game's scene changes: it leaves the current controller, loads the next scene behind a
 * loading screen, preloads its assets, and enters its controller. The start-up scene takes the
 * shorter path through FirstSceneEntry, since it is already active; later changes go through
 * LoadSceneAsync and the long LoadingRoutine. OnSceneLoaded links the two halves of that routine
 * by clearing _isLoading. _currentSceneData keeps describing the leaving scene until just before
 * the new one is entered, which is what lets a failed change find its way back.
 */
#include "framework/scenes/BaseSceneManager.h"

#include <algorithm>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/scenes/AsyncUtilities.h"
#include "framework/scenes/BaseLoadingScene.h"
#include "framework/scenes/BaseSceneController.h"
#include "framework/scenes/SceneManagementHooks.h"
#include "framework/scenes/SceneTypeNames.h"
#include "framework/ui/SceneAccess.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"
#include "host/deferred/Scheduler.h"
#include "host/log/Log.h"
#include "host/math/Interpolation.h"
#include "host/time/Time.h"

namespace Tallowpine::SceneManagement {

namespace {
const std::string kNoName;

// The constant exists for its initializer, which registers the reset listener once during static
// initialization, before any manager wakes.
const bool kBaseSceneManagerJoinsEngineReset = [] {
    // Stale handles read as absent anyway; forgetting them keeps a reset complete.
    Host::Engine::AddResetListener("scene-manager", [] { BaseSceneManager::ForgetInstance(); });
    return true;
}();
}  // namespace

// ---- Waking, enabling ----

void BaseSceneManager::Awake() {
    if (!_instance) {
        _instance = this;
        if (!transform().parent()) Host::DontDestroyOnLoad(gameObject());
        SceneManagementHooks::RegisterSceneManager(*this);
        // Presenters reach the manager of their controller, and change scenes through it.
        UI::SceneAccess::Set(
            [](Host::Behaviour& controller) -> Host::Behaviour* {
                auto* c = dynamic_cast<BaseSceneController*>(&controller);
                return c ? c->SceneManager() : nullptr;
            },
            [](Host::Behaviour& manager, std::type_index type) {
                if (auto* m = dynamic_cast<BaseSceneManager*>(&manager)) m->LoadSceneTypeAsync(type);
            });
        // PreInitialize runs before InitGame starts the entry coroutine, so what a derived manager
        // sets up there is ready for the first scene.
        PreInitialize();
        InitGame();
        return;
    }
    if (_instance.get() == this) return;
    Host::Destroy(gameObject());  // a scene that holds a manager was loaded again
}

void BaseSceneManager::OnEnable() {
    _sceneLoaded = Host::SceneLoader::SubscribeSceneLoaded([this](Host::Scene& scene) { OnSceneLoaded(scene); });
    // Picks up a controller already in the scene, so that focus changes have a target before
    // FirstSceneEntry chooses one. A controller that is already set is kept.
    if (!CurrentSceneController()) {
        if (auto* controller = Host::FindObjectOfType<BaseSceneController>()) SetCurrentController(controller);
    }
}

void BaseSceneManager::OnDisable() { _sceneLoaded.Unsubscribe(); }

void BaseSceneManager::OnDestroy() {
    // A duplicate manager destroyed by Awake also comes through here, and must not clear the
    // handle of the one that stays.
    if (_instance.get() == this) _instance = {};
}

void BaseSceneManager::ForgetInstance() { _instance = {}; }

// ---- Starting ----

void BaseSceneManager::InitGame() {
    // A second call does nothing until Reset clears the flag; after that the whole first-scene
    // entry can run again.
    if (IsInitialized) return;
    IsInitialized = true;
    StartCoroutine([this]() { return FirstSceneEntry(); });
}

Host::Task<void> BaseSceneManager::Initialize() {
    // Initialize makes fresh helpers on each run. A routine that copied the old shared pointer
    // goes on using the old object, not the new one.
    _assetPreloader = std::make_shared<AssetPreloader>();
    _asyncTaskLoader = std::make_shared<AsyncTaskLoader>();
    _shortTermMemory = std::make_shared<ShortTermMemory>();
    _appHelper = SceneManagementHooks::MakeAppHelper();
    _sceneLookup.clear();
    for (const auto& entry : _sceneData) {
        if (!entry) {
            Host::Log::Error("Scene mapping is misisng. Please check scene data");
            continue;
        }
        if (!entry->SceneType()) {
            Host::Log::Error("Scene Type is missing. Please check scene controller type of " + entry->SceneName());
            continue;
        }
        // The first entry for a controller type wins: try_emplace leaves it in place, and a later
        // entry for the same type is logged and ignored.
        const auto [it, added] = _sceneLookup.try_emplace(*entry->SceneType(), entry);
        if (!added)
            Host::Log::Error("Duplicate scene data type between " + it->second->SceneName() + " and " + entry->SceneName());
    }
    co_return;
}

bool BaseSceneManager::ParallelPreload() const { return Host::Application::isEditor() && UseParallelLoadingInEditor; }

// Returns without waiting for the assets. Callers learn of the end by polling the preloader's
// IsDone.
void BaseSceneManager::StartPreload(const std::shared_ptr<AssetPreloader>& preloader) {
    if (ParallelPreload()) {
        // The preloader is passed as a parameter, not captured: parameters are copied into the
        // coroutine frame, while captures live in the lambda object, which is gone at the end of
        // this statement.
        AsyncUtilities::FireAndForget([](std::shared_ptr<AssetPreloader> p) -> Host::Task<void> {
            co_await p->StartLoadingProcessParallel();
        }(preloader));
        return;
    }
    Host::Scheduler::RunRoutine([preloader]() { return preloader->_LoadingProcessSynchronous(); });
}

Host::Task<void> BaseSceneManager::FirstSceneEntry() {
    co_await Initialize();
    _currentSceneData = _startingScene ? GetSceneTypeMapping(*_startingScene) : nullptr;
    if (!_startingScene) Host::Log::Error("Null mapping at type ");
    if (!_currentSceneData) co_return;  // the game cannot start without its first scene
    // No load is needed here: the controller is looked for on the roots of the scene that is
    // already active.
    ISceneController* controller = GetSceneController(*_currentSceneData->SceneType());
    SetCurrentController(controller);
    if (!controller) {
        Host::Log::Error("No scene controller found on the root objects of " + _currentSceneData->SceneName());
        co_return;
    }
    Host::Handle<BaseSceneTransition> enter = CreateSceneTransition(_currentSceneData->EnterTransitionPrefab());
    controller->Initialize(*this);
    controller->RequestAssets();
    // Local copies keep both helpers alive across the wait below, even if Initialize replaces the
    // members meanwhile.
    const std::shared_ptr<AssetPreloader> preloader = _assetPreloader;
    const std::shared_ptr<AsyncTaskLoader> tasks = _asyncTaskLoader;
    if (ParallelPreload())
        co_await preloader->StartLoadingProcessParallel();
    else
        StartPreload(preloader);
    // The parallel preload is already over here, so in that case the wait is for the blocking
    // tasks alone. The sequential one was just started and is waited for as well.
    co_await Host::WaitUntil([&] { return preloader->IsDone() && tasks->IsDone(); });
    Host::Time::RestartFixedSteps();
    // The controller is read again after the wait, because it may have been destroyed or replaced
    // since it was initialized.
    if (ISceneController* current = CurrentSceneController()) current->Enter();
    if (BaseSceneTransition* transition = enter.get()) transition->StartTransition();
    OnLoadSceneComplete();
}

// ---- The frame ----

void BaseSceneManager::Update() {
    if (!IsInitialized) return;
    ISceneController* controller = CurrentSceneController();
    // A controller becomes current before its assets are loaded. The IsEnter test keeps Execute
    // from running on it until Enter has set up its presenter.
    if (controller && controller->IsEnter()) controller->Execute();
}

void BaseSceneManager::OnApplicationFocus(bool hasFocus) {
    if (!IsInitialized) return;
    OnFocus(hasFocus);
    if (ISceneController* controller = CurrentSceneController()) {
        if (hasFocus)
            controller->Focus();
        else
            controller->Unfocus();
    }
}

void BaseSceneManager::OnApplicationPause(bool paused) {
    if (IsInitialized) OnPause(paused);
}

void BaseSceneManager::OnApplicationQuit() { OnQuit(); }

// ---- Changing scenes ----

void BaseSceneManager::LoadSceneTypeAsync(std::type_index type) {
    if (_isLoading) return;  // one change at a time; a second request is dropped
    LoadSceneAsync(type);
}

void BaseSceneManager::LoadSceneAsync(std::type_index type) {
    // Checked before anything is torn down, so a request for an unknown type leaves the current
    // scene running.
    if (!HasSceneType(type)) {
        Host::Log::Error("Scene type does not exist");
        return;
    }
    // A scene that was paused or slowed does not hand its time scale on to the next one.
    Host::Time::setTimeScale(1.f);
    if (ISceneController* controller = CurrentSceneController()) {
        // Compares the controller's actual class with the requested type, so asking for the scene
        // already shown counts as a reload.
        const bool reload = std::type_index(typeid(*controller)) == type;
        controller->Exit(reload);
    }
    // The leaving scene's assets stay loaded through its exit and go right after it.
    if (_assetPreloader) _assetPreloader->Clear();
    // Drops the leaving scene's tasks from the list, otherwise the next scene would wait for them
    // before its Enter.
    if (_asyncTaskLoader) _asyncTaskLoader->Clear();
    Host::AsyncOperation operation = Host::SceneLoader::LoadSceneAsync(GetScenePath(type));
    _isLoading = true;
    // Started after the exit killed every scheduler routine, so this one survives it.
    Host::Scheduler::RunRoutine([this, type, operation]() { return LoadingRoutine(type, operation); });
}

// Wait predicates capture the routine's locals by reference: they live in the coroutine frame, and
// the predicate stays trivially destructible (the compiler can destroy a co_await temporary that
// owns a shared pointer twice).
Host::Task<void> BaseSceneManager::LoadingRoutine(std::type_index type, Host::AsyncOperation operation) {
    // The routine belongs to the scheduler, not to this component: check after every wait.
    const Host::Handle<BaseSceneManager> self(this);
    // Activation is held back so that the exit transition can play to its end over the old scene.
    operation.SetAllowSceneActivation(false);

    const std::shared_ptr<SceneData> leaving = _currentSceneData;
    Host::Handle<BaseSceneTransition> exit = CreateSceneTransition(leaving ? leaving->ExitTransitionPrefab() : nullptr);
    if (BaseSceneTransition* transition = exit.get()) transition->StartTransition();
    // An empty handle counts as done, so a missing prefab or a transition that despawned itself
    // does not hold up the change.
    co_await Host::WaitUntil([&] { return !exit || exit->IsDone(); });
    if (!self) co_return;

    StartChangeScene();
    _nextSceneData = GetSceneTypeMapping(type);
    // The loading screen comes from the data of the scene being left, not from that of the target.
    Host::Handle<BaseLoadingScene> loading = StartLoadingScene(leaving ? leaving->LoadingScenePrefab() : nullptr);

    // Scene-load phase: the host holds at 0.9 until activation is allowed, so this shows 0.05 to 0.5.
    while (true) {
        if (operation.isDone()) co_return;
        // The offset and the half map the load onto the first half of the bar: progress 0.4 gives
        // (0.4 + 0.1) * 0.5 = 0.25.
        const float percentage = (operation.progress() + 0.1f) * 0.5f;
        if (BaseLoadingScene* screen = loading.get()) screen->LoadingProgress(percentage);
        OnLoadSceneProgress(percentage);
        // With activation held, progress stops at 0.9, so this test, not completion, ends the
        // phase. Allowing activation lets the host finish the load and raise its scene-loaded
        // event.
        if (operation.progress() >= 0.9f) {
            operation.SetAllowSceneActivation(true);
            break;
        }
        co_await Host::NextFrame();
        if (!self) co_return;
    }
    // OnSceneLoaded clears the flag once the new scene is in. Looking for the controller earlier
    // would search the roots of the old scene.
    co_await Host::WaitWhile([&] { return self && self->_isLoading; });
    if (!self) co_return;

    // The new scene is the active one now.
    ISceneController* controller = _nextSceneData ? GetSceneController(*_nextSceneData->SceneType()) : nullptr;
    SetCurrentController(controller);
    if (!controller) {
        Host::Log::Error("No scene controller found on the root objects of " +
                         (_nextSceneData ? _nextSceneData->SceneName() : kNoName));
        co_return;
    }
    // The handlers just record the message, so known and unknown exceptions share the recovery
    // below.
    std::string failure;
    try {
        controller->Initialize(*this);
        controller->RequestAssets();
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!failure.empty()) {
        // A scene that cannot start must not leave the loading screen up for ever.
        Host::Log::Error("The scene " + (_nextSceneData ? _nextSceneData->SceneName() : kNoName) +
                         " failed to load: " + failure);
        // With no current controller, Update has nothing to run, and the LoadSceneAsync below does
        // not call Exit on a scene that was never entered.
        SetCurrentController(nullptr);
        _nextSceneData = nullptr;
        // _currentSceneData still describes the leaving scene here, so the return trip uses its
        // transition and loading screen. If the failed type is the leaving scene's own, no new
        // load is started, which avoids an endless cycle of failing reloads.
        if (BaseLoadingScene* screen = loading.get()) screen->EndLoading();
        // Back to the scene it came from (which a failed scene may have told what to show).
        if (leaving && leaving->SceneType() && *leaving->SceneType() != type)
            LoadSceneAsync(*leaving->SceneType());
        co_return;
    }

    const std::shared_ptr<AssetPreloader> preloader = _assetPreloader;
    const std::shared_ptr<AsyncTaskLoader> tasks = _asyncTaskLoader;
    if (!preloader || !preloader->HasAnyRequest()) {
        // Nothing to preload: the bar fills from one half to full in one second.
        float t = 0.f;
        float p = 0.f;
        do {
            t += Host::Time::deltaTime();
            // After half a second t is 0.5 and p is 0.75. The cap turns an overshoot from a long
            // frame into exactly 1, which ends the loop.
            p = std::min(1.f, Host::Lerp(0.5f, 1.f, t));
            if (BaseLoadingScene* screen = loading.get()) screen->LoadingProgress(p);
            co_await Host::NextFrame();
            if (!self) co_return;
        } while (p < 1.f);
    } else {
        StartPreload(preloader);
        while (!preloader->IsDone()) {
            // The preload fills the second half of the bar: two of four assets loaded give 0.5 +
            // 0.5 * 0.5 = 0.75.
            if (BaseLoadingScene* screen = loading.get()) screen->LoadingProgress(0.5f + 0.5f * preloader->Progress());
            co_await Host::NextFrame();
            if (!self) co_return;
        }
    }
    // Blocking tasks do not move the bar, which stays at its last value while they finish.
    if (tasks) co_await Host::WaitUntil([&] { return tasks->IsDone(); });
    co_await Host::NextFrame();
    if (!self) co_return;

    // Switched before Enter, so that CurrentSceneName already gives the new scene's name to code
    // that runs while it is entered.
    _currentSceneData = _nextSceneData.value();
    // Play starts on a whole fixed step: how long the loading took does not shift the physics of
    // the scene, so a battle replays the same from its seed.
    Host::Time::RestartFixedSteps();
    if (ISceneController* current = CurrentSceneController()) current->Enter();
    co_await Host::NextFrame();
    if (!self) co_return;

    // The enter transition is spawned before the loading screen is told to end, but starts only
    // after the unload of unused assets below has finished.
    Host::Handle<BaseSceneTransition> enter = CreateSceneTransition(_currentSceneData->EnterTransitionPrefab());
    if (BaseLoadingScene* screen = loading.get()) screen->EndLoading();
    co_await Host::NextFrame();
    if (!self) co_return;

    // By now the leaving scene is gone and its preloaded assets were released in LoadSceneAsync,
    // so the host can free what nothing uses any more.
    const Host::AsyncOperation unload = Host::SceneLoader::UnloadUnusedAssets();
    co_await Host::WaitUntil([&] { return unload.isDone(); });
    co_await Host::NextFrame();
    if (!self) co_return;

    if (BaseSceneTransition* transition = enter.get()) transition->StartTransition();
}

void BaseSceneManager::OnSceneLoaded(Host::Scene&) {
    if (!_isLoading) return;  // loaded by other means (the start-up scene after a reset)
    // The hook runs while _isLoading is still true, so a LoadSceneTypeAsync call made from it is
    // dropped. Clearing the flag afterwards releases the wait in LoadingRoutine, which then finds
    // and initializes the new controller.
    OnLoadSceneComplete();
    _isLoading = false;
}

// ---- Reset ----

void BaseSceneManager::Reset() {
    Host::Scheduler::KillAll();  // the loading routine and a sequential preload too
    if (Pooling::PoolManager::Instance()) Pooling::PoolFactory::ResetPool();  // no pools, nothing to forget
    // From here Update and the focus and pause callbacks do nothing until InitGame runs again.
    IsInitialized = false;
    EventSystem::Messenger::Broadcast("resetgame");  // while every listener is still there
    // A second Reset before the cleanup has run replaces the pending one, so the listeners are
    // cleared once.
    _resetMessengerCor.Kill();
    _resetMessengerCor = StartCoroutine([this]() -> Host::Task<void> {
        // The cleanup waits for the end of the frame, so listeners stay registered for messages
        // sent during the rest of it.
        co_await Host::EndOfFrame();
        EventSystem::Messenger::Cleanup(true);
        _resetMessengerCor = {};
    });
}

// ---- Assets and tasks ----

Host::Task<void> BaseSceneManager::ManuallyLoadNewRequestedAssets() {
    // The copy keeps the preloader alive for the whole wait, even if Initialize puts a new one in
    // the member.
    const std::shared_ptr<AssetPreloader> preloader = _assetPreloader;
    if (!preloader) co_return;
    co_await preloader->ManuallyLoadNewRequestAsset();
}

void BaseSceneManager::AddBlockLoadingTask(Host::Task<void> task) {
    // Before Initialize has made the loader there is no list to join: the task is dropped, and no
    // scene entry waits for it.
    if (_asyncTaskLoader) _asyncTaskLoader->AddTask(std::move(task));
}

// ---- Lookups ----

ISceneController* BaseSceneManager::CurrentSceneController() const {
    // The handle stores the controller as a component, so a destroyed one reads as null; the cast
    // goes across to the interface.
    return dynamic_cast<ISceneController*>(_currentSceneController.get());
}

void BaseSceneManager::SetCurrentController(ISceneController* controller) {
    // A controller that is not a component, such as NullSceneController, is stored as absent.
    _currentSceneController = dynamic_cast<Host::Component*>(controller);
}

// Returns a reference, so the case without scene data needs a string with static lifetime, not a
// temporary.
const std::string& BaseSceneManager::CurrentSceneName() const {
    return _currentSceneData ? _currentSceneData->SceneName() : kNoName;
}

std::shared_ptr<SceneData> BaseSceneManager::GetSceneTypeMapping(std::type_index type) const {
    const auto it = _sceneLookup.find(type);
    if (it != _sceneLookup.end()) return it->second;
    Host::Log::Error("Null mapping at type " + ShortTypeName(type));
    return nullptr;
}

// The path handed to the scene loader is the entry's SceneName. An unknown type is logged and
// gives an empty string.
std::string BaseSceneManager::GetScenePath(std::type_index type) const {
    const auto it = _sceneLookup.find(type);
    if (it != _sceneLookup.end()) return it->second->SceneName();
    Host::Log::Error("Scene type not found " + ShortTypeName(type));
    return {};
}

ISceneController* BaseSceneManager::GetSceneController(std::type_index type) const {
    if (!HasSceneType(type)) {
        Host::Log::Error("Scene type not found " + ShortTypeName(type));
        return nullptr;
    }
    // The first controller on a root of the active scene; its class is not compared with `type`.
    for (Host::GameObject* root : Host::Scenes::Active().GetRootGameObjects())
        if (auto* controller = root->GetComponent<ISceneController>()) return controller;
    return nullptr;
}

BaseLoadingScene* BaseSceneManager::StartLoadingScene(Host::GameObject* loadingScenePrefab) {
    if (!loadingScenePrefab) {
        Host::Log::Error("Missing Loading Scene prefab in scene " + CurrentSceneName());
        return nullptr;
    }
    // Spawn can give an empty result, hence the test before StartLoading. Callers keep the
    // returned pointer in a handle and check it before each use, so a load goes on without a
    // screen.
    auto* screen = Pooling::PoolFactory::Spawn<BaseLoadingScene>(*loadingScenePrefab).get();
    if (screen) screen->StartLoading(*this);
    return screen;
}

// Spawns the transition without starting it. The callers choose the moment, since an exit
// transition starts at once and an enter transition much later.
BaseSceneTransition* BaseSceneManager::CreateSceneTransition(Host::GameObject* transitionPrefab) {
    if (!transitionPrefab) {
        Host::Log::Error("Missing Loading Transition prefab in scene " + CurrentSceneName());
        return nullptr;
    }
    return Pooling::PoolFactory::Spawn<BaseSceneTransition>(*transitionPrefab).get();
}

}  // namespace Tallowpine::SceneManagement

HOST_REGISTER_TYPE(Tallowpine::SceneManagement::BaseSceneManager, Host::Behaviour)
    .Field("UseParallelLoadingInEditor", &Tallowpine::SceneManagement::BaseSceneManager::UseParallelLoadingInEditor);
