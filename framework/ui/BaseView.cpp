/*
 * Shows and hides a view by switching its canvas, its canvas group and its raycasters together.
 * Initialize has to run first, because it looks up the canvas and the raycasters. Until then, or
 * once the canvas is gone, Show and Hide return without touching anything.
 */
#include "framework/ui/BaseView.h"

#include "framework/ui/SceneAccess.h"
#include "framework/ui/TransitionMap.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::UI {

BaseView::~BaseView() = default;

Host::UI::Canvas* BaseView::Canvas() const { return canvas_.get(); }

Host::UI::CanvasGroup& BaseView::CanvasGroup() {
    if (auto* cached = _canvasGroup.get()) return *cached;
    auto* group = GetComponent<Host::UI::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<Host::UI::CanvasGroup>();
    _canvasGroup = group;
    return *group;
}

bool BaseView::IsShowing() const {
    const auto* canvas = canvas_.get();
    return canvas && canvas->enabled();
}

void BaseView::Initialize() {
    if (initialized_) return;
    // Set before the lookups, so a view without a canvas logs its error once and later calls
    // return at the top.
    initialized_ = true;
    gameObject().SetActive(true);
    canvas_ = GetComponent<Host::UI::Canvas>();
    _graphicRaycasters.clear();
    // The list is taken once: a raycaster added under the view later is not switched by Show or
    // Hide.
    for (auto* raycaster : GetComponentsInChildren<Host::UI::GraphicRaycaster>(true)) _graphicRaycasters.emplace_back(raycaster);
    if (!canvas_) Host::Log::Error("Canvas not found on view " + detail::ShortTypeName(typeid(*this)));
}

void BaseView::SetRaycasters(bool enabled) {
    for (const auto& handle : _graphicRaycasters) {
        if (auto* raycaster = handle.get()) raycaster->SetEnabled(enabled);
    }
}

void BaseView::Show() {
    Host::UI::Canvas* canvas = canvas_.get();
    if (!canvas) return;
    // Enabled before the event, so a listener of OnShowing already finds IsShowing true, though
    // the group's alpha and input flags are set only afterwards.
    canvas->SetEnabled(true);
    OnShowing.Invoke();
    TransitionMap::PushBlockingView(*this);
    auto& group = CanvasGroup();
    group.alpha = 1.f;
    group.interactable = true;
    group.blocksRaycasts = true;
    SetRaycasters(true);
}

void BaseView::Hide() {
    Host::UI::Canvas* canvas = canvas_.get();
    if (!canvas) return;
    canvas->SetEnabled(false);
    auto& group = CanvasGroup();
    group.alpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;
    SetRaycasters(false);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::BaseView, Host::Behaviour);
