#include "game/features/services/LoginModalDialog.h"

#include "framework/ui/DialogShell.h"
#include "framework/pooling/PoolFactory.h"
#include "game/features/items/IconSlotStandIns.h"
#include "host/core/TypeRegistry.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"

namespace Framework {

void LoginModalDialog::BeginSignIn() {
    if (auto* overlay = loadingOverlay.get()) overlay->SetActive(true);
}

void LoginModalDialog::OnSignInAttempted(bool success) {
    if (auto* overlay = loadingOverlay.get()) overlay->SetActive(false);
    if (onLogin) onLogin(success);
}

void LoginModalDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void LoginModalDialog::DeclareFields(Host::TypeBuilder<LoginModalDialog>& builder) {
    builder.Field("signInGift", &LoginModalDialog::signInGift).Field("loadingOverlay", &LoginModalDialog::loadingOverlay);
}

void LoginModalDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        namespace W = Host::UI;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        Host::GameObject& gift = Host::GameObject::CreateWithRect("SignInGift", &panel.transform());
        auto& slot = gift.AddComponent<GeneralItemIconSlot>();
        Host::GameObject& overlay = Host::GameObject::CreateWithRect("Loading", &panel.transform());
        overlay.SetActive(false);
        auto& dialog = root.AddComponent<LoginModalDialog>();
        dialog.canvasGroup = Host::Handle<W::CanvasGroup>(group);
        dialog.signInGift = Host::Handle<GeneralItemIconSlot>(slot);
        dialog.loadingOverlay = Host::Handle<Host::GameObject>(overlay);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::LoginModalDialog, Tallowpine::UI::SimpleAnimModalDialog);
