#pragma once
// Thin stand-ins for the skills module's battle records of an active and a passive skill, as the
// loadout carries them. When the module lands, delete this file.

#include <string>

#include "game/core/AssetHandles.h"

namespace Framework::Skills {

struct ActiveSkillGameplayData {
    ActiveSkillGameplayData(std::string id, int skillId, std::string assetPath, float upgradeValue, float baseCooldown, ImageHandle skillIcon)
        : Id(std::move(id)), SkillId(skillId), PrefabPath(std::move(assetPath)), UpgradeValue(upgradeValue), BaseCooldown(baseCooldown),
          SkillIcon(std::move(skillIcon)) {}
    std::string Id;
    int SkillId;
    std::string PrefabPath;
    float UpgradeValue, BaseCooldown;
    ImageHandle SkillIcon;
};

struct PassiveSkillGameplayData {
    PassiveSkillGameplayData(std::string id, std::string assetPath, float upgradeValue)
        : Id(std::move(id)), PrefabPath(std::move(assetPath)), UpgradeValue(upgradeValue) {}
    std::string Id, PrefabPath;
    float UpgradeValue;
};

}  // namespace Framework::Skills
