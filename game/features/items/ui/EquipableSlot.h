#pragma once
// The worn-item widgets of the inventory's equip view: one per equipment slot, and its costume
// form, which adds the toggle for whether the hero shows that costume.

#include <functional>

#include "game/features/items/EquipableItem.h"
#include "game/features/items/ui/IconSlots.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/ui/Selectable.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework {

// One worn slot: its icon slot with the embedded cell, and the root the highlight marker sits on.
class EquipableSlot : public Host::Behaviour {
public:
    Host::Handle<GeneralItemIconSlot> IconSlot;
    Host::Handle<InventorySlot> inventorySlot;  // the cell embedded in the icon slot
    Host::Handle<Host::Transform> iconRoot;     // where the highlight marker sits
    Host::RuntimeOnly<Items::ItemPtr> Item;

    // Hides the icon slot, resets it and forgets the item.
    void Reset();
    static void DeclareFields(Host::TypeBuilder<EquipableSlot>& builder);
};

// A worn costume, with a toggle for whether the hero shows it.
class CostumeEquipableSlot : public EquipableSlot {
public:
    Host::Handle<Host::UI::Toggle> activeToggle;

    // Sets the toggle without raising the callback.
    void ActiveCostume(bool on);
    // The player's switch of the toggle then calls the action with this widget and the new state;
    // a later call replaces the action.
    void SetToggleCallback(std::function<void(CostumeEquipableSlot&, bool)> action);

    static void DeclareFields(Host::TypeBuilder<CostumeEquipableSlot>& builder);

private:
    Host::RuntimeOnly<std::function<void(CostumeEquipableSlot&, bool)>> _callback;
    Host::RuntimeOnly<bool> _listening;
};

}  // namespace Framework
