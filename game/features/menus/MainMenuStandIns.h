#pragma once
// Thin stand-ins for what the main page opens before their screens land: the community panel of the settings, and the daily-reward and black-market dialogs
// (registered by no dialog table yet, so the dialog manager logs and opens nothing).

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"

namespace Framework::Menus {

// The settings' community panel (links and the gift-code field).
class CommunityPresenter : public Tallowpine::UI::BaseViewPresenter {
public:
    using BaseViewPresenter::BaseViewPresenter;

protected:
    void AddViews() override {}
    void AddChildren() override {}
};

class BlackMarketModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {};

}  // namespace Framework::Menus
