#pragma once
// A view presenter: a plain object that drives one screen or panel. It finds its views under a
// root transform, owns its child presenters, and runs a fixed sequence of steps when it is
// initialized, shown, hidden, ticked and exited. Presenters are made with std::make_shared (the
// back-navigation record and the localization manager hold them weakly); a derived presenter's
// constructor takes the scene presenter and the root first, then its collaborators.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/localization/ILocalizationManager.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/SceneAccess.h"
#include "framework/ui/TransitionMap.h"
#include "framework/util/Lifetime.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/Transform.h"
#include "host/deferred/CancellationToken.h"
#include "host/events/ListenerToken.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

class BaseScenePresenter;

class BaseViewPresenter : public Localization::ILocalizable, public std::enable_shared_from_this<BaseViewPresenter> {
public:
    BaseViewPresenter(BaseScenePresenter& scenePresenter, Host::Transform& root);
    ~BaseViewPresenter() override;
    BaseViewPresenter(const BaseViewPresenter&) = delete;
    BaseViewPresenter& operator=(const BaseViewPresenter&) = delete;

    // Itself until another presenter's AddChild takes it.
    BaseViewPresenter& Parent();
    bool IsChildPresenter() const;
    bool IsShowing() const { return isShowing_; }
    bool Initialized() const { return initialized_; }
    // The root under which the views are found; nullptr once its object is gone.
    Host::Transform* Transform() const { return transform_.get(); }
    // The scene manager (a scene component), taken at construction from the scene controller.
    Host::Behaviour* SceneManager() const { return sceneManager_.get(); }
    BaseScenePresenter* ScenePresenter() const;
    // The token of the current showing: cancelled when the presenter hides or goes. Not
    // cancellable while hidden.
    Host::CancellationToken CancelToken() const;
    // Runs a coroutine of the presenter's detached, ending it at its first await once the
    // presenter has gone (in place of Forget()).
    template <class T>
    void Detach(Host::Task<T> task) const {
        lifetime_.Detach(std::move(task));
    }
    bool registerTransition() const { return registerTransition_; }

    Host::MulticastEvent<> OnShowing;
    Host::MulticastEvent<> OnHiding;
    Host::MulticastEvent<> OnExiting;

    template <class T> T* AddView(bool startingView);
    template <class T> T* GetView(bool includeChildren = false) const;
    template <class T> bool HasView() const { return FindView(typeid(T)) != nullptr; }
    void AddChild(std::shared_ptr<BaseViewPresenter> child, bool startingPresenter);
    template <class T> bool TryGetChild(std::shared_ptr<T>& child) const;
    void AllowBackTransition() { registerTransition_ = true; }
    // Keeps the token of a listener this presenter put on a widget of its views: the views outlive
    // the presenter, the listener does not.
    void KeepListener(Host::ListenerToken token) { listenerTokens_ += std::move(token); }

    void Inititalize();
    void Show();
    void Hide();
    void Execute();
    void Exit();
    void DestroyPresenter();
    template <class T> void LoadScene() { SceneAccess::LoadSceneAsync(sceneManager_.get(), typeid(T)); }
    // The key itself when no localization manager is there.
    std::string GetLocalizedString(std::string_view id) const;
    std::string GetLocalizedString(std::string_view id, std::span<const Util::FormatArg> parameters) const;

    // The hooks, all empty in the base. Focus and Unfocus come from the scene presenter only.
    void OnLocalizing(Localization::SystemLanguage language) override { (void)language; }
    virtual void Focus() {}
    virtual void Unfocus() {}

protected:
    virtual void AddViews() = 0;
    virtual void AddChildren() = 0;
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnExecute() {}
    virtual void OnExit() {}

private:
    struct ViewEntry {
        std::type_index type;
        Host::Handle<BaseView> view;
    };
    BaseView* FindView(std::type_index type) const;
    BaseView* AddViewOf(std::type_index requested, BaseView* found, bool startingView);

    std::vector<ViewEntry> _views;  // in the order added
    std::vector<Host::Handle<BaseView>> _startingViews;
    std::vector<Host::Handle<BaseView>> _nonStartingViews;
    std::vector<std::shared_ptr<BaseViewPresenter>> _children;
    std::vector<std::shared_ptr<BaseViewPresenter>> _startingChildren;
    std::vector<std::shared_ptr<BaseViewPresenter>> _nonStartingChildren;
    std::weak_ptr<BaseViewPresenter> parent_;  // empty: its own parent
    bool registerTransition_ = false;
    Host::Handle<Host::Transform> transform_;
    Host::Handle<Host::Behaviour> sceneManager_;
    Host::Handle<Host::Behaviour> scenePresenter_;
    bool isShowing_ = false;
    bool initialized_ = false;
    std::unique_ptr<Host::CancellationTokenSource> cancelToken_;
    Host::ListenerTokens listenerTokens_;
    Util::Lifetime lifetime_;
};

// The form whose parent is known as the presenter class P.
template <class P>
class BaseViewPresenterOf : public BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;
    // Throws std::bad_cast when the parent is not a P.
    P& Parent() { return dynamic_cast<P&>(BaseViewPresenter::Parent()); }
};

// ---- template definitions ----

template <class T>
T* BaseViewPresenter::AddView(bool startingView) {
    static_assert(std::is_base_of_v<BaseView, T>, "a view derives from BaseView");
    if (BaseView* registered = FindView(typeid(T))) {
        Host::Log::Error("Duppicated view " + detail::ShortTypeName(typeid(T)));
        return dynamic_cast<T*>(registered);
    }
    Host::Transform* root = transform_.get();
    T* found = root ? root->gameObject().GetComponentInChildren<T>(true) : nullptr;
    if (!found) {
        Host::Log::Error("View does not exist " + detail::ShortTypeName(typeid(T)));
        return nullptr;
    }
    if (startingView) TransitionMap::BlackListType<T>();
    return static_cast<T*>(AddViewOf(typeid(T), found, startingView));
}

template <class T>
T* BaseViewPresenter::GetView(bool includeChildren) const {
    if (BaseView* view = FindView(typeid(T))) return dynamic_cast<T*>(view);
    if (includeChildren) {
        for (const auto& child : _children) {
            if (BaseView* view = child->FindView(typeid(T))) return dynamic_cast<T*>(view);
        }
    }
    Host::Log::Error("View does not exist " + detail::ShortTypeName(typeid(T)));
    return nullptr;
}

template <class T>
bool BaseViewPresenter::TryGetChild(std::shared_ptr<T>& child) const {
    for (const auto& c : _children) {
        const BaseViewPresenter& presenter = *c;
        if (typeid(presenter) == typeid(T)) {
            child = std::static_pointer_cast<T>(c);
            return true;
        }
    }
    child.reset();
    Host::Log::Error("Child does not exist " + detail::ShortTypeName(typeid(T)));
    return false;
}

}  // namespace Tallowpine::UI
