/*
 * Fills one hero's battle loadout from the progression objects and answers lookups on it. The
 * Apply methods flatten masteries, charge skills and pets into records holding the values of their
 * current levels, so a later level-up shows only after applying again. Slot records hold just a
 * skill id, so a lookup by slot goes through the slot list and then the active skills. Lookups
 * scan from the front, so the first of several duplicates wins.
 */
#include "game/data/rows/PetRows.h"
#include "game/features/profile/PlayerGameplayData.h"

#include <algorithm>

#include "game/features/items/Affixes.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"

namespace Framework {

using Data::SkillSlotType;
using Tallowpine::Util::EnumName;

void PlayerGameplayData::RemoveEquipmentSkinData(const Items::ItemPtr& item) {
    // Matches the shared item object itself and erases only its first entry; an item that is not
    // listed changes nothing.
    if (auto it = std::find(_equipments.begin(), _equipments.end(), item); it != _equipments.end()) _equipments.erase(it);
}

void PlayerGameplayData::ClearSkills() {
    // Slot records survive this, so until they are cleared or the skills are added again,
    // GetSkillBySlot finds the slot but returns null for its skill.
    _activeSkills.clear();
    _passiveSkills.clear();
}

const PlayerGameplayData::ActiveSkill* PlayerGameplayData::GetActiveSkillData(const std::string& id) const {
    for (const auto& s : _activeSkills)
        if (s.Id == id) return &s;
    return nullptr;
}

const PlayerGameplayData::ActiveSkill* PlayerGameplayData::GetActiveSkillData(int skillId) const {
    for (const auto& s : _activeSkills)
        if (s.SkillId == skillId) return &s;
    return nullptr;
}

bool PlayerGameplayData::TryGetSkillSlotType(int skillId, SkillSlotType& slot) const {
    for (const auto& s : _skillSlots)
        if (s.SkillId == skillId) {
            slot = s.SkillSlotType;
            return true;
        }
    // Active_1 is also a genuine answer, so callers must go by the return value to tell the two
    // apart.
    slot = SkillSlotType::Active_1;
    return false;
}

const PlayerGameplayData::ActiveSkill* PlayerGameplayData::GetSkillBySlot(SkillSlotType slot) const {
    for (const auto& s : _skillSlots)
        if (s.SkillSlotType == slot) return GetActiveSkillData(s.SkillId);
    return nullptr;
}

std::optional<int> PlayerGameplayData::SkillIdInSlot(SkillSlotType slot) const {
    const ActiveSkill* skill = GetSkillBySlot(slot);
    return skill ? std::optional(skill->SkillId) : std::nullopt;
}

std::optional<ImageHandle> PlayerGameplayData::SkillIconInSlot(SkillSlotType slot) const {
    const ActiveSkill* skill = GetSkillBySlot(slot);
    return skill ? std::optional(skill->SkillIcon) : std::nullopt;
}

std::optional<int> PlayerGameplayData::ActiveSkillId(const std::string& id) const {
    const ActiveSkill* skill = GetActiveSkillData(id);
    return skill ? std::optional(skill->SkillId) : std::nullopt;
}

std::optional<ImageHandle> PlayerGameplayData::ActiveSkillIcon(int skillId) const {
    const ActiveSkill* skill = GetActiveSkillData(skillId);
    return skill ? std::optional(skill->SkillIcon) : std::nullopt;
}

const PlayerGameplayData::Pet* PlayerGameplayData::GetPetGameplayData(const std::string& id) const {
    for (const auto& p : _pets)
        if (p.Id == id) return &p;
    return nullptr;
}

void PlayerGameplayData::CopyMasteryPaths(PlayerGameplayData& data, const Progression::WeaponMasteryRuntime& m) {
    data.MasteryType = m.MasteryType;
    data.AnimationPrefix = m.AnimationPrefix;
    data.WeaponSubAnimationPrefix = m.WeaponSubAnimationPrefix;
    data.WeaponEffectPrefabPath = m.EffectPrefabPath;
    data.BasicAttackPrefabPath = m.BasicAttack;
    data.LandingAttackPrefabPath = m.LandingAttack;
    data.JumpAttackPrefabPath = m.JumpAttack;
    data.DashPrefabPath = m.Dash;
}

void PlayerGameplayData::ApplyMasteryData(PlayerGameplayData& data, const Progression::WeaponMasteryRuntime& m) {
    // Skills and slots are emptied together before refilling, so applying another weapon's mastery
    // leaves no skill or slot of the previous one behind.
    data.ClearSkills();
    data._skillSlots.clear();
    CopyMasteryPaths(data, m);
    // The weapon name ends each active skill's text id, so the same slot gives different ids per
    // weapon: the ultimate of a GreatSword becomes "UltimateGreatSword".
    const std::string weapon(EnumName(m.MasteryType));
    for (SkillSlotType slot : m.EquippedSlotTypes()) {
        const Progression::WeaponSkillPtr skill = m.GetEquippedSkill(slot);
        // An empty slot adds neither a skill nor a slot record, which keeps the two lists in step.
        if (!skill) continue;
        data.AddActiveSkillData({std::string(EnumName(slot)) + weapon, skill->Id, skill->PrefabPath,
                                 skill->GetUpgradeValue(skill->CurrentLevel), skill->BaseCooldown, skill->Icon});
        data.AddSkillSlotData({slot, skill->Id});
    }
    Progression::WeaponSkillPtr ultimate;
    // The ultimate is looked up by name and added only when learnt. It gets no slot record here,
    // so it is found by its text id or skill id and not through a slot. The order of the condition
    // matters: the pointer is read only after the lookup succeeds.
    if (m.TryGetSkill(MasterySkillSet::Active, std::string("Ultimate"), ultimate) && ultimate->Learnt)
        data.AddActiveSkillData({"Ultimate" + weapon, ultimate->Id, ultimate->PrefabPath, ultimate->GetUpgradeValue(ultimate->CurrentLevel),
                                 ultimate->BaseCooldown, ultimate->Icon});
    // A mastery without a passive set simply adds none. Passives need no slot; being learnt is
    // enough.
    if (const auto* passives = m.GetSkillSet(MasterySkillSet::Passive))
        for (const auto& skill : *passives)
            if (skill->Learnt) data.AddPassiveSkillData({skill->LocalizedName(), skill->PrefabPath, skill->GetUpgradeValue(skill->CurrentLevel)});
}

void PlayerGameplayData::ApplyChargeSkill(PlayerGameplayData& data, Progression::ChargeSkillRuntime& c) {
    // This appends, and ApplyMasteryData does not empty the charge skills, so applying the same
    // skill twice lists it twice.
    data.AddChargeSkillData({c.LocalizedName(), c.PrefabPath, c.ChargeLevel, c.GetCurrentUpgradableValues(c.CurrentLevel), c.Icon});
}

void PlayerGameplayData::ApplyPet(PlayerGameplayData& data, const Progression::PetDatabase& database, const Progression::PetRuntime* pet) {
    if (!pet) return;
    const auto* rarity = database.GetPetRarityData(pet->Rarity());
    // A rarity without a row gives the pet a cooldown of 0 instead of failing.
    Pet record(pet->Id(), pet->PrefabPath(), pet->GetDamageByLevel(pet->CurrentLevel()), rarity ? rarity->AtkCooldown : 0.f, true,
               pet->Item());
    // The list takes a copy first and the equipped pet then takes the original by move; the other
    // way round, the list would receive a moved-from record. A second call replaces the equipped
    // pet but keeps the earlier one in the list.
    data.AddPetData(record);
    data.EquippedPetData = std::move(record);
}

// What the rune perk reads of the loadout: the stat affix each socketed rune gives its item.
void PlayerGameplayData::VisitRuneStats(const RuneStatVisitor& visit) const {
    for (const auto& item : _equipments) {
        if (!item) continue;
        for (const auto& socket : item->Sockets()) {
            // Empty sockets, and sockets holding something other than a rune, both end as null
            // here and are skipped.
            const auto* rune =
                socket ? dynamic_cast<const Items::RuneEffect*>(socket->Socketable().get()) : nullptr;
            if (rune == nullptr) continue;
            // The affix is held in a local because the stat pointer below points into it and must
            // stay valid through the visit. Affixes that are not stat affixes are passed over.
            const auto affix = rune->GetAffix(*item);
            if (const auto* stat = dynamic_cast<const Items::StatAffix*>(affix.get()))
                visit(stat->StatName(), stat->Value(), stat->ModifierType());
        }
    }
}

}  // namespace Framework
