#pragma once
// The one controller of a scene: a component on a root object, driven by the scene manager
// through initialize, request assets, (preload), enter, execute, focus and unfocus, exit. It owns
// the scene's presenter. The exit order is a contract: flags cleared, presenter exit, every
// scheduler routine killed, pools reset, ordinary bus listeners removed, then the shared skeleton
// updater drops every skeleton.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ISceneController.h"
#include "framework/ui/BaseScenePresenter.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"

namespace Tallowpine::SceneManagement {

class BaseSceneController : public Host::Behaviour, public ISceneController {
public:
    // Set on the component when the scene is built; required in a working scene.
    Host::Handle<UI::BaseScenePresenter> _scenePresenter;

    UI::BaseScenePresenter* ScenePresenter() const { return _scenePresenter.get(); }
    // The manager that initialized it; nullptr before Initialize (or once it is gone).
    BaseSceneManager* SceneManager() const { return _sceneManager.get(); }

    bool IsInitialized() const final { return _isInitialized; }
    bool IsEnter() const final { return _isEnter; }
    void Initialize(BaseSceneManager& sceneManager) final;
    void Enter() final;

    void Exit(bool reload) override;
    void Execute() override;
    void Focus() override;
    void Unfocus() override;

protected:
    BaseSceneController() = default;

    virtual void AfterPresenterInitialization() {}
    virtual void OnEnter() {}

    // Queue an asset for the preload of this scene (ids unique across types within the load).
    template <class T>
    void RequestAsset(const std::string& id, const std::string& path) {
        if (path.empty()) {
            Host::Log::Warning("Asset has null path " + id);
            return;
        }
        if (id.empty()) {
            Host::Log::Warning("Asset has null id " + id);
            return;
        }
        if (BaseSceneManager* manager = SceneManager()) manager->RequestAsset<T>(id, path);
    }
    template <class T>
    typename PreloadableAsset<T>::Held GetRequestedAsset(const std::string& id) const {
        BaseSceneManager* manager = SceneManager();
        return manager ? manager->GetRequestedAsset<T>(id) : typename PreloadableAsset<T>::Held{};
    }
    template <class T>
    bool HasRequestedAsset(const std::string& id) const {
        BaseSceneManager* manager = SceneManager();
        return manager && manager->HasRequestedAsset<T>(id);
    }
    // Assets requested after the scene was entered: request, await this, then read them.
    Host::Task<void> ManuallyLoadNewRequestedAssets();

private:
    // A missing presenter is a faulty scene: said once per call, and the step goes on without it.
    UI::BaseScenePresenter* RequirePresenter(const char* step) const;

    Host::RuntimeOnly<Host::Handle<BaseSceneManager>> _sceneManager;
    Host::RuntimeOnly<bool> _isInitialized;
    Host::RuntimeOnly<bool> _isEnter;
};

namespace detail {
template <class T, class S>
T* TypedOrThrow(S* stored) {
    if (!stored) return nullptr;
    T* typed = dynamic_cast<T*>(stored);
    if (!typed) throw std::bad_cast();
    return typed;
}
}  // namespace detail

// The typed forms: the manager as TManager, and (when given) the presenter as TPresenter. A
// stored object of another class is a std::bad_cast; an absent one stays absent.
template <class TManager, class TPresenter = void>
class BaseSceneControllerOf : public BaseSceneController {
    static_assert(std::is_base_of_v<BaseSceneManager, TManager>);

public:
    TManager* SceneManager() const { return detail::TypedOrThrow<TManager>(BaseSceneController::SceneManager()); }
    auto* ScenePresenter() const {
        if constexpr (std::is_void_v<TPresenter>)
            return BaseSceneController::ScenePresenter();
        else
            return detail::TypedOrThrow<TPresenter>(BaseSceneController::ScenePresenter());
    }

protected:
    BaseSceneControllerOf() = default;
    BaseSceneControllerOf(const BaseSceneControllerOf&) = default;
};

// The null controller: never initialized, never entered, does nothing. Nothing makes one.
class NullSceneController final : public ISceneController {
public:
    bool IsInitialized() const override { return false; }
    bool IsEnter() const override { return false; }
    void Initialize(BaseSceneManager&) override {}
    void RequestAssets() override {}
    void Enter() override {}
    void Exit(bool) override {}
    void Execute() override {}
    void Focus() override {}
    void Unfocus() override {}
    // No preload progress to report, and no UI to set up.
    std::vector<float> PreloadProgressValues() const { return {}; }
    void InitializeUI() {}
};

}  // namespace Tallowpine::SceneManagement
