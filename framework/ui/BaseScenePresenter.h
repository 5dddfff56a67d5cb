#pragma once
// The scene presenter: one scene component on a scene's UI root that owns the scene's top-level
// view presenters. It registers them by class (one of each), initializes, ticks, focuses, hides
// and exits them, and resets back navigation when its scene is entered. The scene controller
// (a scene component) drives it.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/ui/BaseViewPresenter.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Host::UI {
class Canvas;
}

namespace Tallowpine::UI {

class BaseScenePresenter : public Host::Behaviour {
public:
    ~BaseScenePresenter() override;

    virtual void Initialize(Host::Behaviour& sceneController);
    virtual void Show() {}
    virtual void Hide();
    virtual void Execute();
    virtual void Exit();
    virtual void Focus();
    virtual void Unfocus();

    void AddViewPresenter(const std::shared_ptr<BaseViewPresenter>& presenter);
    void RemoveViewPresenter(BaseViewPresenter& presenter);
    std::shared_ptr<BaseViewPresenter> GetViewPresenter(std::type_index type) const;
    template <class T> std::shared_ptr<T> GetViewPresenter() const {
        return std::dynamic_pointer_cast<T>(GetViewPresenter(typeid(T)));
    }
    template <class T> bool HasViewPresenter() const { return _viewPresenterLookup.count(typeid(T)) > 0; }
    bool HasViewPresenter(std::type_index type) const { return _viewPresenterLookup.count(type) > 0; }
    // The registered presenters that are showing, in registration order: a new list.
    std::vector<std::shared_ptr<BaseViewPresenter>> ActivePresenter() const;
    // Places a copy of a view template under this presenter, first among its children and
    // stretched over it; the caller builds a presenter on it.
    Host::Transform& AddViewDynamic(Host::GameObject& viewTemplate);

    Host::UI::Canvas* Canvas() const;
    // The controller that initialized it (a scene component); nullptr before that or once gone.
    Host::Behaviour* SceneControllerBase() const { return sceneController_.get(); }
    // Runs a coroutine of the presenter's detached, ending it at its first await once the
    // presenter has gone (in place of Forget()).
    template <class T>
    void Detach(Host::Task<T> task) const {
        lifetime_.Detach(std::move(task));
    }

protected:
    BaseScenePresenter() = default;

private:
    Host::RuntimeOnly<std::vector<std::shared_ptr<BaseViewPresenter>>> _presenters;
    Host::RuntimeOnly<std::unordered_map<std::type_index, std::shared_ptr<BaseViewPresenter>>> _viewPresenterLookup;
    Host::RuntimeOnly<Host::Handle<Host::UI::Canvas>> canvas_;
    Host::RuntimeOnly<Host::Handle<Host::Behaviour>> sceneController_;
    Host::RuntimeOnly<Util::Lifetime> lifetime_;
};

// The form the game's scenes use: it knows its controller as the class T.
template <class T>
class BaseScenePresenterOf : public BaseScenePresenter {
public:
    void Initialize(Host::Behaviour& sceneController) override {
        BaseScenePresenter::Initialize(sceneController);
        Initialize(dynamic_cast<T&>(sceneController));  // another controller class: std::bad_cast
    }
    // Throws std::bad_cast when the controller is not a T (or is gone).
    T& SceneController() const { return dynamic_cast<T&>(*SceneControllerBase()); }

protected:
    BaseScenePresenterOf() = default;
    BaseScenePresenterOf(const BaseScenePresenterOf&) = default;
    // Builds the scene's presenter tree.
    virtual void Initialize(T& sceneController) { (void)sceneController; }
};

}  // namespace Tallowpine::UI
