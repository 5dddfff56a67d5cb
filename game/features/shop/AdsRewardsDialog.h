#pragma once
// The rewarded-ads gift dialog, opened without filling anything.

#include "framework/ui/BaseModalDialog.h"

namespace Framework {

class AdsRewardsDialog : public Tallowpine::UI::SimpleAnimModalDialog {
public:
    // The template "dialogs/AdsRewardsDialog" (again after an engine reset); callers add its
    // dialog-table row under GenericOk.
    static void RegisterTemplate();
    static const char* TemplateKey() { return "dialogs/AdsRewardsDialog"; }

protected:
    void OnHideComplete() override;
};

}  // namespace Framework
