/*
 * Keeps a cell's chosen state in the active flag of its check image and hands a tap on to the
 * action its tab has set; a tap without an action does nothing.
 */
#include "game/features/items/ui/PetInventorySlot.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Graphic.h"

namespace Framework {

bool PetInventorySlot::IsSelected() const {
    // Without a check image the cell reads as not selected, and SetActiveCheckImage has no effect.
    const auto* check = _checkImage.get();
    return check && check->gameObject().activeSelf();
}

void PetInventorySlot::SetActiveCheckImage(bool on) {
    if (auto* check = _checkImage.get()) check->gameObject().SetActive(on);
}

void PetInventorySlot::OnPointerClick(const Host::UI::PointerEventData&) {
    // Copied: the tap may hand the cell back to its pool, which clears the action.
    const std::function<void()>& current = OnClick;
    if (!current) return;
    const std::function<void()> action = current;
    action();
}

void PetInventorySlot::DeclareFields(Host::TypeBuilder<PetInventorySlot>& builder) { builder.Field("_checkImage", &PetInventorySlot::_checkImage); }

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::PetInventorySlot, Framework::UIBaseItemSlot);
