#pragma once
// Rows of the "Core" sheet that describe items: equipment bases and tiers, affixes, rarities,
// sockets, sets, runes, materials, loot tables, boosters, stage chests and the blacksmith steps.
// Plain read-only records once read; the item, blacksmith and set databases consume them.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/CellRecords.h"
#include "game/data/sheets/Formula.h"
#include "game/data/sheets/List.h"
#include "game/data/sheets/RowSchema.h"
#include "host/math/Vector.h"

namespace Framework {

// One equipment base type (a sword model, a helm model, a costume base).
class BaseEquipmentData {
public:
    std::string Id;
    Data::ItemType ItemType = Data::ItemType::Helm;
    SlotType Slot = SlotType::Helm;
    std::string BaseStatName;
    StatModType ModType = StatModType::Flat;
    Host::Vector2Int ItemLevel;
    Host::Vector2 BaseStat{1.f, 1.f};
    Data::Formula Formula;  // empty when the cell is absent
    std::string BaseName;
    std::string TypeName;
    float PriceMul = 0.f;
    Host::Vector2 Multiply;
    int RequireCharacterLevel = 0;
    float MinEnhanceBase = 0.f;

    const std::vector<std::string>& Tags() const { return tags_; }
    // Also rebuilds the tag lookup (duplicates collapse).
    void SetTags(std::vector<std::string> tags);
    bool HasTag(const std::string& tag) const { return tagSet_.contains(tag); }
    // Every given tag is held; an empty list is held by every base.
    template <class Range>
    bool HasTags(const Range& tags) const {
        for (const auto& t : tags)
            if (!HasTag(t)) return false;
        return true;
    }

    // The shared empty base that look-ups return when they find none.
    static const BaseEquipmentData& NullValue();
    std::string ToString() const;
    static Data::RowSchema<BaseEquipmentData> Describe();

private:
    std::vector<std::string> tags_;
    std::unordered_set<std::string> tagSet_;
};

// One rollable affix of the "BaseAffix", "PrimaryAffix", "SecondaryAffix" or "SpecialAffix" pools.
struct AffixData {
    std::string Id;
    bool Spawnable = false;
    int StartItemLvl = 0;
    int EndItemLvl = 0;  // below StartItemLvl: up to the maximum item level
    std::vector<ItemRarity> Rarities;
    std::vector<std::string> ItemTags;
    std::vector<std::string> Params;  // [0] the affix type
    std::string ValueFormat;
    Data::Formula Formula;
    std::string AffixGroupId;  // filled when the affix pools are built

    const std::string& AffixType() const;
    std::string ToString() const;
    static Data::RowSchema<AffixData> Describe();
};

// One item rarity; row n describes ItemRarity n.
struct RarityData {
    std::string Id;
    int SpawnTier = 0;
    Host::Vector2Int BaseAffixNumber;
    Host::Vector2Int PrimaryAffixNumber;
    Host::Vector2Int SecondaryAffixNumber;
    Host::Vector2 BaseStatMul;
    float PriceMul = 0.f;
    int MaxEnhanceLevel = 0;
    float EnhanceBonusPercentage = 0.f;
    float EnhancePriceMul = 0.f;
    int LevelRequirement = 0;
    int Tier = 0;

    std::string ToString() const;
    static Data::RowSchema<RarityData> Describe();
};

// Socket-count odds of one slot.
struct SocketData {
    std::string Id;
    SlotType Slot = SlotType::Helm;
    std::vector<int> SocketNumbers;
    std::vector<float> Weights;

    // The count before the first zero weight, else the last count; a first weight of 0 gives the
    // first count (nothing stands before it).
    int MaxSocket() const;
    static Data::RowSchema<SocketData> Describe();
};

// One item tier; the item database numbers tiers by row order.
class TierData {
public:
    int TierId = 0;
    int Weapon = 0, Helm = 0, Chest = 0, Gloves = 0, Boots = 0, Ring = 0, Amulet = 0, Costume = 0;
    int LevelMin = 0, LevelMax = 0;
    float EnhanceMul = 0.f;

    const std::string& Id() const { return id_; }
    // Stores the text and its whole number (read like any int cell) into TierId; a text that is no
    // whole number throws (the text stays stored, TierId keeps its value).
    void SetId(std::string id);
    static Data::RowSchema<TierData> Describe();

private:
    std::string id_;
};

// One equipment set: the visual and naming family of an item.
struct EquipmentSetData {
    std::string Id;
    bool Spawnable = false;
    std::string GraphicSetId;
    std::vector<std::string> Tags;
    int SpawnTier = 0;
    std::string PrefixName;
    std::string SuffixName;
    std::string FullName;
    static Data::RowSchema<EquipmentSetData> Describe();
};

// One bonus of a set, switched on by a number of equipped pieces.
struct SetBonusData {
    std::string Id;
    bool Spawnable = false;
    std::string SetId;
    int PieceNumber = 0;
    std::vector<std::string> Params;
    static Data::RowSchema<SetBonusData> Describe();
};

// Which sets drop in a band of item levels.
struct SetDistributionData {
    std::string Id;
    int StartItemLevel = 0, EndItemLevel = 0;
    std::vector<std::string> SetTags;
    static Data::RowSchema<SetDistributionData> Describe();
};

// One rune kind at one level.
struct RuneData {
    std::string Id;
    std::string Name;
    std::vector<std::string> Tags;
    RuneType Type = RuneType::Power;
    int Level = 0;
    int Capacity = 0;
    std::vector<std::string> WeaponAffix, ArmorAffix, AccessoryAffix;
    Host::Color Color;
    std::string NameKey, DescKey;
    static Data::RowSchema<RuneData> Describe();
};

struct MaterialData {
    std::string Id;
    bool Spawnable = false;
    Data::MaterialType MaterialType = Data::MaterialType::Alteration;
    MaterialRarity Rarity = MaterialRarity::Common;
    float SellPrice = 0.f;
    std::vector<std::string> Tags;
    int Capacity = 0;
    std::string NameKey, DescKey;
    static Data::RowSchema<MaterialData> Describe();
};

// One monster loot table.
struct LootTableData {
    std::string Id;
    bool Spawnable = false;
    std::vector<std::string> MonsterTags;
    Host::Vector2Int MonsterLevel;
    LootRollType RollType = LootRollType::Any;
    std::vector<float> Weights;
    std::vector<Data::LootParams> LootParams;

    std::string ToString() const;
    static Data::RowSchema<LootTableData> Describe();
};

struct BoosterData {
    std::string Id;
    std::vector<std::string> Tags;
    std::string NameKey, DescKey;
    std::string IconName;
    std::vector<std::string> AffixParams;
    int Capacity = 0;
    static Data::RowSchema<BoosterData> Describe();
};

// One stage chest; ids with "-" are base rows, "-1" is never drawn.
struct ChestGameplayData {
    std::string Id;
    ItemRarity Rarity = ItemRarity::Normal;
    float Weight = 0.f;
    float MonsterStatMul = 0.f;
    LootRollType RollType = LootRollType::Any;
    std::vector<float> LootWeights;
    std::vector<Data::LootParams> LootParams;

    bool IsBaseChest() const { return Id.find('-') != std::string::npos; }
    static Data::RowSchema<ChestGameplayData> Describe();
};

struct UpgradeRarityCostData {
    std::string Id;
    ItemRarity Rarity = ItemRarity::Normal;
    int LevelMin = 0, LevelMax = 0;
    int Cost = 0;
    static Data::RowSchema<UpgradeRarityCostData> Describe();
};

// One enhancement step of a legendary item (no id: keyed by position).
struct BlackSmithLegendSetting {
    int EnhanceLevel = 0;
    float BaseStatMul = 0.f;
    float EnhanceGoldCost = 0.f;
    Data::LootParams MaterialCost;
    float SuccessRate = 0.f;
    static Data::RowSchema<BlackSmithLegendSetting> Describe();
};

}  // namespace Framework
