/*
 * Wires the not-enough-currency dialog's two buttons to its press handlers when it awakes,
 * destroys the dialog's object once hiding has finished, and registers its type and fields.
 */
#include "game/features/menus/MenuStandIns.h"

#include "host/core/Objects.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

void DialogNotEnoughMoney::Awake() {
    // The base class awakes first; a button the layout lacks is skipped.
    SimpleAnimModalDialog::Awake();
    if (auto* b = adsBtn.get()) b->onClick.AddListener([this] { PressAds(); });
    if (auto* b = okBtn.get()) b->onClick.AddListener([this] { PressOk(); });
}

void DialogNotEnoughMoney::OnHideComplete() { Host::Destroy(gameObject()); }

void DialogNotEnoughMoney::DeclareFields(Host::TypeBuilder<DialogNotEnoughMoney>& builder) {
    builder.Field("okBtn", &DialogNotEnoughMoney::okBtn).Field("adsBtn", &DialogNotEnoughMoney::adsBtn);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::DialogNotEnoughMoney, Tallowpine::UI::SimpleAnimModalDialog);
