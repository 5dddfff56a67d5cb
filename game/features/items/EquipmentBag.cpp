/*
 * Tracks slot use for the bag and the storage and raises their capacity through one modifier each
 * on a stat. Runes and materials are counted on demand from their own bags, so no running total
 * can drift. Adding or removing an item changes the vector first and then reports the new count.
 */
#include "game/features/items/EquipmentBag.h"

#include <algorithm>

#include "game/data/tables/Config.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"

namespace Framework::Items {

ExpandableCapacity::ExpandableCapacity(Tallowpine::Stat::Stat& capacityStat)
    : _stat(&capacityStat) {
    // Added once with value 0; later expansions change the value of this same modifier instead of
    // adding more.
    _stat->AddModifier(_modifier);
}

int ExpandableCapacity::Capacity() const { return _stat ? static_cast<int>(_stat->Value()) : 0; }

bool ExpandableCapacity::CanExpand() const { return ExpandCount < Data::Config::EquipmentBagMaxExpandCount(); }

void ExpandableCapacity::ResetCapacity() {
    SetModifierValue(0.f);
    ExpandCount = 0;
}

void ExpandableCapacity::SetModifierValue(float value) {
    _modifier->SetValue(value);
}

namespace {
int HeldKindsOfBagsForSlots(const RuneBag* runes, const MaterialBag* materials) {
    return (runes ? runes->NumberOfInstances() : 0) + (materials ? materials->NumberOfInstances() : 0);
}
}  // namespace

int EquipmentBag::InventoryCount() const {
    return static_cast<int>(_inventory.size()) + HeldKindsOfBagsForSlots(_runeBag, _materialBag);
}

bool EquipmentBag::HasNewItem() const {
    return std::any_of(_inventory.begin(), _inventory.end(), [](const ItemPtr& item) { return item->IsNew; });
}

void EquipmentBag::AddItemToInventory(const ItemPtr& item, bool addToNewItems) {
    // Stored before the events, so the reported count already includes the item.
    _inventory.push_back(item);
    item->IsNew = addToNewItems;
    OnItemCountChange.Invoke(InventoryCount());
    OnAddNewItem.Invoke(*item);
}

void EquipmentBag::RemoveItemFromInventory(const ItemPtr& item) {
    const auto it = std::find(_inventory.begin(), _inventory.end(), item);
    if (it != _inventory.end()) _inventory.erase(it);
    item->IsNew = false;
    OnItemCountChange.Invoke(InventoryCount());
}

void EquipmentBag::ExpandSlots() {
    ++ExpandCount;
    // Computed from the count rather than added up: the third purchase sets three times the
    // configured step.
    SetModifierValue(static_cast<float>(ExpandCount * Data::Config::EquipmentBagExpandValue));
}

int Storage::UsedSlotNumber() const { return HeldKindsOfBagsForSlots(_runeBag, _materialBag); }

void Storage::Expand(int amount) {
    ++ExpandCount;
    // Adds to the present value, so 10 followed by Expand(5) gives 15. Amounts may differ between
    // calls.
    SetModifierValue(CapacityModifierValue() + static_cast<float>(amount));
}

}  // namespace Framework::Items
