#pragma once
// Weapon masteries: one per weapon type, with its experience, skill points, active and passive
// skills and three active slots. The registry is built once from the "Core" sheets and lives for
// the run; the mastery screen spends on it, the loaders fill it and the loadout reads it.
//
// The row values a skill or mastery needs are copied into plain fields at construction, so a
// default-built runtime (tests, hand-made loadouts) works without a sheet.

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/actors/stats/ExpHandler.h"
#include "game/battle/actors/stats/IStatGroup.h"
#include "game/core/AssetHandles.h"
#include "game/data/rows/RowEnums.h"
#include "game/data/rows/SkillRows.h"
#include "game/data/tables/GameEnums.h"
#include "host/deferred/Task.h"

namespace Framework::Progression {

// The localized text of a key; the key itself when no localization is set up.
std::string LocalizeMasteryText(const std::string& key);

class WeaponSkillRuntime {
public:
    WeaponSkillRuntime() = default;
    // From its skill row and icon.
    WeaponSkillRuntime(const SkillModel& model, ImageHandle icon);

    Data::ItemType MasteryType = Data::ItemType::GreatSword;
    MasterySkillSet SkillSet = MasterySkillSet::Active;
    int Id = 0;
    bool Equipable = false;
    int MaxLevel = 10;
    // The name key; LocalizedName() gives the text.
    std::string Name, DescKey, PrefabPath;
    std::vector<std::string> Tags;
    float BaseCooldown = 0;
    // Compared with the player's level by every caller.
    int RequiredMasteryLevel = 0;
    int UnlockCost = 0;
    float BaseValue = 0, UpgradePerLevel = 0, BaseUpgradePrice = 0;
    CurrencyType UpgradeCurrency = CurrencyType::Gold;
    int RequirePoint = 0;
    ImageHandle Icon;

    bool Learnt = false;
    int CurrentLevel = 0;

    // A stat passive's modifier, kept while its value stays the same so a refresh re-adds it
    // without making a new one.
    Attributes::StatKey PassiveStat;
    Attributes::StatModifierPtr PassiveModifier;
    bool StatTagsReported = false;  // a "Stat" passive with bad tags is logged once

    std::string LocalizedName() const { return LocalizeMasteryText(Name); }
    // The description with the value at the current level.
    std::string Description() const;
    // The description with the value at `level` written with two decimals.
    std::string GetDescriptionByLevel(int level) const;
    float GetUpgradeValue(int level) const { return BaseValue + UpgradePerLevel * static_cast<float>(level); }
    int NextLevel() const { return std::min(CurrentLevel + 1, MaxLevel); }
    bool ReachMaxLevel() const { return CurrentLevel == MaxLevel; }
    float GetUpgradeCost(int level) const;
    float NextUpgradeCost() const { return GetUpgradeCost(NextLevel()); }
    bool HasTag(const std::string& tag) const;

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
    void LevelUpToMaxPossibleLevel(int playerLevel) {
        (void)playerLevel;
        LevelUp(MaxLevel);
    }
    std::shared_ptr<WeaponSkillRuntime> ShallowCopy() const { return std::make_shared<WeaponSkillRuntime>(*this); }
    std::string ToString() const;
};
using WeaponSkillPtr = std::shared_ptr<WeaponSkillRuntime>;

class WeaponMasteryRuntime {
public:
    static constexpr const char* PassiveBonus = "passivebonus";

    // Locked, with three empty slots and no experience table (level 1).
    WeaponMasteryRuntime();
    // From its mastery row, the mastery experience rows and its icon.
    WeaponMasteryRuntime(const WeaponMasteryModel& model, const std::vector<std::shared_ptr<ExpData>>& expRows, ImageHandle icon);

    Data::ItemType MasteryType = Data::ItemType::GreatSword;
    int UnlockLevel = 0;
    int UnlockCost = 0;  // 0: unlocked whenever the save is read
    std::string NameKey, SkeletonAsset;
    std::string AnimationPrefix, WeaponSubAnimationPrefix, EffectPrefabPath, BasicAttack, LandingAttack, JumpAttack, Dash, Ultimate;
    ImageHandle Icon;
    std::vector<std::shared_ptr<ExpData>> ExpRows;

    std::string MasteryName() const { return LocalizeMasteryText(NameKey); }

    // ---- experience: the fields follow the mastery's experience counter ----
    int CurrentLevel = 1;
    float ExpProgress = 0;
    float ExpAmount = 0;
    Framework::ExpHandler* GetExpHandler() { return exp_.get(); }
    const std::shared_ptr<Framework::ExpHandler>& SharedExpHandler() const { return exp_; }
    // The level, progress and total copied from the counter, after it was added to directly.
    void RefreshExpFields();
    // Sets the total (level changes announced by the counter) and refreshes the fields.
    void SetExp(float amount);
    void AddExp(float amount);

    // ---- points ----
    int RemainingPoint = 0, PurchasedSkillPoint = 0;
    bool Unlocked = false;
    void Unlock() { Unlocked = true; }
    bool HasPoint() const { return RemainingPoint > 0; }
    bool EnoughPoint(int points) const { return RemainingPoint >= points; }
    void ConsumePoint(int points) { RemainingPoint -= points; }
    void GainSkillPoint(int points) { RemainingPoint += points; }
    void IncreasePurchaseSkillPoint(int points);
    static int PointPrice();
    static int MaxBuyPoint();
    int RemainingPurchasePoint() const { return std::max(MaxBuyPoint() - PurchasedSkillPoint, 0); }
    bool CanBuyPoint() const { return RemainingPurchasePoint() > 0; }

    // ---- skills, in sheet order, all of them and by set ----
    std::vector<WeaponSkillPtr> Skills;
    std::map<MasterySkillSet, std::vector<WeaponSkillPtr>> SkillSets;
    void AddSkill(WeaponSkillPtr skill);
    // Never null: an empty list for a set the mastery has no skill of.
    const std::vector<WeaponSkillPtr>* GetSkillSet(MasterySkillSet set) const;
    bool TryGetSkill(MasterySkillSet set, int skillId, WeaponSkillPtr& out) const;
    bool TryGetSkill(MasterySkillSet set, const std::string& tag, WeaponSkillPtr& out) const;

    // ---- the three active slots, always present, in slot order ----
    std::map<Data::SkillSlotType, WeaponSkillPtr> SlotSkills;
    void EquipSkill(Data::SkillSlotType slot, WeaponSkillPtr skill);
    void UnequipSkill(Data::SkillSlotType slot);
    const std::map<Data::SkillSlotType, WeaponSkillPtr>& EquippedWeaponSkillRuntime() const { return SlotSkills; }
    std::vector<Data::SkillSlotType> EquippedSlotTypes() const;
    std::vector<WeaponSkillPtr> EquippedSkills() const;
    bool HasEquippedSkill(Data::SkillSlotType slot) const { return GetEquippedSkill(slot) != nullptr; }
    WeaponSkillPtr GetEquippedSkill(Data::SkillSlotType slot) const;
    // True with the slot's skill (possibly none) for each of the three slots.
    bool TryGetEquippedSkill(Data::SkillSlotType slot, WeaponSkillPtr& skill) const;
    // The first filled slot holding a skill with this id; false and Active_1 when none does.
    bool TryGetSkillSlotType(int skillId, Data::SkillSlotType& slot) const;
    bool IsEquipped(const WeaponSkillRuntime& skill) const;

    // ---- stat passives ----
    void RemoveStatPassiveFromPlayer(Attributes::IStatGroup& stats) const;
    void ReApplyStatPassive(Attributes::IStatGroup& stats) const;

    // A fresh locked copy on the same row with shallow copies of every skill (loadouts that must
    // leave the player's masteries alone).
    std::shared_ptr<WeaponMasteryRuntime> DeepCopy() const;

    // ---- skeleton: loaded once per mastery, requests during a load share it ----
    // How the skeleton is fetched; by default the asset loader with SkeletonAsset.
    std::function<Host::Task<SkeletonDataHandle>()> SkeletonLoader;
    Host::Task<SkeletonDataHandle> GetSkeletonData();
    const SkeletonDataHandle& SkeletonDataAsset() const { return skeleton_->asset; }
    bool IsSkeletonLoaded() const { return skeleton_->asset != nullptr; }

private:
    struct SkeletonLoad {
        SkeletonDataHandle asset;
        bool loading = false;
        std::exception_ptr failure;
    };
    static Host::Task<SkeletonDataHandle> LoadSkeleton(std::shared_ptr<SkeletonLoad> state,
                                                       std::function<Host::Task<SkeletonDataHandle>()> loader);

    std::shared_ptr<Framework::ExpHandler> exp_;
    std::shared_ptr<SkeletonLoad> skeleton_ = std::make_shared<SkeletonLoad>();
    std::vector<WeaponSkillPtr> noSkills_;
};
using WeaponMasteryPtr = std::shared_ptr<WeaponMasteryRuntime>;

class WeaponMasteryDatabase {
public:
    WeaponMasteryDatabase();

    // Every mastery, in insertion (sheet) order.
    std::vector<WeaponMasteryPtr> Masteries;
    std::map<Data::CharacterType, int> CharacterRemainingPoint, CharacterPurchasedSkillPoint;

    // A second mastery of a type already present is ignored.
    void AddMastery(WeaponMasteryPtr mastery);
    WeaponMasteryRuntime* GetMastery(Data::ItemType type) const;
    bool TryGetMastery(Data::ItemType type, WeaponMasteryRuntime*& out) const;
    int TotalMasteryCurrentLevel() const;
    // Another weapon type of the current hero, picked uniformly; Helm for a one-weapon hero.
    Data::ItemType RandomWeaponExclude(Data::ItemType type) const;
    // Tops up the points the mastery has had without buying to the player's level.
    static void CheckAndCompensateSkillPointsFromOldVersion(WeaponMasteryRuntime& mastery, int playerLevel);

    // The build step of the hub: every skill row, then every mastery row with its skills.
    using IconLookup = std::function<ImageHandle(const std::string& iconName)>;
    void Build(const std::vector<std::shared_ptr<ExpData>>& expRows, const std::vector<std::shared_ptr<WeaponMasteryModel>>& masteryRows,
               const std::vector<std::shared_ptr<SkillModel>>& skillRows, const IconLookup& masteryIcon, const IconLookup& activeIcon,
               const IconLookup& passiveIcon);
};

// A node of a skill tree with prerequisites (kept for trees built on top of the masteries).
class SkillNode {
public:
    SkillNode(int id, int requiredLevel, int nodeLevel, int maxNodeLevel, bool allocated);
    static const SkillNode& NullValue();

    int Id, RequiredLevel, NodeLevel, MaxNodeLevel;
    bool IsAllocated;
    std::vector<SkillNode*> RequiredNodes, DependentNodes;

    SkillNode& RequiredNode(SkillNode& node);
    SkillNode& DependOnNode(SkillNode& node);
    void Unlock() { IsAllocated = true; }
    bool Upgrade();
    bool IsUnlockable(int level) const;
    std::string ToString() const;
};

}  // namespace Framework::Progression
