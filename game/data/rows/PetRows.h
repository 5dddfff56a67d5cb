#pragma once
// Rows of the pet tables of the "Core" sheet: pet kinds, per-rarity rules and the pet affix pool.
// The pet database and factory consume them.

#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/RowSchema.h"
#include "host/math/Vector.h"

namespace Framework {

struct PetData {
    std::string Id;
    std::string Name;  // shown as is, not a localization key
    bool Usable = false;
    std::vector<std::string> Tags;
    ItemRarity Rarity = ItemRarity::Normal;
    float BaseDamage = 0.f;
    float DmgPerLevel = 0.f;
    float Gem = 0.f;
    float Cash = 0.f;
    Host::Vector2Int UnlockStage;  // (map, stage)
    Difficulty UnlockDifficulty = Difficulty::Normal;
    std::string IconName;
    std::string PrefabPath;
    std::string SkeletonPath;
    std::string SkillIcon;
    std::string SkillDescKey;

    // BaseDamage + DmgPerLevel x (level - 1).
    float DamageAt(int level) const { return BaseDamage + DmgPerLevel * static_cast<float>(level - 1); }
    static Data::RowSchema<PetData> Describe();
};

struct PetRarityData {
    std::string Id;
    ItemRarity Rarity = ItemRarity::Normal;
    int RequireLevel = 0;
    int MaxLevel = 0;
    int AffixNumber = 0;
    float AtkCooldown = 0.f;
    int ReforgeGem = 0;
    int UpgradeGem = 0;  // gem cost of upgrading a pet to this rarity
    static Data::RowSchema<PetRarityData> Describe();
};

struct PetAffixData {
    std::string Id;
    bool Spawnable = false;
    std::vector<std::string> BaseParams;  // [0] affix type, [1] stat, [2] mod type, [3] min, [4] max
    float BaseValue = 0.f;
    float GainPerLevel = 0.f;
    std::string ValueFormat;

    // BaseValue + GainPerLevel x (level - 1).
    float ValueAt(int level) const { return BaseValue + GainPerLevel * static_cast<float>(level - 1); }
    static Data::RowSchema<PetAffixData> Describe();
};

}  // namespace Framework
