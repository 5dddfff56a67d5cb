#pragma once
// The not-enough-currency dialog the menu's screens open when a price is out of reach.

#include <functional>
#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/ModalDialogManager.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"

namespace Framework::Menus {

// Not enough gold or gems: OK hides it and runs OnOk (the shop), the ad button hides it and runs
// onAdsREward (the fixed top-up for an ad). Each opening is a fresh copy: once hidden it is
// destroyed, not pooled.
class DialogNotEnoughMoney : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    Host::Handle<Host::UI::Button> okBtn, adsBtn;
    Host::RuntimeOnly<std::function<void()>> OnOk, onAdsREward;
    Host::RuntimeOnly<std::string> descText, adsText;
    void PressOk() {
        Hide();
        if (const auto& ok = OnOk.value()) ok();
    }
    void PressAds() {
        Hide();
        if (const auto& ads = onAdsREward.value()) ads();
    }
    static void DeclareFields(Host::TypeBuilder<DialogNotEnoughMoney>& builder);

    // Its layout (the dialog shell, the OK and ad buttons) and its row of the dialog table.
    static const char* TemplateKey() { return "dialogs/DialogNotEnoughMoney"; }
    static void RegisterTemplate();
    static Tallowpine::UI::ModalDialogData DialogData();

protected:
    void Awake() override;
    void OnHideComplete() override;
};

}  // namespace Framework::Menus
