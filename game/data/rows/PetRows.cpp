/*
 * Binds the columns of the pet kind, pet rarity and pet affix tables to their row structs, one
 * schema per struct. The level sums that use these values stay in the header.
 */
#include "game/data/rows/PetRows.h"

namespace Framework {

using Data::RowSchema;

RowSchema<PetData> PetData::Describe() {
    using T = PetData;
    // BaseDamage and DmgPerLevel feed DamageAt, which counts steps from level 1: 10 and 2 at level
    // 4 give 10 + 2 x 3 = 16.
    return RowSchema<T>("Framework.PetData")
        .Property("Id", &T::Id)
        .Property("Name", &T::Name)
        .Property("Usable", &T::Usable)
        .Property("Tags", &T::Tags)
        .Property("Rarity", &T::Rarity)
        .Property("BaseDamage", &T::BaseDamage)
        .Property("DmgPerLevel", &T::DmgPerLevel)
        .Property("Gem", &T::Gem)
        .Property("Cash", &T::Cash)
        .Property("UnlockStage", &T::UnlockStage)
        .Property("UnlockDifficulty", &T::UnlockDifficulty)
        .Property("IconName", &T::IconName)
        .Property("PrefabPath", &T::PrefabPath)
        .Property("SkeletonPath", &T::SkeletonPath)
        .Property("SkillIcon", &T::SkillIcon)
        .Property("SkillDescKey", &T::SkillDescKey);
}

RowSchema<PetRarityData> PetRarityData::Describe() {
    using T = PetRarityData;
    // Rarity is bound as an enum beside the text Id, so the two are separate cells of the row.
    return RowSchema<T>("Framework.PetRarityData")
        .Property("Id", &T::Id)
        .Property("Rarity", &T::Rarity)
        .Property("RequireLevel", &T::RequireLevel)
        .Property("MaxLevel", &T::MaxLevel)
        .Property("AffixNumber", &T::AffixNumber)
        .Property("AtkCooldown", &T::AtkCooldown)
        .Property("ReforgeGem", &T::ReforgeGem)
        .Property("UpgradeGem", &T::UpgradeGem);
}

RowSchema<PetAffixData> PetAffixData::Describe() {
    using T = PetAffixData;
    // BaseValue and GainPerLevel feed ValueAt: 5 and 0.5 at level 3 give 5 + 0.5 x 2 = 6.
    // BaseParams fills a whole list from one column.
    return RowSchema<T>("Framework.PetAffixData")
        .Property("Id", &T::Id)
        .Property("Spawnable", &T::Spawnable)
        .Property("BaseParams", &T::BaseParams)
        .Property("BaseValue", &T::BaseValue)
        .Property("GainPerLevel", &T::GainPerLevel)
        .Property("ValueFormat", &T::ValueFormat);
}

}  // namespace Framework
