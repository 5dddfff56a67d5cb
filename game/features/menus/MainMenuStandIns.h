#pragma once
// Thin stand-ins for what the main page opens before their screens land: the offer buttons above
// the page, and the daily-reward and black-market dialogs
// (registered by no dialog table yet, so the dialog manager logs and opens nothing).

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"

namespace Framework::Menus {

// The page's offer buttons (first purchase, packages, limited sale), shown with the page.
class TopMenuRewardPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

class BlackMarketModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {};

}  // namespace Framework::Menus
