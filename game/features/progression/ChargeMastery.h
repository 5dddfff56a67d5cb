#pragma once
// Charge masteries: for each of the three charge levels, its learnable charge skills with one of
// them applied. Built once from the "Core" sheet and kept for the run; the charge book spends on
// it, the loaders fill it and the loadout takes each level's applied skill.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AssetHandles.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/tables/GameEnums.h"

namespace Framework::Progression {

class ChargeSkillRuntime {
public:
    ChargeSkillRuntime() = default;
    ChargeSkillRuntime(const ChargeSkillModel& model, ImageHandle icon);

    int Id = 0;
    Data::ChargeLevel ChargeLevel = Data::ChargeLevel::Level1;
    // The name key; LocalizedName() gives the text.
    std::string Name, DescKey, PrefabPath;
    int LevelRequirement = 0;
    int MaxLevel = 10;
    int UnlockCost = 0;
    int Cost = 0;
    CurrencyType Currency = CurrencyType::Gold;
    ImageHandle Icon;
    std::vector<float> BaseValues, PerLevelValues;

    int CurrentLevel = 0;
    bool Learnt = false;

    int CharacterLevelRequirement() const { return LevelRequirement; }
    CurrencyType CurrencyUnit() const { return Currency; }
    std::string LocalizedName() const;
    // Value i = base i + per level i x max(0, level - 1), written into the skill's own list.
    const std::vector<float>& GetCurrentUpgradableValues(int level);
    // The description with each value at `level` over 100.
    std::string GetDescriptionByLevel(int level);
    std::string Description() { return GetDescriptionByLevel(CurrentLevel); }
    int NextLevel() const { return std::min(CurrentLevel + 1, MaxLevel); }
    bool ReachMaxLevel() const { return CurrentLevel == MaxLevel; }
    int CurrentLevelUpCost() const;
    int NextLevelUpCost() const;
    // Below its maximum and below the player's level (a charge skill never passes the player).
    bool CanLevelUp(int playerLevel) const { return Learnt && CurrentLevel < MaxLevel && CurrentLevel < playerLevel; }

    void Learn() {
        CurrentLevel = 1;
        Learnt = true;
    }
    void Unlearn() {
        CurrentLevel = 0;
        Learnt = false;
    }
    void LevelUp() { LevelUp(CurrentLevel + 1); }
    void LevelUp(int level) { CurrentLevel = std::clamp(level, 1, std::max(1, MaxLevel)); }

private:
    std::vector<float> currentValues_;
};
using ChargeSkillPtr = std::shared_ptr<ChargeSkillRuntime>;

class ChargeMasteryRuntime {
public:
    ChargeMasteryRuntime() = default;
    explicit ChargeMasteryRuntime(Data::ChargeLevel level) : ChargeLevel(level) {}

    Data::ChargeLevel ChargeLevel = Data::ChargeLevel::Level1;
    std::vector<ChargeSkillPtr> Skills;
    ChargeSkillPtr SelectedSkill;

    void AddSkill(ChargeSkillPtr skill) { Skills.push_back(std::move(skill)); }
    bool TryGetSkill(int id, ChargeSkillPtr& out) const;
};

class ChargeMasteryDatabase {
public:
    std::vector<std::shared_ptr<ChargeMasteryRuntime>> ChargeMasteries;

    // A second runtime for a level is refused with a logged error.
    void AddChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime> runtime);
    bool TryGetChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime>& out) const;
    // Broadcasts "unlchski" with each unlearnt skill the player's level allows, in registry order.
    void ValidateUnlockLevel(int playerLevel) const;

    // The build step of the hub: one runtime per charge level, its rows in sheet order; the last
    // row with level requirement 1 is learnt and applied.
    void Build(const std::vector<std::shared_ptr<ChargeSkillModel>>& rows, const std::function<ImageHandle(const std::string&)>& icon);
};

// The applied charge skill of a level, as the loadout carries it.
struct ChargeSkillGameplayData {
    ChargeSkillGameplayData(std::string id, std::string assetPath, Data::ChargeLevel level, std::vector<float> currentValues,
                            ImageHandle icon)
        : Id(std::move(id)), PrefabPath(std::move(assetPath)), ChargeLevel(level), CurrentValues(std::move(currentValues)),
          Icon(std::move(icon)) {}
    std::string Id, PrefabPath;
    Data::ChargeLevel ChargeLevel;
    std::vector<float> CurrentValues;
    ImageHandle Icon;
};

}  // namespace Framework::Progression
