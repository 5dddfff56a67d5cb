#pragma once
// The stock dialogs' templates, built with the UI toolkit: each a canvas with a panel, its labels
// and buttons named as the fields they fill ("YesButton", "ContentText"...), so screens and
// tests reach them by name. Register makes them known to the template registry under
// "dialogs/<Class>"; Table is the dialog table rows that serve them.

#include <string>
#include <vector>

#include "framework/ui/ModalDialogManager.h"

namespace Tallowpine::UI {

class StockDialogTemplates {
public:
    // The keys, one per stock dialog.
    static const std::vector<std::string>& Keys();
    // Registers every stock template (again after an engine reset).
    static void Register();
    // The dialog table rows for the stock dialogs (templates built on first use).
    static std::vector<ModalDialogData> Table();
};

}  // namespace Tallowpine::UI
