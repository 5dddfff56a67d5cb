/*
 * Lays out the not-enough-currency dialog from the shared dialog shell plus two buttons, and ties
 * those buttons to the press handlers. DialogData is the way in: it makes sure the layout is
 * registered and pairs it with the dialog's id. Awake then attaches the handlers, and the end of
 * the hide destroys the object.
 */
#include "game/features/menus/DialogNotEnoughMoney.h"

#include "framework/ui/DialogId.h"
#include "framework/ui/DialogShell.h"
#include "host/core/Objects.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/core/TypeRegistry.h"

namespace Framework::Menus {

void DialogNotEnoughMoney::Awake() {
    SimpleAnimModalDialog::Awake();
    // A button handle that is empty is skipped, so a layout with just one of the two buttons still
    // works.
    if (auto* b = adsBtn.get()) KeepListener(b->onClick.AddListener([this] { PressAds(); }));
    if (auto* b = okBtn.get()) KeepListener(b->onClick.AddListener([this] { PressOk(); }));
}

void DialogNotEnoughMoney::OnHideComplete() { Host::Destroy(gameObject()); }

void DialogNotEnoughMoney::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        const Tallowpine::UI::DialogShell shell = Tallowpine::UI::BuildDialogShell(root);
        auto& dialog = root.AddComponent<DialogNotEnoughMoney>();
        dialog.canvasGroup = Host::Handle<Host::UI::CanvasGroup>(shell.group);
        dialog.okBtn = &Tallowpine::UI::AddShellButton(shell.panel, "OkButton");
        dialog.adsBtn = &Tallowpine::UI::AddShellButton(shell.panel, "AdsButton");
    });
}

Tallowpine::UI::ModalDialogData DialogNotEnoughMoney::DialogData() {
    // Registers on first use, so callers need no setup step and the Get below finds its entry.
    if (!Host::TemplateRegistry::Has(TemplateKey())) RegisterTemplate();
    return Tallowpine::UI::ModalDialogData::Of<DialogNotEnoughMoney>(DialogId::GenericYesNo, Host::TemplateRegistry::Get(TemplateKey()));
}

void DialogNotEnoughMoney::DeclareFields(Host::TypeBuilder<DialogNotEnoughMoney>& builder) {
    // The callbacks and texts are RuntimeOnly and stay undeclared; they belong to one opening.
    builder.Field("okBtn", &DialogNotEnoughMoney::okBtn).Field("adsBtn", &DialogNotEnoughMoney::adsBtn);
}

}  // namespace Framework::Menus

HOST_REGISTER_TYPE(Framework::Menus::DialogNotEnoughMoney, Tallowpine::UI::SimpleAnimModalDialog);
