#pragma once
// Thin stand-ins for what the main page opens before its screen lands: the black-market dialog
// (registered by no dialog table yet, so the dialog manager logs and opens nothing).

#include "framework/ui/BaseModalDialog.h"
#include "framework/ui/BaseViewPresenter.h"

namespace Framework::Menus {

class BlackMarketModalDialog : public Tallowpine::UI::SimpleAnimModalDialog {};

}  // namespace Framework::Menus
