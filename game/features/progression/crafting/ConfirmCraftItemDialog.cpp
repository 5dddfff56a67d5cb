/*
 * Runs one confirmation from button click to pool. Close and cancel call Hide directly, while OK
 * runs its action first; Hide starts the base class's hide, drops a leftover OK action and fires
 * the hide listeners, and the object returns to the pool once the hide completes. Both action
 * lists are moved out before they are invoked, so nothing carries over to the next showing.
 */
#include "game/features/progression/crafting/ConfirmCraftItemDialog.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "framework/ui/DialogId.h"
#include "host/ui/Canvas.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Graphic.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Progression {

void ConfirmCraftItemDialog::Awake() {
    // An unset button is skipped, so a layout lacking one still gets its other listeners.
    if (auto* b = closeButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
    if (auto* b = cancelButton.get()) KeepListener(b->onClick.AddListener([this] { Hide(); }));
    if (auto* b = okButton.get()) KeepListener(b->onClick.AddListener([this] { OnClickOk(); }));
}

void ConfirmCraftItemDialog::OnClickOk() {
    if (isHiding()) return;
    // Taken first: an OK pressed again while the dialog hides must not pay twice.
    const Tallowpine::UI::DialogEvent ok = std::move(_onOk);
    // A moved-from event is not guaranteed to be empty, so it is emptied explicitly.
    _onOk.Clear();
    ok.Invoke();
    Hide();
}

void ConfirmCraftItemDialog::Hide() {
    if (isHiding()) return;
    SimpleAnimModalDialog::Hide();
    // After close or cancel the OK action has not run; left here, it would run in a later showing.
    _onOk.Clear();
    // Moved out first, so a listener that adds another hide action does not change the list being
    // invoked.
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

void ConfirmCraftItemDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
        Host::GameObject& panel = shell.panel;
        auto& dialog = root.AddComponent<ConfirmCraftItemDialog>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(shell.group);
        dialog.closeButton = &Tallowpine::UI::AddShellButton(panel, "CloseButton");
        dialog.cancelButton = &Tallowpine::UI::AddShellButton(panel, "CancelButton");
        dialog.okButton = &Tallowpine::UI::AddShellButton(panel, "OkButton");
    });
}

Tallowpine::UI::ModalDialogData ConfirmCraftItemDialog::DialogData() {
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<ConfirmCraftItemDialog>(DialogId::GenericYesNo, Host::TemplateRegistry::Get(TemplateKey()));
}

}  // namespace Framework::Progression

HOST_REGISTER_TYPE(Framework::Progression::ConfirmCraftItemDialog, Tallowpine::UI::SimpleAnimModalDialog);
