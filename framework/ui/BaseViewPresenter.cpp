/*
 * Runs a presenter's life cycle over a tree, each step covering its own views and hooks and then
 * or first its children. Inititalize builds the tree and leaves the views hidden, Show opens only
 * the starting views and children, and Hide closes all of them. The cancel source and the
 * localization registration last from Show to Hide. The presenter must be owned by a shared_ptr,
 * since shared_from_this throws std::bad_weak_ptr otherwise.
 */
#include "framework/ui/BaseViewPresenter.h"

#include <algorithm>

#include "framework/localization/LocalizationService.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/ui/BaseScenePresenter.h"

namespace Tallowpine::UI {

BaseViewPresenter::BaseViewPresenter(BaseScenePresenter& scenePresenter, Host::Transform& root)
    : transform_(&root), scenePresenter_(&scenePresenter) {
    // Read only here: a presenter built before its scene presenter has a controller keeps an empty
    // scene manager.
    if (Host::Behaviour* controller = scenePresenter.SceneControllerBase())
        sceneManager_ = SceneAccess::SceneManagerOf(*controller);
}

BaseViewPresenter::~BaseViewPresenter() {
    // A presenter dropped while showing ends the routines of its showing too.
    if (cancelToken_) cancelToken_->Cancel();
}

BaseViewPresenter& BaseViewPresenter::Parent() {
    if (auto parent = parent_.lock()) return *parent;
    return *this;
}

bool BaseViewPresenter::IsChildPresenter() const { return !parent_.expired(); }

BaseScenePresenter* BaseViewPresenter::ScenePresenter() const {
    return dynamic_cast<BaseScenePresenter*>(scenePresenter_.get());
}

// A token belongs to one showing. One taken before a Hide stays cancelled after the next Show,
// which makes a new source.
Host::CancellationToken BaseViewPresenter::CancelToken() const {
    return cancelToken_ ? cancelToken_->Token() : Host::CancellationToken{};
}

BaseView* BaseViewPresenter::FindView(std::type_index type) const {
    for (const ViewEntry& entry : _views) {
        if (entry.type == type) return entry.view.get();
    }
    return nullptr;
}

BaseView* BaseViewPresenter::AddViewOf(std::type_index, BaseView* found, bool startingView) {
    found->Initialize();
    // Keyed by the object's runtime class, not the class asked for: if the lookup finds a derived
    // view, only the derived type finds it again.
    _views.push_back({typeid(*found), Host::Handle<BaseView>(found)});
    (startingView ? _startingViews : _nonStartingViews).emplace_back(found);
    // Needs the owning shared_ptr to exist already, so views cannot be added from a constructor.
    found->SetViewPresenter(shared_from_this());
    return found;
}

void BaseViewPresenter::AddChild(std::shared_ptr<BaseViewPresenter> child, bool startingPresenter) {
    // A repeated add is ignored whole: it does not move a child between the starting and
    // non-starting lists.
    if (!child || std::find(_children.begin(), _children.end(), child) != _children.end()) return;
    child->parent_ = weak_from_this();
    _children.push_back(child);
    (startingPresenter ? _startingChildren : _nonStartingChildren).push_back(std::move(child));
}

void BaseViewPresenter::Inititalize() {
    if (initialized_) return;
    // Set before the hooks run, so a nested call returns at once.
    initialized_ = true;
    AddViews();
    for (const ViewEntry& entry : _views) {
        // AddViewOf has already initialized the view, so it has its canvas and Hide can take
        // effect.
        if (BaseView* view = entry.view.get()) view->Hide();
    }
    AddChildren();
    // A copy: a child's initialization may not change the list, but nothing else holds it.
    const auto children = _children;
    for (const auto& child : children) child->Inititalize();
}

void BaseViewPresenter::Show() {
    if (isShowing_) return;
    isShowing_ = true;
    // The presenter may be dropped by what it calls (a handler that destroys the screen).
    const auto self = shared_from_this();
    // Made before the views and OnShow run, so a routine started there can already take this
    // showing's token.
    cancelToken_ = std::make_unique<Host::CancellationTokenSource>();
    if (registerTransition_) TransitionMap::PushNewActivePresenter(*this);
    // Iterates a copy, because a handler that adds a view could reallocate the list under the
    // loop.
    for (const auto& handle : std::vector(_startingViews)) {
        if (BaseView* view = handle.get()) view->Show();
    }
    OnShow();
    OnShowing.Invoke();
    for (const auto& child : std::vector(_startingChildren)) child->Show();
    if (auto manager = Localization::LocalizationService::Current()) manager->Register(self);
}

void BaseViewPresenter::Hide() {
    if (!isShowing_) return;
    isShowing_ = false;
    const auto self = shared_from_this();
    // Only a child presenter is taken out of the transition map by hiding; a top-level one is not
    // removed by this call.
    if (registerTransition_ && IsChildPresenter()) TransitionMap::RemoveActivePresenter(*this);
    // Covers every registered view, not just the starting ones, since others may have been opened
    // during the showing.
    for (const ViewEntry& entry : std::vector(_views)) {
        if (BaseView* view = entry.view.get()) view->Hide();
    }
    OnHiding.Invoke();
    for (const auto& child : std::vector(_children)) child->Hide();
    OnHide();
    if (auto manager = Localization::LocalizationService::Current()) manager->Unregister(self);
    // Cancelled last, so OnHiding listeners and OnHide still see a live token; after the reset
    // CancelToken returns one that cannot be cancelled.
    if (cancelToken_) cancelToken_->Cancel();
    cancelToken_.reset();
}

void BaseViewPresenter::Execute() {
    if (!isShowing_) return;
    OnExecute();
    // By index and without a copy: this runs every frame.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        const auto& child = _children[i];
        if (child->IsShowing()) child->Execute();
    }
}

void BaseViewPresenter::Exit() {
    // Depth first: with two children, the first exits, then the second, then this presenter's
    // OnExit and OnExiting. Nothing here checks whether it is showing.
    for (const auto& child : std::vector(_children)) child->Exit();
    OnExit();
    OnExiting.Invoke();
}

void BaseViewPresenter::DestroyPresenter() {
    const auto self = shared_from_this();  // the scene presenter lets go of it first
    if (BaseScenePresenter* owner = ScenePresenter()) owner->RemoveViewPresenter(*this);
    // Comes before the despawn below, while the views can still be reached to switch off their
    // canvases.
    Hide();
    Exit();
    // Holds this presenter's own views only; those registered by its children are not in this
    // list.
    for (const ViewEntry& entry : _views) {
        if (BaseView* view = entry.view.get()) Pooling::PoolFactory::Despawn(&view->gameObject());
    }
}

std::string BaseViewPresenter::GetLocalizedString(std::string_view id) const {
    if (auto manager = Localization::LocalizationService::Current()) return manager->GetLocalizedString(id);
    return std::string(id);
}

std::string BaseViewPresenter::GetLocalizedString(std::string_view id, std::span<const Util::FormatArg> parameters) const {
    if (auto manager = Localization::LocalizationService::Current()) return manager->GetLocalizedString(id, parameters);
    // Without a service the parameters go unused and the id comes back unformatted.
    return std::string(id);
}

}  // namespace Tallowpine::UI
