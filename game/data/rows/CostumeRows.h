#pragma once
// Rows of the "Core" sheet for costumes and crafting: costume pieces, their affixes and rules,
// crafting recipes and crafting rules. The costume and crafting databases consume them.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/List.h"
#include "game/data/sheets/RowSchema.h"

namespace Framework {

class ILoot;  // a granted reward (items and loot)

struct CostumeData {
    std::string Id;
    std::string SetId;
    int ValuePoint = 0;
    ItemRarity Rarity = ItemRarity::Normal;
    SlotType Slot = SlotType::Helm;
    Data::ItemType ItemType = Data::ItemType::Helm;
    std::string SkinPath;
    Data::List<int> TierRatio;  // chest draw weight of tier 1, 2, 3...; empty: never drawn by rarity
    Data::CharacterType CharacterType = Data::CharacterType::None;
    static Data::RowSchema<CostumeData> Describe();
};

struct CostumeAffixData {
    std::string Id;
    std::string ItemType;  // item type name whose costume affix list the row joins
    std::vector<std::string> Params;
    float GainPerLevel = 0.f;
    std::string ValueFormat;

    // Params[4] as a number; 0 when the row has fewer than five parameters or the fifth is no number.
    float BaseValue() const;
    static Data::RowSchema<CostumeAffixData> Describe();
};

// One costume rule, chosen by TypeId (no id: keyed by position).
struct CostumeSystemSetting {
    std::string TypeId;
    Data::List<int> ListIntValue;
    std::string StringValue;
    static Data::RowSchema<CostumeSystemSetting> Describe();
};

struct CraftingRecipeData {
    std::string Id;
    std::string TypeId;  // "Weapon", "Armor", "Accessory" or "Alchemy"
    bool Active = false;
    Data::ItemType ItemType = Data::ItemType::Helm;
    std::string TagKey;
    std::string NameKey;  // set id of the crafted item
    ItemRarity Rarity = ItemRarity::Normal;
    int CraftLvl = 0;
    float MinuteProdTime = 0.f;
    int ActionCost = 0;
    int ExpBonus = 0;
    int GoldPrice = 0;
    int ItemLevel = 0;
    std::vector<Data::LootParams> MaterialsCost;
    Data::LootParams Output;

    // Runtime caches, filled by the crafting database on first request.
    std::optional<std::vector<std::pair<MaterialType, int>>> CachedMaterialCost;
    std::shared_ptr<ILoot> CachedOutputLoot;

    // Recipes sort by CraftLvl, then ActionCost, then GoldPrice; a missing recipe sorts first.
    static int Compare(const CraftingRecipeData* x, const CraftingRecipeData* y);
    std::string ToString() const;
    static Data::RowSchema<CraftingRecipeData> Describe();
};

// One crafting rule, chosen by TypeId (no id: keyed by position).
struct CraftingSettingData {
    std::string TypeId;
    int IntValue1 = 0;
    int IntValue2 = 0;
    std::string StringValue;
    std::string ToString() const;
    static Data::RowSchema<CraftingSettingData> Describe();
};

}  // namespace Framework
