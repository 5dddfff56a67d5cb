#pragma once
// The records of one equipment item (with its affixes and filled sockets), the equipment bag, a
// stat snapshot and the rune and material storage; and the two small skill records that the
// mastery records hold.

#include <map>
#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/tables/GameEnums.h"
#include "game/data/save/SaveJson.h"

namespace Framework::Save {

using Data::CharacterType;
using Data::ItemRarity;
using Data::SlotType;

struct AffixSave {
    NullableString Id;
    std::vector<std::string> SerializedValues;
};
FRAMEWORK_SAVE_RECORD(AffixSave, Id, SerializedValues)

struct SocketSave {
    int SocketIndex = 0;
    NullableString SocketType;
    std::vector<std::string> SerializedData;
};
FRAMEWORK_SAVE_RECORD(SocketSave, SocketIndex, SocketType, SerializedData)

struct EquipmentSave {
    bool IsEquipped = false;
    CharacterType EquippedCharacter = CharacterType::Warrior;
    bool IsLocked = false;
    bool IsNew = false;
    int Tier = 0;
    int CostumeTier = 0;
    int ItemLevel = 0;
    float Exp = 0;
    SlotType Slot = SlotType::Helm;
    Data::ItemType ItemType = Data::ItemType::Helm;
    ItemRarity Rarity = ItemRarity::Normal;
    NullableString SetId;
    int EnhanceLevel = 0;
    NullableString BaseTypeId;
    float OriginalBaseStatValue = 0;
    float BaseStatValue = 0;
    int SocketNumber = 0;
    std::vector<AffixSave> HiddenAffixIds;
    std::vector<AffixSave> BaseAffixIds;
    std::vector<AffixSave> PrimaryAffixIds;
    std::vector<AffixSave> SecondaryAffixIds;
    // A new record has none; an absent list reads as no filled socket.
    std::optional<std::vector<SocketSave>> Sockets;
    std::vector<AffixSave> SpecialAffixIds;
};
FRAMEWORK_SAVE_RECORD(EquipmentSave, IsEquipped, EquippedCharacter, IsLocked, IsNew, Tier, CostumeTier, ItemLevel, Exp,
                      Slot, ItemType, Rarity, SetId, EnhanceLevel, BaseTypeId, OriginalBaseStatValue, BaseStatValue,
                      SocketNumber, HiddenAffixIds, BaseAffixIds, PrimaryAffixIds, SecondaryAffixIds, Sockets,
                      SpecialAffixIds)

struct InventorySave {
    int ExpandCount = 0;
    std::vector<EquipmentSave> Equipments;
};
FRAMEWORK_SAVE_RECORD(InventorySave, ExpandCount, Equipments)

struct StatGroupSave {
    std::optional<std::map<std::string, float>> StatDictionary;
    int TotalMasteryLevel = 0;
};
FRAMEWORK_SAVE_RECORD(StatGroupSave, StatDictionary, TotalMasteryLevel)

struct StorageSave {
    int ExpandCount = 0;
    int Capacity = 0;
};
FRAMEWORK_SAVE_RECORD(StorageSave, ExpandCount, Capacity)

struct SkillSlotSave {
    Data::SkillSlotType SkillSlotType = static_cast<Data::SkillSlotType>(0);  // 0 in a new record: no slot
    int SkillId = 0;
};
FRAMEWORK_SAVE_RECORD(SkillSlotSave, SkillSlotType, SkillId)

struct SkillSave {
    int Id = 0;
    bool Unlocked = false;
    int CurrentLevel = 0;
};
FRAMEWORK_SAVE_RECORD(SkillSave, Id, Unlocked, CurrentLevel)

}  // namespace Framework::Save
