#pragma once
// The layouts of the package popups and of their host: the host dialog's row of the dialog table,
// and one popup template per popup path of the store table. A popup path names its template; the
// store manager loads it when the offer shows.

#include "framework/ui/ModalDialogManager.h"

namespace Framework::Shop {

struct PackagePopupLayouts {
    // The host dialog's template.
    static constexpr const char* kHost = "dialogs/PackageModalController";
    // One store item with its price tag and reward icons.
    static constexpr const char* kStorePackage = "Popups/StorePackage";
    // Several store items, one line each with its own buy button.
    static constexpr const char* kGroupPackage = "Popups/GroupPackage";
    // The same with the time left until the sales come back.
    static constexpr const char* kLimitSaleGroupPackage = "Popups/LimitSaleGroupPackage";
    // The store table's popups laid out as a one-item popup with its reward icons.
    static constexpr const char* kOneItemPopups[] = {"Popups/StarterPack", "Popups/CostumeLion", "Popups/Witch",
                                                     "Popups/Fighter"};

    // Every layout (again after an engine reset).
    static void Register();
    // The host's row of the dialog table: the store manager asks for it under GenericOk.
    static Tallowpine::UI::ModalDialogData HostDialogData();
};

}  // namespace Framework::Shop
