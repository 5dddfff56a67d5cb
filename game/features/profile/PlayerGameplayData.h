#pragma once
// The battle loadout: what a gameplay scene needs to put one hero on the field, taken from the
// profile when a fight starts (or rebuilt from an arena opponent's record). Never saved. Items,
// pet items and the local form's stat group are the profile's own objects, shared, not copied.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/actors/stats/IStatGroup.h"
#include "game/features/arena/ArenaRecords.h"
#include "game/core/AssetHandles.h"
#include "game/core/HeroLoadout.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/battle/skills/SkillGameplayData.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/deferred/Task.h"

namespace Framework {

struct SkillSlotGameplayData {
    SkillSlotGameplayData(Data::SkillSlotType slot, int skillId) : SkillSlotType(slot), SkillId(skillId) {}
    Data::SkillSlotType SkillSlotType;  // both set once by the constructor
    int SkillId;
};

class PlayerGameplayData : public IHeroLoadout {
public:
    using ActiveSkill = Skills::ActiveSkillGameplayData;
    using PassiveSkill = Skills::PassiveSkillGameplayData;
    using ChargeSkill = Progression::ChargeSkillGameplayData;
    using Pet = Progression::PetGameplayData;

    const std::vector<ActiveSkill>& ActiveSkills() const { return _activeSkills; }
    const std::vector<PassiveSkill>& PassiveSkills() const { return _passiveSkills; }
    const std::vector<ChargeSkill>& ChargeSkills() const { return _chargeSkills; }
    const std::vector<Items::ItemPtr>& Equipments() const { return _equipments; }
    const std::vector<Items::ItemPtr>& Costumes() const { return _costumes; }
    const std::vector<SkillSlotGameplayData>& SkillSlots() const { return _skillSlots; }
    std::vector<Pet>& Pets() { return _pets; }

    void AddActiveSkillData(ActiveSkill data) { _activeSkills.push_back(std::move(data)); }
    void AddPassiveSkillData(PassiveSkill data) { _passiveSkills.push_back(std::move(data)); }
    void AddChargeSkillData(ChargeSkill data) { _chargeSkills.push_back(std::move(data)); }
    void AddEquipmentSkinData(Items::ItemPtr item) { _equipments.push_back(std::move(item)); }
    void AddCostumeSkinData(Items::ItemPtr item) { _costumes.push_back(std::move(item)); }
    void AddSkillSlotData(SkillSlotGameplayData data) { _skillSlots.push_back(data); }
    void AddPetData(Pet data) { _pets.push_back(std::move(data)); }
    void RemoveEquipmentSkinData(const Items::ItemPtr& item);
    // Empties the active and passive skills; charge skills and slots stay.
    void ClearSkills();

    // The first match, else null. Pointers into the lists: valid until the next change.
    const ActiveSkill* GetActiveSkillData(const std::string& id) const;
    const ActiveSkill* GetActiveSkillData(int skillId) const;
    // False, with Active_1, when no slot holds the skill.
    bool TryGetSkillSlotType(int skillId, Data::SkillSlotType& slot) const override;
    // The skill of the first slot record of that slot (the search stops there).
    const ActiveSkill* GetSkillBySlot(Data::SkillSlotType slot) const;
    const Pet* GetPetGameplayData(const std::string& id) const;

    // What the hero on the field reads.
    const std::string& HeroName() const override { return PlayerName; }
    int HeroLevel() const override { return PlayerLevel; }
    Data::ItemType HeroWeapon() const override { return MasteryType; }
    std::optional<int> SkillIdInSlot(Data::SkillSlotType slot) const override;
    std::optional<ImageHandle> SkillIconInSlot(Data::SkillSlotType slot) const override;
    std::optional<int> ActiveSkillId(const std::string& id) const override;
    std::optional<ImageHandle> ActiveSkillIcon(int skillId) const override;
    void VisitRuneStats(const RuneStatVisitor& visit) const override;

    std::optional<Pet> EquippedPetData;
    ImageHandle Avatar;  // the avatar's sprite key in the icon database
    std::string PlayerName;
    int PlayerLevel = 0;
    Data::ItemType MasteryType = static_cast<Data::ItemType>(0);
    std::shared_ptr<Attributes::IStatGroup> Stats;
    SkeletonDataHandle PlayerSkeletonDataAsset;
    std::string WeaponEffectPrefabPath, BasicAttackPrefabPath, LandingAttackPrefabPath, JumpAttackPrefabPath, DashPrefabPath;
    std::string AnimationPrefix, WeaponSubAnimationPrefix;

    // Replaces the mastery part: skills, slots, paths and prefixes (charge skills, items and pets stay).
    static void ApplyMasteryData(PlayerGameplayData& data, const Progression::WeaponMasteryRuntime& mastery);
    static void ApplyChargeSkill(PlayerGameplayData& data, Progression::ChargeSkillRuntime& skill);
    // Adds the pet and makes it the equipped one; nothing for none.
    static void ApplyPet(PlayerGameplayData& data, const Progression::PetDatabase& database, const Progression::PetRuntime* pet);

    // The mastery's weapon, its move and effect paths and animation prefixes.
    static void CopyMasteryPaths(PlayerGameplayData& data, const Progression::WeaponMasteryRuntime& mastery);

private:

    std::vector<ActiveSkill> _activeSkills;
    std::vector<PassiveSkill> _passiveSkills;
    std::vector<ChargeSkill> _chargeSkills;
    std::vector<Items::ItemPtr> _equipments;
    std::vector<Items::ItemPtr> _costumes;
    std::vector<SkillSlotGameplayData> _skillSlots;
    std::vector<Pet> _pets;
};

}  // namespace Framework
