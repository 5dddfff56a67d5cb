#pragma once
// The sign-in dialog with its gift: the player picks a social, games-services or guest login; a
// loading dialog covers each attempt, and its outcome goes to onLogin, a toast and the dialog's close.
// The account service sits on the save floor: whoever opens the dialog hands it the sign-ins.

#include <functional>
#include <optional>
#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "game/core/Hook.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"

namespace Framework {

class GeneralItemIconSlot;

// The account service's sign-ins as the dialog calls them, handed to it by its opener.
struct LoginAccountCalls {
    using Done = std::function<void(bool success)>;
    Hook<void(Done)> loginFacebook{"loginFacebook"};
    Hook<void(Done)> loginGoogle{"loginGoogle"};
    Hook<void(Done)> loginDevice{"loginDevice"};
    // The member name of the current account type ("DeviceUniqueIdentifier").
    Hook<std::string()> accountTypeName{"accountTypeName"};
    // The account save's name; none clears it.
    Hook<void(std::optional<std::string>)> setAccountName{"setAccountName"};
};

class LoginModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    static constexpr const char* kFailedKey = "Noti_AccountFailedAuthenticate";

    Host::Handle<Host::UI::Button> closeButton, facebook, google, apple, gameCenter, guestAccount;
    Host::Handle<GeneralItemIconSlot> signInGift;
    std::function<void(bool)> onLogin;
    // Set by the opener: a new loading dialog shown (none when it cannot open), and the hero's name
    // the guest account takes (none when the scene manager is not the game's hub).
    Host::RuntimeOnly<std::function<Tallowpine::UI::BaseModalDialog*()>> openLoadingDialog;
    Host::RuntimeOnly<std::function<std::optional<std::string>()>> playerName;

    // Set by the opener with every sign-in filled (SetAccountCalls checks); a dialog opened
    // without them fails each sign-in it is asked for.
    void SetAccountCalls(LoginAccountCalls calls);

    void Show() override;
    // Hides the loading dialog of an earlier attempt and shows a new one.
    void GetNewLoadingDialog();
    void OnClickLoginFacebook();
    void OnClickLoginSocialAccount();
    void OnClickLoginDevice();
    // The platform's own sign-in is not offered: nothing.
    void OnClickLoginApple() {}
    void OnLogin(bool success);

    Tallowpine::UI::BaseModalDialog* LoadingDialog() const { return _loadingDialog.get(); }

    static void DeclareFields(Host::TypeBuilder<LoginModalDialog>& builder);
    // The template "dialogs/LoginModalDialog" (again after an engine reset); callers add its
    // dialog-table row under GenericOk.
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/LoginModalDialog"; }

protected:
    void Awake() override;
    void OnHideComplete() override;

private:
    // The attempt's outcome reaches only this life of the pooled copy.
    LoginAccountCalls::Done Finish();

    Host::Handle<Tallowpine::UI::BaseModalDialog> _loadingDialog;
    Host::RuntimeOnly<LoginAccountCalls> _accountCalls;
    int _life = 0;  // counts the shows of this pooled copy
};

}  // namespace Framework
