/*
 * Owns a scene's view presenters and forwards the scene's life cycle to them in the order they
 * were added. A map finds a presenter by its concrete type, while a vector beside it keeps the
 * order; adding and removing must update both. Initialize comes first, since it empties the map
 * and resets the transition state. Hide, Exit, Focus and Unfocus walk a copy of the vector, so
 * presenters may be added or removed meanwhile, and the copy keeps them alive until the walk ends.
 */
#include "framework/ui/BaseScenePresenter.h"

#include <algorithm>

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/UiLayout.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

BaseScenePresenter::~BaseScenePresenter() = default;

void BaseScenePresenter::Initialize(Host::Behaviour& sceneController) {
    sceneController_ = &sceneController;
    _viewPresenterLookup.clear();
    canvas_ = GetComponent<Host::UI::Canvas>();
    TransitionMap::Enable();
    TransitionMap::ClearStack();
    TransitionMap::ClearBlacklist();
}

void BaseScenePresenter::AddViewPresenter(const std::shared_ptr<BaseViewPresenter>& presenter) {
    if (!presenter) return;
    const BaseViewPresenter& added = *presenter;
    // The type of the object itself, not of the pointer, is the key, so there is one presenter per
    // concrete class.
    const std::type_index type = typeid(added);
    if (_viewPresenterLookup.count(type)) {
        Host::Log::Error("Duplicate adding view presenter " + detail::FullTypeName(type));
        return;
    }
    _viewPresenterLookup.emplace(type, presenter);
    _presenters.push_back(presenter);
    // Called once it is in both containers, so the presenter can already be found by type during
    // its own set-up.
    presenter->Inititalize();
}

void BaseScenePresenter::RemoveViewPresenter(BaseViewPresenter& presenter) {
    // The type is read while the vector still holds the presenter, since erasing that entry may
    // drop its last owner.
    _viewPresenterLookup.erase(typeid(presenter));
    std::erase_if(_presenters, [&](const auto& p) { return p.get() == &presenter; });
}

// Matches the exact type: asking for a base class of an added presenter logs the error and gives
// nullptr.
std::shared_ptr<BaseViewPresenter> BaseScenePresenter::GetViewPresenter(std::type_index type) const {
    if (auto it = _viewPresenterLookup.find(type); it != _viewPresenterLookup.end()) return it->second;
    Host::Log::Error("View presenter type not found " + detail::FullTypeName(type));
    return nullptr;
}

std::vector<std::shared_ptr<BaseViewPresenter>> BaseScenePresenter::ActivePresenter() const {
    std::vector<std::shared_ptr<BaseViewPresenter>> out;
    for (const auto& p : _presenters) {
        if (p->IsShowing()) out.push_back(p);
    }
    return out;
}

void BaseScenePresenter::Hide() {
    for (const auto& p : std::vector(_presenters)) p->Hide();
}

void BaseScenePresenter::Execute() {
    // By index: a presenter may remove itself (DestroyPresenter) while ticking; this runs every
    // frame, so no copy.
    for (std::size_t i = 0; i < _presenters.size(); ++i) {
        // The copied pointer keeps the presenter alive until its Execute returns, even if it
        // removes itself. With A, B, C, when B leaves at index 1, C slides into its place and next
        // ticks in the following frame.
        const std::shared_ptr<BaseViewPresenter> p = _presenters[i];
        p->Execute();
    }
}

void BaseScenePresenter::Exit() {
    for (const auto& p : std::vector(_presenters)) {
        // A visible presenter is hidden before it exits, so its Hide still runs against a
        // presenter that has not exited.
        if (p->IsShowing()) p->Hide();
        p->Exit();
    }
}

void BaseScenePresenter::Focus() {
    for (const auto& p : std::vector(_presenters)) p->Focus();
}

void BaseScenePresenter::Unfocus() {
    for (const auto& p : std::vector(_presenters)) p->Unfocus();
}

Host::UI::Canvas* BaseScenePresenter::Canvas() const { return canvas_.get(); }

Host::Transform& BaseScenePresenter::AddViewDynamic(Host::GameObject& viewTemplate) {
    Host::GameObject& copy = *Pooling::PoolFactory::Spawn(viewTemplate);
    detail::AttachStretched(copy.transform(), transform());
    // Sibling order belongs to the parent, so this has to follow the attach.
    copy.transform().SetAsFirstSibling();
    return copy.transform();
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::BaseScenePresenter, Host::Behaviour);
