/*
 * Lists the dialog's two texts and two buttons as named fields and registers the type with its
 * animated modal base; the behaviour itself is inline in the class.
 */
#include "game/features/items/ui/FullInventoryDialog.h"

#include "host/core/TypeRegistry.h"

namespace Framework {

void FullInventoryDialog::DeclareFields(Host::TypeBuilder<FullInventoryDialog>& builder) {
    builder.Field("_contentText", &FullInventoryDialog::_contentText)
        .Field("_capacityText", &FullInventoryDialog::_capacityText)
        .Field("_cancelButton", &FullInventoryDialog::_cancelButton)
        .Field("_addMoreSlotButton", &FullInventoryDialog::_addMoreSlotButton);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::FullInventoryDialog, Tallowpine::UI::SimpleAnimModalDialog);
