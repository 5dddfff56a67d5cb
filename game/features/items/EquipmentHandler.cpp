/*
 * Puts items into one slot per slot type and keeps worn items, set piece counts and applied
 * modifiers in step. Equip clears the slot, records the item, pushes its modifiers and then
 * refreshes the set bonuses; Unequip reverses this. The slot's _applied flag records whether the
 * item's modifiers are on the stat group, while _worn keeps items in the order they were put on.
 */
#include "game/features/items/EquipmentHandler.h"

#include <algorithm>

#include "game/data/tables/EnumCollection.h"
#include "host/log/Log.h"

namespace Framework::Items {

// Modifiers move only when usability really changes and _applied agrees, so repeating a call
// neither doubles nor removes them twice. Without a stat group, enabling just stores the flag.
void EquipmentHandler::EquipmentSlot::SetUsable(Attributes::IStatGroup* stats, bool usable) {
    if (EquipableItem) {
        if (usable && !Usable && !_applied && stats) {
            EquipableItem->OnEquip(*stats);
            _applied = true;
        } else if (!usable && Usable && _applied) {
            EquipableItem->OnUnequip();
            _applied = false;
        }
    }
    Usable = usable;
}

EquipmentHandler::EquipmentHandler(Data::CharacterType character, SetBonusManager* setBonusManager, Attributes::IStatGroup* statGroup)
    : _character(character), _setBonusManager(setBonusManager), _stats(statGroup) {
    const auto& slotTypes = Data::EnumCollection::SlotTypes();
    _slots.reserve(slotTypes.size());
    _worn.reserve(slotTypes.size());
    for (Data::SlotType slot : slotTypes) _slots.emplace_back(slot, EquipmentSlot{});
}

EquipmentHandler::EquipmentSlot* EquipmentHandler::SlotOf(Data::SlotType slot) {
    for (auto& [type, s] : _slots)
        if (type == slot) return &s;
    return nullptr;
}

const EquipmentHandler::EquipmentSlot* EquipmentHandler::SlotOf(Data::SlotType slot) const {
    return const_cast<EquipmentHandler*>(this)->SlotOf(slot);
}

void EquipmentHandler::Equip(const ItemPtr& item) {
    if (!item) {
        Host::Log::Warning("Equip null Item");
        return;
    }
    EquipmentSlot* slot = SlotOf(item->Slot);
    if (!slot) return;
    // The old item must leave first, so that its modifiers and its set piece are gone before the
    // new ones count.
    if (slot->EquipableItem) Unequip(item->Slot);
    const std::string setId = item->SetId();
    if (!setId.empty()) ++_setPieces[setId];
    item->IsEquipped = true;
    item->CurrentEquippedCharacter = _character;
    _worn.push_back(item);
    if (_stats) item->OnEquip(*_stats);
    slot->_applied = _stats != nullptr;
    slot->EquipableItem = item;
    OnEquipItem.Invoke(*item);
    UpdateSetBonuses();
}

void EquipmentHandler::Unequip(Data::SlotType slotType) {
    EquipmentSlot* slot = SlotOf(slotType);
    if (!slot || !slot->EquipableItem) return;
    // This local pointer keeps the item alive after the slot and _worn have let go of it; it is
    // still needed below.
    const ItemPtr item = std::move(slot->EquipableItem);
    slot->EquipableItem = nullptr;
    item->IsEquipped = false;
    item->CurrentEquippedCharacter = Data::CharacterType::None;
    if (auto it = std::find(_worn.begin(), _worn.end(), item); it != _worn.end()) _worn.erase(it);
    item->OnUnequip();
    slot->_applied = false;
    const std::string setId = item->SetId();
    // Items without a set were never counted, so the lookup finds nothing for them. A set that
    // drops to zero keeps its entry, which reads the same as a missing one.
    if (auto it = _setPieces.find(setId); it != _setPieces.end()) it->second = std::max(0, it->second - 1);
    UpdateSetBonuses();
}

void EquipmentHandler::UnequipAll() {
    // Unequip empties slots but never adds or erases entries in _slots, so this loop stays valid.
    for (const auto& [type, slot] : _slots) Unequip(type);
    _worn.clear();
}

bool EquipmentHandler::IsEquipped(const EquipableItem& item) const {
    const EquipmentSlot* slot = SlotOf(item.Slot);
    // Compares addresses, so an equal copy of the worn item does not count as equipped.
    return slot && slot->EquipableItem.get() == &item;
}

ItemPtr EquipmentHandler::GetEquipableItem(Data::SlotType slot) const {
    const EquipmentSlot* s = SlotOf(slot);
    return s ? s->EquipableItem : nullptr;
}

bool EquipmentHandler::IsSlotUsable(Data::SlotType slot) const {
    const EquipmentSlot* s = SlotOf(slot);
    return s && s->Usable;
}

void EquipmentHandler::SetSlotUsable(Data::SlotType slot, bool usable) {
    if (EquipmentSlot* s = SlotOf(slot)) s->SetUsable(_stats, usable);
}

int EquipmentHandler::GetSetPieceNumber(const std::string& setId) const {
    auto it = _setPieces.find(setId);
    return it == _setPieces.end() ? 0 : it->second;
}

void EquipmentHandler::ApplyAllAffixes() {
    if (!_stats) return;
    // Runs in the order the items were put on, not in slot order. Call it with the modifiers off,
    // since it does not look at _applied.
    for (const ItemPtr& item : _worn) item->OnEquip(*_stats);
    for (auto& [type, slot] : _slots) slot._applied = slot.EquipableItem != nullptr;
}

void EquipmentHandler::RemoveAllAffixes() {
    for (const ItemPtr& item : _worn) item->OnUnequip();
    for (auto& [type, slot] : _slots) slot._applied = false;
    // Set bonuses are held apart from the items' own affixes, so the loop above does not reach
    // them.
    _setBonuses.Clear();
}

void EquipmentHandler::UpdateSetBonuses() {
    // The manager receives all worn items each time, so it must run after _worn has been updated.
    if (_setBonusManager && _stats) _setBonusManager->ApplySetBonuses(_setBonuses, _worn, *_stats);
}

}  // namespace Framework::Items
