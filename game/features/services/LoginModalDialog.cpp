/*
 * Runs a sign-in attempt from a button click to its outcome. Awake wires the buttons to the click
 * handlers; each handler opens a fresh loading dialog and passes the completion built by Finish to
 * one of the injected account calls. That completion leads to OnLogin, which clears the loading
 * dialog, reports the result and hides this dialog, and the finished hide returns the object to
 * its pool. Since copies are reused, the life counter raised in Show ties each answer to the
 * showing that asked for it.
 */
#include "game/features/services/LoginModalDialog.h"

#include "framework/pooling/PoolFactory.h"
#include "framework/ui/DialogShell.h"
#include "game/core/HookWalk.h"
#include "game/core/ServiceLocator.h"
#include "game/features/items/ui/IconSlots.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/Toasts.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/Text.h"

namespace Framework {

namespace LoginModalDialogFile {

// Does nothing if either handle is empty, so a layout may lack a button. The click captures
// handles instead of raw pointers: once the dialog is gone, a late click finds null and is
// ignored.
void WireClick(const Host::Handle<Host::UI::Button>& button, Host::Handle<LoginModalDialog> dialog, void (LoginModalDialog::*handler)()) {
    Host::UI::Button* b = button.get();
    LoginModalDialog* owner = dialog.get();
    if (b && owner)
        owner->KeepListener(b->onClick.AddListener([dialog, handler] {
            if (LoginModalDialog* d = dialog.get()) (d->*handler)();
        }));
}

void SetShown(const Host::Handle<Host::UI::Button>& button, bool shown) {
    if (Host::UI::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// The label's text component is created without a text. The returned reference belongs to the new
// object under the parent, so callers must not delete it.
Host::UI::Button& AddLoginButton(Host::Transform& parent, const char* name) {
    Host::GameObject& object = Host::GameObject::CreateWithRect(name, &parent);
    auto& button = object.AddComponent<Host::UI::Button>();
    Host::GameObject::CreateWithRect("Label", &object.transform()).AddComponent<Host::UI::Text>();
    return button;
}

}  // namespace LoginModalDialogFile

void LoginModalDialog::SetAccountCalls(LoginAccountCalls calls) {
    // The check comes before the move, while the argument still holds its hooks.
    RequireHooks(calls, "LoginAccountCalls");
    static_cast<LoginAccountCalls&>(_accountCalls) = std::move(calls);
}

void LoginModalDialog::Awake() {
    SimpleAnimModalDialog::Awake();
    using LoginModalDialogFile::WireClick;
    const Host::Handle<LoginModalDialog> self(this);
    WireClick(closeButton, self, &LoginModalDialog::Hide);
    WireClick(facebook, self, &LoginModalDialog::OnClickLoginFacebook);
    WireClick(google, self, &LoginModalDialog::OnClickLoginSocialAccount);
    // Shares the Google handler, so both buttons end in loginGoogle.
    WireClick(gameCenter, self, &LoginModalDialog::OnClickLoginSocialAccount);
    WireClick(apple, self, &LoginModalDialog::OnClickLoginApple);
    WireClick(guestAccount, self, &LoginModalDialog::OnClickLoginDevice);
}

void LoginModalDialog::Show() {
    // Raised before anything else in the show, so answers still pending from an earlier showing
    // are already outdated.
    ++_life;
    SimpleAnimModalDialog::Show();
    using LoginModalDialogFile::SetShown;
    // Set on each show, because a pooled copy keeps the button states of its last use.
    SetShown(guestAccount, true);
    SetShown(facebook, true);
    SetShown(google, true);
    SetShown(apple, false);
    SetShown(gameCenter, false);
}

void LoginModalDialog::GetNewLoadingDialog() {
    if (Tallowpine::UI::BaseModalDialog* shown = _loadingDialog.get()) shown->Hide();
    // Cleared before the opener is tried, so without an opener the handle stays empty and OnLogin
    // has nothing to hide.
    _loadingDialog = nullptr;
    if (openLoadingDialog) _loadingDialog = Host::Handle<Tallowpine::UI::BaseModalDialog>(openLoadingDialog());
}

LoginAccountCalls::Done LoginModalDialog::Finish() {
    // The life is copied at the time of the click. If an attempt starts in life 1 and the copy is
    // shown again as life 2 before the answer comes, 1 no longer matches 2 and the answer is
    // dropped. The handle covers the other case, a dialog already destroyed.
    return [dialog = Host::Handle<LoginModalDialog>(this), life = _life](bool success) {
        LoginModalDialog* d = dialog.get();
        if (d && d->_life == life) d->OnLogin(success);
    };
}

void LoginModalDialog::OnClickLoginFacebook() {
    // The loading dialog must be up before the sign-in starts: a call that answers at once runs
    // OnLogin inside the next line, and that has to find the dialog to hide it.
    GetNewLoadingDialog();
    _accountCalls.loginFacebook(Finish());
}

void LoginModalDialog::OnClickLoginSocialAccount() {
    GetNewLoadingDialog();
    _accountCalls.loginGoogle(Finish());
}

void LoginModalDialog::OnClickLoginDevice() {
    GetNewLoadingDialog();
    // The device login calls back at once, so the account is named after the toast has gone out.
    _accountCalls.loginDevice(Finish());
    // Without a playerName function the account gets no name, which clears the saved one.
    _accountCalls.setAccountName(playerName ? playerName() : std::nullopt);
}

void LoginModalDialog::OnLogin(bool success) {
    if (Tallowpine::UI::BaseModalDialog* loading = _loadingDialog.get()) loading->Hide();
    _loadingDialog = nullptr;
    // The listener hears the result before the toast and while this dialog is still up; it may be
    // unset.
    if (onLogin) onLogin(success);
    if (success) {
        // The type name is read only now, after the login, so it names the account just signed in,
        // as in "Login DeviceUniqueIdentifier success".
        Host::Platform::ShowToast("Login " + _accountCalls.accountTypeName() + " success");
    } else {
        Host::Platform::ShowToast(ServiceLocatorUtils::LocalizeFormat(kFailedKey, std::string("server")));
    }
    // Failure closes the dialog as well, so another try needs a new show.
    Hide();
}

void LoginModalDialog::OnHideComplete() { Tallowpine::Pooling::PoolFactory::Despawn(&gameObject()); }

void LoginModalDialog::DeclareFields(Host::TypeBuilder<LoginModalDialog>& builder) {
    // Only the widget handles are declared; the callbacks and account calls are left to the
    // opener.
    builder.Field("closeButton", &LoginModalDialog::closeButton)
        .Field("facebook", &LoginModalDialog::facebook)
        .Field("google", &LoginModalDialog::google)
        .Field("apple", &LoginModalDialog::apple)
        .Field("gameCenter", &LoginModalDialog::gameCenter)
        .Field("guestAccount", &LoginModalDialog::guestAccount)
        .Field("signInGift", &LoginModalDialog::signInGift);
}

void LoginModalDialog::RegisterTemplate() {
    Host::TemplateRegistry::Register(TemplateKey(), [](Host::GameObject& root) {
        namespace W = Host::UI;
        using LoginModalDialogFile::AddLoginButton;
        const auto [panel, group] = Tallowpine::UI::BuildDialogShell(root);
        Host::Transform& buttons = panel.transform();
        W::Button& close = AddLoginButton(buttons, "Close");
        W::Button& social = AddLoginButton(buttons, "Facebook");
        W::Button& games = AddLoginButton(buttons, "Google");
        W::Button& platform = AddLoginButton(buttons, "Apple");
        W::Button& center = AddLoginButton(buttons, "GameCenter");
        W::Button& guest = AddLoginButton(buttons, "Guest");
        Host::GameObject& gift = Host::GameObject::CreateWithRect("SignInGift", &panel.transform());
        auto& slot = gift.AddComponent<GeneralItemIconSlot>();
        auto& dialog = root.AddComponent<LoginModalDialog>();
        dialog.canvasGroup = Host::Handle<W::CanvasGroup>(group);
        dialog.closeButton = &close;
        dialog.facebook = &social;
        dialog.google = &games;
        dialog.apple = &platform;
        dialog.gameCenter = &center;
        dialog.guestAccount = &guest;
        dialog.signInGift = Host::Handle<GeneralItemIconSlot>(slot);
    });
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::LoginModalDialog, Tallowpine::UI::SimpleAnimModalDialog);
