#pragma once
// Thin stand-ins for the weapon and charge masteries (the crafting, costume, pet and mastery
// module) with the names and operations the player data and the battle loadout use. When the
// module lands, delete this file.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/core/AssetHandles.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/tables/GameEnums.h"
#include "host/deferred/Task.h"
#include "host/log/Log.h"

namespace Framework {
struct SkillModel;
struct WeaponMasteryModel;
struct ChargeSkillModel;
struct ExpData;
}  // namespace Framework

namespace Framework::Progression {

class WeaponSkillRuntime {
public:
    WeaponSkillRuntime() = default;
    // From its skill row and icon.
    WeaponSkillRuntime(const SkillModel& model, ImageHandle icon);
    Data::ItemType MasteryType = Data::ItemType::GreatSword;
    int RequiredMasteryLevel = 0;
    int Id = 0;
    std::string Name, PrefabPath;
    float BaseCooldown = 0;
    ImageHandle Icon;
    int CurrentLevel = 0;
    int MaxLevel = 10;
    bool Learnt = false;
    MasterySkillSet SkillSet = MasterySkillSet::Active;
    std::vector<std::string> Tags;
    std::vector<float> UpgradeValues;  // per level, from level 1
    // A passive skill's bonus on the wearer's stats, with the skill as the source.
    Attributes::StatKey PassiveStat;
    Attributes::StatModifierPtr PassiveModifier;

    float GetUpgradeValue(int level) const {
        if (UpgradeValues.empty()) return 0;
        const int i = std::clamp(level, 1, static_cast<int>(UpgradeValues.size())) - 1;
        return UpgradeValues[static_cast<std::size_t>(i)];
    }
    void Learn() {
        Learnt = true;
        CurrentLevel = 1;
    }
    void LevelUp(int level) { CurrentLevel = std::clamp(level, 1, MaxLevel); }
    bool HasTag(const std::string& tag) const { return std::find(Tags.begin(), Tags.end(), tag) != Tags.end(); }

    // The skill points learning it and each of its levels cost (the old-version compensation).
    int RequiredPoint = 1;
};
using WeaponSkillPtr = std::shared_ptr<WeaponSkillRuntime>;

class WeaponMasteryRuntime {
public:
    WeaponMasteryRuntime() = default;
    // From its mastery row, the mastery experience rows and its icon.
    WeaponMasteryRuntime(const WeaponMasteryModel& model, const std::vector<std::shared_ptr<ExpData>>& expRows, ImageHandle icon);
    ImageHandle Icon;
    std::vector<std::shared_ptr<ExpData>> ExpRows;
    // Files the skill under its skill set; an equipable skill adds nothing to the slots.
    void AddSkill(WeaponSkillPtr skill) {
        Skills.push_back(skill);
        SkillSets[skill->SkillSet].push_back(std::move(skill));
    }
    // The skills of every set, in the order they were added.
    std::vector<WeaponSkillPtr> Skills;
    // True with the slot's skill (possibly none) when the slot type is in the table.
    bool TryGetEquippedSkill(Data::SkillSlotType slot, WeaponSkillPtr& skill) const {
        auto it = SlotSkills.find(slot);
        if (it == SlotSkills.end()) return false;
        skill = it->second;
        return true;
    }
    Data::ItemType MasteryType = Data::ItemType::GreatSword;
    std::string AnimationPrefix, WeaponSubAnimationPrefix, EffectPrefabPath, BasicAttack, LandingAttack, JumpAttack, Dash;
    int CurrentLevel = 1;
    float ExpProgress = 0;
    std::map<MasterySkillSet, std::vector<WeaponSkillPtr>> SkillSets;
    // The slots this mastery has, each with its skill or none.
    std::map<Data::SkillSlotType, WeaponSkillPtr> SlotSkills;
    // Stands in for the asynchronous skeleton load (none: a task that fails).
    std::function<Host::Task<SkeletonDataHandle>()> SkeletonLoader;

    std::vector<Data::SkillSlotType> EquippedSlotTypes() const {
        std::vector<Data::SkillSlotType> slots;
        for (const auto& [slot, skill] : SlotSkills) slots.push_back(slot);
        return slots;
    }
    WeaponSkillPtr GetEquippedSkill(Data::SkillSlotType slot) const {
        auto it = SlotSkills.find(slot);
        return it == SlotSkills.end() ? nullptr : it->second;
    }
    bool HasEquippedSkill(Data::SkillSlotType slot) const { return GetEquippedSkill(slot) != nullptr; }
    const std::vector<WeaponSkillPtr>* GetSkillSet(MasterySkillSet set) const {
        auto it = SkillSets.find(set);
        return it == SkillSets.end() ? nullptr : &it->second;
    }
    bool TryGetSkill(MasterySkillSet set, int skillId, WeaponSkillPtr& out) const {
        return Find(set, [&](const WeaponSkillRuntime& s) { return s.Id == skillId; }, out);
    }
    bool TryGetSkill(MasterySkillSet set, const std::string& tag, WeaponSkillPtr& out) const {
        return Find(set, [&](const WeaponSkillRuntime& s) { return s.HasTag(tag); }, out);
    }
    void EquipSkill(Data::SkillSlotType slot, WeaponSkillPtr skill) {
        auto it = SlotSkills.find(slot);
        if (it == SlotSkills.end()) {
            Host::Log::Error("Slot type does not exist " + std::string(Tallowpine::Util::EnumName(slot)));
            return;
        }
        it->second = std::move(skill);
    }
    void RemoveStatPassiveFromPlayer(Attributes::IStatGroup& stats) const {
        if (const auto* passives = GetSkillSet(MasterySkillSet::Passive))
            for (const auto& skill : *passives) stats.RemoveModifiersFromSource(skill.get());
    }
    void ReApplyStatPassive(Attributes::IStatGroup& stats) const {
        RemoveStatPassiveFromPlayer(stats);
        if (const auto* passives = GetSkillSet(MasterySkillSet::Passive))
            for (const auto& skill : *passives)
                if (skill->Learnt && skill->PassiveModifier) stats.AddModifier(skill->PassiveStat, skill->PassiveModifier, skill.get());
    }
    Host::Task<SkeletonDataHandle> GetSkeletonData() const {
        if (!SkeletonLoader) throw std::runtime_error("no skeleton for mastery");
        return SkeletonLoader();
    }

    // ---- points, unlock and experience, as the mastery records keep them ----
    int RemainingPoint = 0, PurchasedSkillPoint = 0;
    bool Unlocked = false;
    int UnlockCost = 0;  // 0: open from the start
    float ExpAmount = 0;
    void SetExp(float amount) { ExpAmount = amount; }

private:
    template <class P>
    bool Find(MasterySkillSet set, P pred, WeaponSkillPtr& out) const {
        const auto* skills = GetSkillSet(set);
        if (!skills) {
            Host::Log::Error("Skill set does not exist");
            return false;
        }
        for (const auto& s : *skills)
            if (pred(*s)) {
                out = s;
                return true;
            }
        return false;
    }
};
using WeaponMasteryPtr = std::shared_ptr<WeaponMasteryRuntime>;

class WeaponMasteryDatabase {
public:
    void AddMastery(WeaponMasteryPtr mastery) { Masteries.push_back(std::move(mastery)); }
    std::vector<WeaponMasteryPtr> Masteries;
    WeaponMasteryRuntime* GetMastery(Data::ItemType type) const {
        for (const auto& m : Masteries)
            if (m->MasteryType == type) return m.get();
        return nullptr;
    }

    // ---- per-hero points and the old-version compensation, as the mastery records keep them ----
    std::map<Data::CharacterType, int> CharacterRemainingPoint, CharacterPurchasedSkillPoint;
    int TotalMasteryCurrentLevel() const {
        int total = 0;
        for (const auto& m : Masteries) total += m->CurrentLevel;
        return total;
    }
    // The points a mastery accounts for (remaining - bought - 1, plus each learnt skill's cost,
    // plus each skill's cost per level); what falls short of the player level is added back.
    static void CheckAndCompensateSkillPointsFromOldVersion(WeaponMasteryRuntime& mastery, int playerLevel) {
        int points = mastery.RemainingPoint - mastery.PurchasedSkillPoint - 1;
        for (const auto& [set, skills] : mastery.SkillSets)
            for (const auto& skill : skills) {
                if (skill->Learnt) points += skill->RequiredPoint;
                points += skill->RequiredPoint * skill->CurrentLevel;
            }
        if (points < playerLevel) mastery.RemainingPoint += playerLevel - points;
    }
};

class ChargeSkillRuntime {
public:
    ChargeSkillRuntime() = default;
    ChargeSkillRuntime(const ChargeSkillModel& model, ImageHandle icon);
    int LevelRequirement = 0;
    void Learn() { Learnt = true; }
    int Id = 0;
    std::string Name, PrefabPath;
    Data::ChargeLevel ChargeLevel = Data::ChargeLevel::Level1;
    int CurrentLevel = 1, MaxLevel = 10;
    bool Learnt = false;
    ImageHandle Icon;
    std::vector<float> BaseValues, PerLevelValues;

    // Value i = base i + per level i x max(0, level - 1), written into the skill's own array.
    const std::vector<float>& GetCurrentUpgradableValues(int level) {
        currentValues_.resize(BaseValues.size());
        for (std::size_t i = 0; i < BaseValues.size(); ++i)
            currentValues_[i] = BaseValues[i] + (i < PerLevelValues.size() ? PerLevelValues[i] : 0.f) * static_cast<float>(std::max(0, level - 1));
        return currentValues_;
    }
    void LevelUp(int level) { CurrentLevel = std::clamp(level, 1, MaxLevel); }

private:
    std::vector<float> currentValues_;
};
using ChargeSkillPtr = std::shared_ptr<ChargeSkillRuntime>;

class ChargeMasteryRuntime {
public:
    ChargeMasteryRuntime() = default;
    explicit ChargeMasteryRuntime(Data::ChargeLevel level) : ChargeLevel(level) {}
    void AddSkill(ChargeSkillPtr skill) { Skills.push_back(std::move(skill)); }
    Data::ChargeLevel ChargeLevel = Data::ChargeLevel::Level1;
    std::vector<ChargeSkillPtr> Skills;
    ChargeSkillPtr SelectedSkill;
    bool TryGetSkill(int id, ChargeSkillPtr& out) const {
        for (const auto& s : Skills)
            if (s->Id == id) {
                out = s;
                return true;
            }
        return false;
    }
};

class ChargeMasteryDatabase {
public:
    void AddChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime> runtime) {
        runtime->ChargeLevel = level;
        ChargeMasteries.push_back(std::move(runtime));
    }
    // Broadcasts "unlchski" with each charge skill not learnt whose level requirement is met.
    void ValidateUnlockLevel(int playerLevel) const;
    std::vector<std::shared_ptr<ChargeMasteryRuntime>> ChargeMasteries;
    bool TryGetChargeMastery(Data::ChargeLevel level, std::shared_ptr<ChargeMasteryRuntime>& out) const {
        for (const auto& m : ChargeMasteries)
            if (m->ChargeLevel == level) {
                out = m;
                return true;
            }
        return false;
    }
};

// The selected charge skill of a level, as the loadout carries it.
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
