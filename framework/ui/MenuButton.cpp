/*
 * Passes callbacks on to the click event of the button behind _button and does nothing while that
 * handle is empty, so a callback added then is not kept for later.
 */
#include "framework/ui/MenuButton.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::UI {

void MenuButton::AddCallback(const Host::Callback<>& action) {
    if (Host::UI::Button* button = _button.get()) button->onClick.AddListener(action);
}

void MenuButton::RemoveCallback(const Host::Callback<>& action) {
    if (Host::UI::Button* button = _button.get()) button->onClick.RemoveListener(action);
}

}  // namespace Tallowpine::UI

HOST_REGISTER_TYPE(Tallowpine::UI::MenuButton, Tallowpine::UI::NotifiableScenelet)
    .Field("_button", &Tallowpine::UI::MenuButton::_button);
HOST_REGISTER_TYPE(Tallowpine::UI::NotifiableButton, Tallowpine::UI::MenuButton);
