/*
 * Passes a tap on the wrapped button on to OnClick with this component as the argument, and
 * reaches the label and overlay through handles that may be empty.
 */
#include "framework/localization/LanguageButton.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Text.h"

namespace Tallowpine::Localization {

std::string LanguageButton::LanguageName() const {
    // Without a live _button the search starts at this component; when no label is found the name
    // is empty.
    const Host::Component* root = _button.get();
    if (!root) root = this;
    if (const auto* label = root->GetComponentInChildren<Host::UI::TextLabel>(true)) return label->text();
    return {};
}

void LanguageButton::SetActiveSelection(bool active) {
    if (Host::UI::Image* overlay = _selectionOverlayImage.get()) overlay->gameObject().SetActive(active);
}

void LanguageButton::Awake() {
    // The handle is read only here, so a button assigned after Awake gets no subscription.
    if (Host::UI::Button* button = _button.get()) {
        KeepListener(button->onClick.AddListener([this] {
            if (OnClick.listenerCount() > 0) OnClick.Invoke(this);
        }));
    }
}

void LanguageButton::DeclareFields(Host::TypeBuilder<LanguageButton>& builder) {
    builder.Field("_language", &LanguageButton::_language)
        .Field("_button", &LanguageButton::_button)
        .Field("_selectionOverlayImage", &LanguageButton::_selectionOverlayImage);
}

}  // namespace Tallowpine::Localization

HOST_REGISTER_TYPE(Tallowpine::Localization::LanguageButton, Host::Behaviour);
