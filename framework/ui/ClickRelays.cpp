/*
 * Small components that turn pointer and button input into callbacks or direct changes to objects.
 * A callback is checked before it is called, so an unset one is ignored, and a widget whose handle
 * is empty is skipped.
 */
#include "framework/ui/ClickRelays.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

namespace {
void EnableAll(const std::vector<Host::Handle<Host::UI::Image>>& images, bool enable) {
    for (const auto& handle : images) {
        if (Host::UI::Image* image = handle.get()) image->SetEnabled(enable);
    }
}
}  // namespace

// Fires on the press, not the release, and passes itself so that one handler can serve several
// buttons.
void SelectableButton::OnPointerDown(const Host::UI::PointerEventData&) {
    if (OnClick) OnClick(*this);
}

void SelectableButton::SetActiveHighlightImage(bool active) {
    if (Host::UI::Image* image = _highlightImage.get()) image->SetEnabled(active);
}

void ClickDetectionEvent::OnPointerDown(const Host::UI::PointerEventData&) {
    if (onClick) onClick();
}

// Switches off the whole object, so something else has to activate it again.
void DisableOnClick::OnPointerClick(const Host::UI::PointerEventData&) { gameObject().SetActive(false); }

void SetButton::ToggleSetOne(bool enable) { EnableAll(buttonSet1, enable); }
void SetButton::ToggleSetTwo(bool enable) { EnableAll(buttonSet2, enable); }

void TabButtonTMP::Awake() {
    if (Host::UI::Button* b = button.get()) {
        // The lambda captures this, so its token is handed to KeepListener. OnClickTab is read at
        // click time and may be set after Awake, but the button must be assigned before it.
        KeepListener(b->onClick.AddListener([this] {
            if (OnClickTab) OnClickTab();
        }));
    }
}

void TabButtonTMP::SetVisibleActive(bool active) {
    // Image and label are handled separately, so a tab with only one of them still changes color.
    if (Host::UI::Image* image = btnImage.get()) image->color = active ? EnableColor : DisableColor;
    if (Host::UI::RichText* label = textMeshPro.get()) label->color = active ? textActiveColor : textDisableColor;
}

// Overwrites both handles with what the search finds; btnImage is not looked up and has to be
// assigned separately.
void TabButtonTMP::Reset() {
    button = gameObject().GetComponentInChildren<Host::UI::Button>(true);
    textMeshPro = gameObject().GetComponentInChildren<Host::UI::RichText>(true);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::SelectableButton, Host::Behaviour)
    .Field("_highlightImage", &Tallowpine::UI::SelectableButton::_highlightImage);
HOST_REGISTER_TYPE(Tallowpine::UI::ClickDetectionEvent, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::UI::DisableOnClick, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::UI::SetButton, Host::Behaviour).Field("button", &Tallowpine::UI::SetButton::button);
HOST_REGISTER_TYPE(Tallowpine::UI::TabButtonTMP, Host::Behaviour)
    .Field("button", &Tallowpine::UI::TabButtonTMP::button)
    .Field("btnImage", &Tallowpine::UI::TabButtonTMP::btnImage)
    .Field("textMeshPro", &Tallowpine::UI::TabButtonTMP::textMeshPro)
    .Field("tabIndex", &Tallowpine::UI::TabButtonTMP::tabIndex);
