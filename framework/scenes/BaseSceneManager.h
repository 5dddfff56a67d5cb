#pragma once
// The one persistent scene component that runs the game's scenes. Scenes are addressed by the
// class of their controller: the scene table maps each controller class to the host scene to
// load and the loading screen and transitions to show. The manager starts the game and enters the
// first scene, changes scenes (exit transition, loading screen with progress, scene load, asset
// preload, enter, enter transition), drives the current controller every frame, forwards focus,
// pause and quit, and resets the game. The game's hub derives from it; every override of a hook
// runs the base first.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/scenes/AssetPreloader.h"
#include "framework/scenes/AsyncTaskLoader.h"
#include "framework/scenes/IAppHelper.h"
#include "framework/scenes/SceneData.h"
#include "framework/scenes/ShortTermMemory.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/RoutineHandle.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"
#include "host/scenes/SceneLoader.h"

namespace Tallowpine::SceneManagement {

class ISceneController;
class BaseLoadingScene;
class BaseSceneTransition;

class BaseSceneManager : public Host::Behaviour {
public:
    // Set when the hub is built: the first scene's controller class and the scene table (an
    // absent entry is a table fault, reported by Initialize).
    std::optional<std::type_index> _startingScene;
    std::vector<std::shared_ptr<SceneData>> _sceneData;
    // Inside the authoring editor only (the headless host never is): preload all at once.
    bool UseParallelLoadingInEditor = true;

    // The game has been started; cleared by Reset.
    Host::RuntimeOnly<bool> IsInitialized;

    // The first manager that woke, while it lives.
    static BaseSceneManager* Instance() { return _instance.get(); }
    static void ForgetInstance();  // the engine reset

    void InitGame();
    void LoadSceneTypeAsync(std::type_index type);
    template <class T> void LoadSceneAsync() { LoadSceneTypeAsync(typeid(T)); }
    virtual void Reset();

    template <class T>
    void RequestAsset(const std::string& id, const std::string& path) {
        if (_assetPreloader) _assetPreloader->Request<T>(id, path);
    }
    template <class T>
    typename PreloadableAsset<T>::Held GetRequestedAsset(const std::string& id) const {
        return _assetPreloader ? _assetPreloader->GetAsset<T>(id) : typename PreloadableAsset<T>::Held{};
    }
    template <class T>
    bool HasRequestedAsset(const std::string& id) const {
        return _assetPreloader && _assetPreloader->HasRequest<T>(id);
    }
    Host::Task<void> ManuallyLoadNewRequestedAssets();
    // The entry of the scene being loaded waits for it; a failed or cancelled task counts as done.
    void AddBlockLoadingTask(Host::Task<void> task);

    // Made anew by every Initialize; nullptr before the first.
    ShortTermMemory* GetShortTermMemory() const { return _shortTermMemory.get(); }
    IAppHelper* AppHelper() const { return _appHelper.get(); }
    AssetPreloader* Preloader() const { return _assetPreloader.get(); }
    AsyncTaskLoader* TaskLoader() const { return _asyncTaskLoader.get(); }

    // The running scene's controller; nullptr when there is none or it is gone (between the
    // host's scene-loaded report and the new controller's Initialize it belongs to the scene
    // that was unloaded).
    ISceneController* CurrentSceneController() const;
    const SceneData* CurrentSceneData() const { return _currentSceneData.get(); }
    const SceneData* NextSceneData() const { return _nextSceneData.get(); }
    bool IsLoading() const { return _isLoading; }

    // Whether scenes should load their lighter assets; the game's hub answers from its device
    // class. The framework has no device facts of its own.
    virtual bool IsLowEndDevice() const { return false; }

    bool HasSceneType(std::type_index type) const { return _sceneLookup.contains(type); }
    std::shared_ptr<SceneData> GetSceneTypeMapping(std::type_index type) const;
    std::string GetScenePath(std::type_index type) const;
    ISceneController* GetSceneController(std::type_index type) const;
    template <class T> std::string GetScenePath() const { return GetScenePath(typeid(T)); }
    template <class T> ISceneController* GetSceneController() const { return GetSceneController(typeid(T)); }

protected:
    BaseSceneManager() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The per-frame step: drives the entered controller.
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Hooks, empty in the base.
    virtual void PreInitialize() {}
    virtual void OnQuit() {}
    virtual void OnPause(bool pause) { (void)pause; }
    virtual void OnFocus(bool hasFocus) { (void)hasFocus; }
    virtual void StartChangeScene() {}
    // May span frames; an override awaits the base first.
    virtual Host::Task<void> Initialize();
    // The scene-load phase's progress, 0.05 to 0.5.
    virtual void OnLoadSceneProgress(float percentage) { (void)percentage; }
    virtual void OnLoadSceneComplete() {}

    // The scene change itself, without the loading guard.
    void LoadSceneAsync(std::type_index type);
    BaseLoadingScene* StartLoadingScene(Host::GameObject* loadingScenePrefab);
    BaseSceneTransition* CreateSceneTransition(Host::GameObject* transitionPrefab);

private:
    Host::Task<void> FirstSceneEntry();
    Host::Task<void> LoadingRoutine(std::type_index type, Host::AsyncOperation operation);
    void OnSceneLoaded(Host::Scene& scene);
    void SetCurrentController(ISceneController* controller);
    bool ParallelPreload() const;
    // Sequential on the scheduler; in the editor, parallel and not waited for.
    void StartPreload(const std::shared_ptr<AssetPreloader>& preloader);
    const std::string& CurrentSceneName() const;

    static inline Host::Handle<BaseSceneManager> _instance;

    Host::RuntimeOnly<std::unordered_map<std::type_index, std::shared_ptr<SceneData>>> _sceneLookup;
    Host::RuntimeOnly<Host::Handle<Host::Component>> _currentSceneController;
    Host::RuntimeOnly<std::shared_ptr<SceneData>> _currentSceneData;
    Host::RuntimeOnly<std::shared_ptr<SceneData>> _nextSceneData;
    Host::RuntimeOnly<std::shared_ptr<AssetPreloader>> _assetPreloader;
    Host::RuntimeOnly<std::shared_ptr<AsyncTaskLoader>> _asyncTaskLoader;
    Host::RuntimeOnly<std::shared_ptr<ShortTermMemory>> _shortTermMemory;
    Host::RuntimeOnly<std::shared_ptr<IAppHelper>> _appHelper;
    Host::RuntimeOnly<bool> _isLoading;
    Host::RuntimeOnly<Host::RoutineHandle> _resetMessengerCor;
    Host::RuntimeOnly<Host::EventSubscription> _sceneLoaded;
};

}  // namespace Tallowpine::SceneManagement
