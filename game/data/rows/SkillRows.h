#pragma once
// Rows of weapon masteries, their skills, the charge skills and the experience tables
// ("PlayerExp", "MasteryExp", "PetExp") of the "Core" sheet.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/rows/RowEnums.h"
#include "game/data/sheets/RowSchema.h"

namespace Framework {

struct SkillModel {
    std::string Id;
    ItemType MasteryType = ItemType::Helm;
    MasterySkillSet SkillSet = MasterySkillSet::Active;
    int SkillId = 0;
    bool Equipable = false;
    int MaxLevel = 0;
    std::string NameKey, DescKey;
    std::string IconName;
    std::string PrefabPath;
    std::vector<std::string> Tags;
    float Cooldown = 0.f;
    int UnlockLevel = 0;
    int UnlockCost = 0;
    float BaseValue = 0.f;
    float UpgradePerLevel = 0.f;
    float BaseUpgradePrice = 0.f;
    CurrencyType UpgradeCurrency = CurrencyType::Gold;
    int RequirePoint = 0;

    // BaseValue + UpgradePerLevel x level.
    float GetUpgradeValue(int level) const { return BaseValue + UpgradePerLevel * static_cast<float>(level); }
    // The skill upgrade cost formula over UpgradeCurrency and BaseUpgradePrice.
    float GetUpgradeCost(int level) const;
    static Data::RowSchema<SkillModel> Describe();
};

struct WeaponMasteryModel {
    std::string Id;
    ItemType MasteryType = ItemType::Helm;
    int UnlockLevel = 0;
    int UnlockCost = 0;
    std::string NameKey, DescKey;
    std::string AnimationPrefix;
    std::string WeaponSubAnimationPrefix;
    std::string SkeletonAsset;
    std::string IconName;
    std::string EffectPath;
    std::string BasicAttack, JumpAttack, LandingAttack, Dash;
    std::string Ultimate;
    static Data::RowSchema<WeaponMasteryModel> Describe();
};

struct ChargeSkillModel {
    std::string Id;
    Framework::ChargeLevel ChargeLevel = Framework::ChargeLevel::Level1;
    int SkillId = 0;
    std::string NameKey, DescKey;
    std::string IconName;
    std::string PrefabPath;
    int LevelRequirement = 0;
    int MaxLevel = 0;
    std::vector<float> BaseValues;
    std::vector<float> UpgradeValues;
    int Cost = 0;
    CurrencyType Currency = CurrencyType::Gold;
    int UnlockCost = 0;

    // Value i at level L: BaseValues[i] + UpgradeValues[i] x max(0, L - 1) (a missing upgrade is 0).
    float ValueAt(std::size_t index, int level) const;
    static Data::RowSchema<ChargeSkillModel> Describe();
};

// One level threshold: row k (from 1) is level k and begins at Exp.
struct ExpData {
    std::string Id;
    std::int64_t Exp = 0;

    ExpData() = default;
    ExpData(std::string id, std::int64_t exp) : Id(std::move(id)), Exp(exp) {}
    static Data::RowSchema<ExpData> Describe();
};

}  // namespace Framework
