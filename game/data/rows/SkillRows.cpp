/*
 * Binds the columns of the skill, weapon mastery, charge skill and experience tables to their row
 * structs, and works out the two level-dependent figures a row can answer for: the upgrade price
 * of a skill and a value of a charge skill. The price is delegated to the shared formulas, while
 * the charge value is computed here from two lists matched by index.
 */
#include "game/data/rows/SkillRows.h"

#include <algorithm>

#include "game/data/tables/FormulaHelper.h"

namespace Framework {

using Data::RowSchema;

// The row supplies only the currency and the base price; the price curve lives in FormulaHelper,
// so a change there reaches this result. The level is passed on as given, without a check against
// MaxLevel.
float SkillModel::GetUpgradeCost(int level) const {
    return Data::FormulaHelper::GetSkillUpgradeCost(UpgradeCurrency, BaseUpgradePrice, level);
}

RowSchema<SkillModel> SkillModel::Describe() {
    using T = SkillModel;
    // UpgradeCurrency and BaseUpgradePrice are the two columns GetUpgradeCost reads.
    return RowSchema<T>("Framework.SkillModel")
        .Property("Id", &T::Id)
        .Property("MasteryType", &T::MasteryType)
        .Property("SkillSet", &T::SkillSet)
        .Property("SkillId", &T::SkillId)
        .Property("Equipable", &T::Equipable)
        .Property("MaxLevel", &T::MaxLevel)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey)
        .Property("IconName", &T::IconName)
        .Property("PrefabPath", &T::PrefabPath)
        .Property("Tags", &T::Tags)
        .Property("Cooldown", &T::Cooldown)
        .Property("UnlockLevel", &T::UnlockLevel)
        .Property("UnlockCost", &T::UnlockCost)
        .Property("BaseValue", &T::BaseValue)
        .Property("UpgradePerLevel", &T::UpgradePerLevel)
        .Property("BaseUpgradePrice", &T::BaseUpgradePrice)
        .Property("UpgradeCurrency", &T::UpgradeCurrency)
        .Property("RequirePoint", &T::RequirePoint);
}

RowSchema<WeaponMasteryModel> WeaponMasteryModel::Describe() {
    using T = WeaponMasteryModel;
    return RowSchema<T>("Framework.WeaponMasteryModel")
        .Property("Id", &T::Id)
        .Property("MasteryType", &T::MasteryType)
        .Property("UnlockLevel", &T::UnlockLevel)
        .Property("UnlockCost", &T::UnlockCost)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey)
        .Property("AnimationPrefix", &T::AnimationPrefix)
        .Property("WeaponSubAnimationPrefix", &T::WeaponSubAnimationPrefix)
        .Property("SkeletonAsset", &T::SkeletonAsset)
        .Property("IconName", &T::IconName)
        .Property("EffectPath", &T::EffectPath)
        .Property("BasicAttack", &T::BasicAttack)
        .Property("JumpAttack", &T::JumpAttack)
        .Property("LandingAttack", &T::LandingAttack)
        .Property("Dash", &T::Dash)
        .Property("Ultimate", &T::Ultimate);
}

// With BaseValues {10, 20} and UpgradeValues {1.5}, index 0 at level 3 gives 10 + 1.5 x 2 = 13,
// index 1 gives 20 at every level, and index 2 gives 0.
float ChargeSkillModel::ValueAt(std::size_t index, int level) const {
    if (index >= BaseValues.size()) return 0.f;
    // UpgradeValues may be shorter than BaseValues; a value without an upgrade entry stays
    // constant instead of reading past the end.
    const float upgrade = index < UpgradeValues.size() ? UpgradeValues[index] : 0.f;
    // Level 0 or below counts as level 1, so an unlearned skill shows its base value and never
    // less through a negative step.
    return BaseValues[index] + upgrade * static_cast<float>(std::max(0, level - 1));
}

RowSchema<ChargeSkillModel> ChargeSkillModel::Describe() {
    using T = ChargeSkillModel;
    // BaseValues and UpgradeValues are paired by position in ValueAt, so reordering one list in
    // the sheet means reordering the other.
    return RowSchema<T>("Framework.ChargeSkillModel")
        .Property("Id", &T::Id)
        .Property("ChargeLevel", &T::ChargeLevel)
        .Property("SkillId", &T::SkillId)
        .Property("NameKey", &T::NameKey)
        .Property("DescKey", &T::DescKey)
        .Property("IconName", &T::IconName)
        .Property("PrefabPath", &T::PrefabPath)
        .Property("LevelRequirement", &T::LevelRequirement)
        .Property("MaxLevel", &T::MaxLevel)
        .Property("BaseValues", &T::BaseValues)
        .Property("UpgradeValues", &T::UpgradeValues)
        .Property("Cost", &T::Cost)
        .Property("Currency", &T::Currency)
        .Property("UnlockCost", &T::UnlockCost);
}

RowSchema<ExpData> ExpData::Describe() {
    // The chain starts from a temporary; returning by value is what lets the schema outlive this
    // statement.
    return RowSchema<ExpData>("Framework.ExpData").Property("Id", &ExpData::Id).Property("Exp", &ExpData::Exp);
}

}  // namespace Framework
