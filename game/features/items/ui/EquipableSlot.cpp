/*
 * Clears worn-item slots and routes a costume's toggle to the action last set. Widget handles may
 * be empty, so they are checked before use. A switch by the player runs the stored action, while
 * ActiveCostume changes the toggle silently, so a redraw can set it without calling back.
 */
#include "game/features/items/ui/EquipableSlot.h"

#include "host/core/TypeRegistry.h"

namespace Framework {

void EquipableSlot::Reset() {
    if (auto* icon = IconSlot.get()) {
        icon->Reset();
        icon->gameObject().SetActive(false);
    }
    if (auto* cell = inventorySlot.get()) cell->Reset();
    Item = Items::ItemPtr();
}

void EquipableSlot::DeclareFields(Host::TypeBuilder<EquipableSlot>& builder) {
    builder.Field("IconSlot", &EquipableSlot::IconSlot)
        .Field("inventorySlot", &EquipableSlot::inventorySlot)
        .Field("iconRoot", &EquipableSlot::iconRoot);
}

void CostumeEquipableSlot::ActiveCostume(bool on) {
    if (auto* toggle = activeToggle.get()) toggle->SetIsOnWithoutNotify(on);
}

void CostumeEquipableSlot::SetToggleCallback(std::function<void(CostumeEquipableSlot&, bool)> action) {
    // Stored before the early return below, so a repeated call still replaces the action.
    _callback = std::move(action);
    auto* toggle = activeToggle.get();
    // One listener for the widget's life: each redraw of the worn items only swaps the action.
    if (!toggle || _listening.get()) return;
    _listening = true;
    // The listener reads the stored action when the toggle changes instead of capturing it, and
    // does nothing if the handle no longer yields the widget.
    KeepListener(
        toggle->onValueChanged.AddListener([self = Host::Handle<CostumeEquipableSlot>(this)](bool on) {
            if (CostumeEquipableSlot* slot = self.get(); slot && slot->_callback) slot->_callback(*slot, on);
        }));
}

void CostumeEquipableSlot::DeclareFields(Host::TypeBuilder<CostumeEquipableSlot>& builder) {
    builder.Field("activeToggle", &CostumeEquipableSlot::activeToggle);
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::EquipableSlot, Host::Behaviour);
HOST_REGISTER_TYPE(Framework::CostumeEquipableSlot, Framework::EquipableSlot);
