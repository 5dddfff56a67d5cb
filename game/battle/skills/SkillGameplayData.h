#pragma once
// The battle records of a hero's equipped skills, as the loadout builds them and the battle scene
// turns them into the hero's skill states and passives. Set once by their constructor.

#include <string>

#include "game/core/AssetHandles.h"

namespace Framework::Skills {

// An equipped active skill or the ultimate. `Id` is the slot key: "Active_1".."Active_3" or
// "Ultimate", followed by the weapon type's name.
struct ActiveSkillGameplayData {
    ActiveSkillGameplayData(std::string id, int skillId, std::string templatePath, float upgradeValue, float baseCooldown,
                            ImageHandle skillIcon)
        : SkillIcon(std::move(skillIcon)), Id(std::move(id)), SkillId(skillId), TemplatePath(std::move(templatePath)),
          UpgradeValue(upgradeValue), BaseCooldown(baseCooldown) {}
    ImageHandle SkillIcon;
    std::string Id;
    int SkillId;  // the weapon skill's id in the mastery tables
    std::string TemplatePath;
    float UpgradeValue;  // hundredths: 100 leaves the move unchanged
    float BaseCooldown;  // seconds
};

// A learnt passive of the current weapon mastery, by its name.
struct PassiveSkillGameplayData {
    PassiveSkillGameplayData(std::string id, std::string templatePath, float upgradeValue)
        : Id(std::move(id)), TemplatePath(std::move(templatePath)), UpgradeValue(upgradeValue) {}
    std::string Id;
    std::string TemplatePath;
    float UpgradeValue;
};

}  // namespace Framework::Skills
