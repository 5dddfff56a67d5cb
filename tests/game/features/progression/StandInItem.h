#pragma once

#include <memory>
#include <string>

#include "game/data/rows/ItemRows.h"
#include "game/data/tables/GameEnums.h"
#include "game/features/items/EquipableItem.h"

namespace Framework::Progression {

// A costume or pet item of a set the item database may not know: a set row of that id alone.
inline Items::ItemPtr CreateStandInItem(Data::ItemType type, Data::SlotType slot, const std::string& setId, const std::string& baseTypeId,
                                        Data::ItemRarity rarity, int itemLevel) {
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = setId;
    return Items::EquipableItem::Create(type, slot, "", baseTypeId, std::move(set), "", "", itemLevel, 0, 1, rarity, {}, 0.f, 0.f,
                                        100, Data::CharacterType::None);
}

}  // namespace Framework::Progression
