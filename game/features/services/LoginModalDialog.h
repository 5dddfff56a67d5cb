#pragma once
// The sign-in dialog with its gift: the player picks a login, the dialog shows its loading overlay
// while the attempt runs and, after each attempt, hides the overlay and tells onLogin the outcome.

#include <functional>

#include "framework/ui/BaseModalDialog.h"
#include "host/core/GameObject.h"
#include "host/core/Handle.h"

namespace Framework {

class GeneralItemIconSlot;

class LoginModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<GeneralItemIconSlot> signInGift;
    Host::Handle<Host::GameObject> loadingOverlay;
    std::function<void(bool)> onLogin;

    // A sign-in attempt starts (the overlay shows) and ends with its outcome.
    void BeginSignIn();
    void OnSignInAttempted(bool success);

    static void DeclareFields(Host::TypeBuilder<LoginModalDialog>& builder);
    // The template "dialogs/LoginModalDialog" (again after an engine reset); callers add its
    // dialog-table row under GenericOk.
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/LoginModalDialog"; }

protected:
    void OnHideComplete() override;
};

}  // namespace Framework
