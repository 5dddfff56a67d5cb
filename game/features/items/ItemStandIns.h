#pragma once
// Thin stand-ins for the rest of the items module (set bonuses, equipment handler, wallet, bag,
// storage, loot tables, slot factory) with the names and operations the save records use; the
// item, affix, socket, rune, wallet, bag, database and factory headers it includes are the real ones.

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/battle/actors/stats/ResourceValue.h"
#include "framework/stat/Stat.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/AffixRoller.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/ItemDatabase.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/LootStandIns.h"
#include "game/features/items/Runes.h"
#include "host/events/MulticastEvent.h"

namespace Framework {
struct SetBonusData;
struct EquipmentSetData;
struct AffixData;
struct RuneData;
struct LootTableData;
class PlayerData;
class IconDatabase;
class IAssetCache;
class IconSlotHandler;
namespace Data {
class RSDAsset;
}
namespace Progression {
class BlacksmithDatabase;
}
}  // namespace Framework

namespace Framework::Items {

using Data::CharacterType;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

class SetBonusManager {
public:
    SetBonusManager() = default;
    // The spawnable rows, kept for the set-bonus lookups of the items module.
    SetBonusManager(const std::vector<std::shared_ptr<SetBonusData>>& rows, AffixFactory& affixFactory);
    std::vector<std::shared_ptr<SetBonusData>> Rows;
};

// The items one hero wears.
class EquipmentHandler {
public:
    explicit EquipmentHandler(CharacterType hero = CharacterType::None, SetBonusManager* setBonusManager = nullptr,
                              Attributes::IStatGroup* statGroup = nullptr)
        : Hero(hero), setBonusManager_(setBonusManager), stats_(statGroup) {}
    EquipmentHandler(const EquipmentHandler&) = delete;  // the handler is its affixes' source by address
    EquipmentHandler& operator=(const EquipmentHandler&) = delete;
    CharacterType Hero;
    std::vector<ItemPtr> Items;
    bool HasEquippedItem(SlotType slot) const { return GetItem(slot) != nullptr; }
    ItemPtr GetEquipableItem(SlotType slot) const { return GetItem(slot); }
    // Each worn item takes off exactly the modifiers it put on.
    void RemoveAllAffixes() {
        for (const auto& item : Items) item->OnUnequip();
    }
    void ApplyAllAffixes() {
        if (!stats_) return;
        for (const auto& item : Items) item->OnEquip(*stats_);
    }
    void UpdateSetBonuses() { (void)setBonusManager_; }  // set bonuses come with the items module
    void Equip(ItemPtr item) {
        item->IsEquipped = true;
        item->CurrentEquippedCharacter = Hero;
        std::erase_if(Items, [&](const ItemPtr& i) { return i->Slot == item->Slot; });
        Items.push_back(item);
        OnEquipItem.Invoke(*item);
    }
    // The item just equipped, already in Items.
    Host::MulticastEvent<const EquipableItem&> OnEquipItem;
    void UnequipAll() {
        for (auto& i : Items) i->IsEquipped = false;
        Items.clear();
    }
    ItemPtr GetItem(SlotType slot) const {
        for (const auto& i : Items)
            if (i->Slot == slot) return i;
        return nullptr;
    }

private:
    SetBonusManager* setBonusManager_;
    Attributes::IStatGroup* stats_;
};

class LootTableDatabase {
public:
    explicit LootTableDatabase(const std::vector<std::shared_ptr<LootTableData>>& rows) : Rows(rows) {}
    std::vector<std::shared_ptr<LootTableData>> Rows;
};

class ItemSlotFactory {
public:
    ItemSlotFactory(IAssetCache& assetCache, IconDatabase& iconDatabase, IconSlotHandler& iconSlotHandler)
        : assetCache_(assetCache), iconDatabase_(iconDatabase), iconSlotHandler_(iconSlotHandler) {}
    IAssetCache& assetCache_;
    IconDatabase& iconDatabase_;
    IconSlotHandler& iconSlotHandler_;
};

}  // namespace Framework::Items
