#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"

#include "framework/pooling/PoolFactory.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

void ConfirmCraftItemDialog::Awake() {
    if (auto* b = closeButton.get()) b->onClick.AddListener([this] { Hide(); });
    if (auto* b = cancelButton.get()) b->onClick.AddListener([this] { Hide(); });
    if (auto* b = okButton.get()) b->onClick.AddListener([this] { OnClickOk(); });
}

void ConfirmCraftItemDialog::OnClickOk() {
    if (isHiding()) return;
    // Taken first: an OK pressed again while the dialog hides must not pay twice.
    const Tallowpine::UI::DialogEvent ok = std::move(_onOk);
    _onOk.Clear();
    ok.Invoke();
    Hide();
}

void ConfirmCraftItemDialog::Hide() {
    if (isHiding()) return;
    SimpleAnimModalDialog::Hide();
    _onOk.Clear();
    const Tallowpine::UI::DialogEvent hidden = std::move(OnHide);
    OnHide.Clear();
    hidden.Invoke();
}

void ConfirmCraftItemDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void ConfirmCraftItemDialog::DeclareFields(Host::TypeBuilder<ConfirmCraftItemDialog>& builder) {
    builder.Field("closeButton", &ConfirmCraftItemDialog::closeButton)
        .Field("cancelButton", &ConfirmCraftItemDialog::cancelButton)
        .Field("okButton", &ConfirmCraftItemDialog::okButton);
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ConfirmCraftItemDialog, Tallowpine::UI::SimpleAnimModalDialog);
