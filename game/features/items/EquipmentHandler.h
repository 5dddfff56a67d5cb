#pragma once
// What one hero wears: a slot per SlotType, the worn items in the order equipped and the pieces
// worn of each set. Equipping puts the item's modifiers on the hero's stat group, and every change
// re-applies this handler's set bonuses.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/SetBonusManager.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Items {

class EquipmentHandler {
public:
    // One worn slot. Applied tracks whether the item's modifiers are on, so making a slot usable
    // never puts them on a second time.
    class EquipmentSlot {
    public:
        ItemPtr EquipableItem;
        bool Usable = true;
        void SetUsable(Attributes::IStatGroup* stats, bool usable);

    private:
        friend class EquipmentHandler;
        bool _applied = false;
    };

    explicit EquipmentHandler(Data::CharacterType character = Data::CharacterType::None, SetBonusManager* setBonusManager = nullptr,
                              Attributes::IStatGroup* statGroup = nullptr);
    EquipmentHandler(const EquipmentHandler&) = delete;  // the stat group holds its modifiers
    EquipmentHandler& operator=(const EquipmentHandler&) = delete;

    Data::CharacterType Character() const { return _character; }
    // "Equip null Item" for none; a filled slot is emptied first.
    void Equip(const ItemPtr& item);
    void Unequip(Data::SlotType slot);
    void UnequipAll();
    bool IsEquipped(const EquipableItem& item) const;
    bool HasEquippedItem(Data::SlotType slot) const { return GetEquipableItem(slot) != nullptr; }
    ItemPtr GetEquipableItem(Data::SlotType slot) const;
    bool IsSlotUsable(Data::SlotType slot) const;
    void SetSlotUsable(Data::SlotType slot, bool usable);
    int GetSetPieceNumber(const std::string& setId) const;
    void ApplyAllAffixes();
    // Takes off the worn items' modifiers and this handler's set bonuses: another hero's refresh
    // must find the shared stat group bare.
    void RemoveAllAffixes();
    void UpdateSetBonuses();
    // Whether this handler has the bonus switched on (what the set panels show).
    bool IsSetBonusApplied(const SetBonus& bonus) const { return _setBonuses.Applied(bonus); }
    const std::vector<ItemPtr>& EquipedItems() const { return _worn; }

    // The item just equipped, already worn.
    Host::MulticastEvent<const EquipableItem&> OnEquipItem;

private:
    EquipmentSlot* SlotOf(Data::SlotType slot);
    const EquipmentSlot* SlotOf(Data::SlotType slot) const;

    Data::CharacterType _character;
    SetBonusManager* _setBonusManager;
    Attributes::IStatGroup* _stats;
    std::vector<std::pair<Data::SlotType, EquipmentSlot>> _slots;  // slot-table order
    std::vector<ItemPtr> _worn;
    std::map<std::string, int, std::less<>> _setPieces;
    AppliedSetBonuses _setBonuses;
};

}  // namespace Framework::Items
