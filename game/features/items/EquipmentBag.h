#pragma once
// The player's inventory of equipment and the storage: two capacities held as stats so a purchase
// only moves a modifier. Every rune kind-and-level and every material kind held takes one slot of
// each; only the bag also holds equipment items.

#include <memory>
#include <vector>

#include "framework/stat/Stat.h"
#include "framework/stat/StatModifier.h"
#include "game/features/items/EquipableItem.h"
#include "host/events/MulticastEvent.h"

namespace Framework::Items {

class RuneBag;
class MaterialBag;

// One flat modifier owned by its holder on a capacity stat, and the number of expansions bought.
class ExpandableCapacity {
public:
    ExpandableCapacity() = default;
    explicit ExpandableCapacity(Tallowpine::Stat::Stat& capacityStat);
    ExpandableCapacity(const ExpandableCapacity&) = delete;  // the modifier's source is this object
    ExpandableCapacity& operator=(const ExpandableCapacity&) = delete;

    // The integer part of the stat's value; 0 without a stat.
    int Capacity() const;
    int ExpandCount = 0;
    // Under the configured number of purchases.
    bool CanExpand() const;
    void ResetCapacity();
    float CapacityModifierValue() const { return _modifier->Value(); }

protected:
    void SetModifierValue(float value);

private:
    Tallowpine::Stat::Stat* _stat = nullptr;
    Tallowpine::Stat::StatModifierPtr _modifier =
        std::make_shared<Tallowpine::Stat::StatModifier>(0.f, Tallowpine::Stat::StatModType::Flat, this);
};

class EquipmentBag : public ExpandableCapacity {
public:
    EquipmentBag() = default;
    EquipmentBag(Tallowpine::Stat::Stat& capacityStat, RuneBag& runeBag, MaterialBag& materialBag)
        : ExpandableCapacity(capacityStat), _runeBag(&runeBag), _materialBag(&materialBag) {}

    const std::vector<ItemPtr>& Inventory() const { return _inventory; }
    // Items plus rune and material kinds held.
    int InventoryCount() const;
    bool Full() const { return InventoryCount() >= Capacity(); }
    bool HasNewItem() const;
    // No room or duplicate check: room is checked before a stage starts.
    void AddItemToInventory(const ItemPtr& item, bool addToNewItems);
    void RemoveItemFromInventory(const ItemPtr& item);
    void MarkItemAsOld(EquipableItem& item) const { item.IsNew = false; }
    void ClearInventory() { _inventory.clear(); }
    // The modifier follows the count, so replaying the saved count always gives one capacity.
    void ExpandSlots();

    Host::MulticastEvent<const EquipableItem&> OnAddNewItem;
    Host::MulticastEvent<int> OnItemCountChange;  // the new InventoryCount

private:
    RuneBag* _runeBag = nullptr;
    MaterialBag* _materialBag = nullptr;
    std::vector<ItemPtr> _inventory;
};

class Storage : public ExpandableCapacity {
public:
    Storage() = default;
    Storage(Tallowpine::Stat::Stat& capacityStat, RuneBag& runeBag, MaterialBag& materialBag)
        : ExpandableCapacity(capacityStat), _runeBag(&runeBag), _materialBag(&materialBag) {}
    // Rune and material kinds held; equipment items do not count.
    int UsedSlotNumber() const;
    bool Full() const { return UsedSlotNumber() >= Capacity(); }
    void Expand(int amount);

private:
    RuneBag* _runeBag = nullptr;
    MaterialBag* _materialBag = nullptr;
};

}  // namespace Framework::Items
