#include "game/data/rows/PetRows.h"
#include "game/features/profile/PlayerGameplayData.h"

#include <algorithm>

#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/PetRecords.h"
#include "game/features/items/ui/IconDatabase.h"

namespace Framework {

using Data::SkillSlotType;
using Tallowpine::Util::EnumName;

void PlayerGameplayData::RemoveEquipmentSkinData(const Items::ItemPtr& item) {
    if (auto it = std::find(_equipments.begin(), _equipments.end(), item); it != _equipments.end()) _equipments.erase(it);
}

void PlayerGameplayData::ClearSkills() {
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
    slot = SkillSlotType::Active_1;
    return false;
}

const PlayerGameplayData::ActiveSkill* PlayerGameplayData::GetSkillBySlot(SkillSlotType slot) const {
    for (const auto& s : _skillSlots)
        if (s.SkillSlotType == slot) return GetActiveSkillData(s.SkillId);
    return nullptr;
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
    data.ClearSkills();
    data._skillSlots.clear();
    CopyMasteryPaths(data, m);
    const std::string weapon(EnumName(m.MasteryType));
    for (SkillSlotType slot : m.EquippedSlotTypes()) {
        const Progression::WeaponSkillPtr skill = m.GetEquippedSkill(slot);
        if (!skill) continue;
        data.AddActiveSkillData({std::string(EnumName(slot)) + weapon, skill->Id, skill->PrefabPath,
                                 skill->GetUpgradeValue(skill->CurrentLevel), skill->BaseCooldown, skill->Icon});
        data.AddSkillSlotData({slot, skill->Id});
    }
    Progression::WeaponSkillPtr ultimate;
    if (m.TryGetSkill(MasterySkillSet::Active, std::string("Ultimate"), ultimate) && ultimate->Learnt)
        data.AddActiveSkillData({"Ultimate" + weapon, ultimate->Id, ultimate->PrefabPath, ultimate->GetUpgradeValue(ultimate->CurrentLevel),
                                 ultimate->BaseCooldown, ultimate->Icon});
    if (const auto* passives = m.GetSkillSet(MasterySkillSet::Passive))
        for (const auto& skill : *passives)
            if (skill->Learnt) data.AddPassiveSkillData({skill->LocalizedName(), skill->PrefabPath, skill->GetUpgradeValue(skill->CurrentLevel)});
}

void PlayerGameplayData::ApplyChargeSkill(PlayerGameplayData& data, Progression::ChargeSkillRuntime& c) {
    data.AddChargeSkillData({c.LocalizedName(), c.PrefabPath, c.ChargeLevel, c.GetCurrentUpgradableValues(c.CurrentLevel), c.Icon});
}

void PlayerGameplayData::ApplyPet(PlayerGameplayData& data, const Progression::PetDatabase& database, const Progression::PetRuntime* pet) {
    if (!pet) return;
    const auto* rarity = database.GetPetRarityData(pet->Rarity());
    Pet record(pet->Id(), pet->PrefabPath(), pet->GetDamageByLevel(pet->CurrentLevel()), rarity ? rarity->AtkCooldown : 0.f, true,
               pet->Item());
    data.AddPetData(record);
    data.EquippedPetData = std::move(record);
}

PlayerGameplayData PlayerGameplayData::CreateLocalPlayerData(GameSceneManager& hub) {
    PlayerData& d = (*hub.PlayerData);
    PlayerGameplayData data;
    data.PlayerName = d.PlayerName();
    data.PlayerLevel = d.PlayerLevel();
    data.Stats = d.SharedStat();
    for (const auto& item : d.CurrentEquipmentHandler().EquipedItems()) data.AddEquipmentSkinData(item);
    const Progression::CostumeHandler& costumes = d.CurrentCostumeHandler();
    for (const auto& item : costumes.EquipedItems())
        if (costumes.IsCostumeActive(item->Slot)) data.AddCostumeSkinData(item);
    ApplyPet(data, (*hub.PetDatabase), hub.PetManager->CurrentEquipPet.get());
    Progression::WeaponMasteryRuntime* mastery = d.CurrentMasteryData();
    // The avatar of the hero the mastery's weapon belongs to (out of range for a weapon without one).
    data.Avatar = IconDatabase::GetAvatarKey(Data::EnumCollection::ToCharacter(d.CurrentMasteryType()));
    d.RefreshEquipmentStatAndPassiveStat();
    if (mastery) ApplyMasteryData(data, *mastery);
    for (const auto& charge : hub.ChargeMasteryDatabase->ChargeMasteries)
        if (charge->SelectedSkill) ApplyChargeSkill(data, *charge->SelectedSkill);
    return data;
}

Host::Task<PlayerGameplayData> PlayerGameplayData::CreateLocalPlayerData(GameSceneManager& hub,
                                                                       std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
    PlayerGameplayData data = CreateLocalPlayerData(hub);
    data.MasteryType = mastery->MasteryType;
    if (auto* stats = hub.PlayerData->Stat()) mastery->RemoveStatPassiveFromPlayer(*stats);
    ApplyMasteryData(data, *mastery);
    data.PlayerSkeletonDataAsset = co_await mastery->GetSkeletonData();
    co_return data;
}

PlayerGameplayData PlayerGameplayData::CreateArenaPlayerData(GameSceneManager& hub, const Arena::ArenaPlayerCompleteInfo& info) {
    const Save::WeaponMasterySave& record = info.WeaponMasterySaveRoot;
    PlayerGameplayData data;
    data.PlayerName = info.PlayerInfo.PlayerName;
    data.PlayerLevel = info.PlayerInfo.Exp;
    // A snapshot whose weapon is no hero's (ArenaData::FindCharacter logs it) keeps the default avatar.
    if (const auto hero = Arena::ArenaUtils::HeroOfWeapon(record.MasteryType)) data.Avatar = IconDatabase::GetAvatarKey(*hero);
    Arena::ArenaStatAndEquipment rebuilt = Arena::ArenaUtils::CreateTupleStatAndEquipment(info, hub);

    std::shared_ptr<PlayerStat> stats = PlayerStat::DefaultPlayerStat();
    if (info.StatGroupSave.StatDictionary)
        for (const auto& [name, value] : *info.StatGroupSave.StatDictionary) stats->SetBaseValue(name, value, true);
    data.Stats = std::move(stats);
    for (const auto& item : rebuilt.Equipment->EquipedItems()) data.AddEquipmentSkinData(item);
    for (const auto& item : rebuilt.Costumes->EquipedItems())
        if (rebuilt.Costumes->IsCostumeActive(item->Slot)) data.AddCostumeSkinData(item);

    Progression::PetData petRow;
    if (info.PetSave.Id && hub.PetDatabase->TryGetPetData(*info.PetSave.Id, petRow)) {
        Save::EquipmentSave petItem = info.PetSave.PetItem;
        Items::ItemPtr item = Save::PetLoaderVer0::LoadPetItem(petRow, petItem, (*hub.PetFactory), (*hub.SocketFactory));
        const Progression::PetPtr pet = hub.PetManager->CreatePet(*info.PetSave.Id, info.PetSave.Rarity, info.PetSave.Exp, item);
        ApplyPet(data, (*hub.PetDatabase), pet.get());
    }

    const Progression::WeaponMasteryRuntime* m = hub.WeaponMasteryDatabase->GetMastery(record.MasteryType);
    if (!m) return data;  // a weapon this build has no mastery for: the opponent fights without skills
    CopyMasteryPaths(data, *m);
    const std::string weapon(EnumName(m->MasteryType));
    if (record.SkillSlotSaves) {
        for (const Save::SkillSlotSave& slot : *record.SkillSlotSaves) {
            Progression::WeaponSkillPtr skill;
            if (!m->TryGetSkill(MasterySkillSet::Active, slot.SkillId, skill)) continue;
            // A slot whose skill has no record in the download fights at level 1.
            const Save::MasterySkillSave* saved = record.FindMasterySkillSave(MasterySkillSet::Active, skill->Id);
            const int level = saved ? saved->Level : 1;
            data.AddActiveSkillData({std::string(EnumName(slot.SkillSlotType)) + weapon, slot.SkillId, skill->PrefabPath,
                                     skill->GetUpgradeValue(level), skill->BaseCooldown, skill->Icon});
            data.AddSkillSlotData({slot.SkillSlotType, skill->Id});
        }
    }
    Progression::WeaponSkillPtr ultimate;
    if (m->TryGetSkill(MasterySkillSet::Active, std::string("Ultimate"), ultimate)) {
        const Save::MasterySkillSave* saved = record.FindMasterySkillSave(MasterySkillSet::Active, ultimate->Id);
        if (saved && saved->Learnt)
            data.AddActiveSkillData({"Ultimate" + weapon, saved->SkillId, ultimate->PrefabPath, ultimate->GetUpgradeValue(saved->Level),
                                     ultimate->BaseCooldown, ultimate->Icon});
    }
    if (record.SkillSaves) {
        for (const Save::MasterySkillSave& saved : *record.SkillSaves) {
            Progression::WeaponSkillPtr skill;
            if (saved.SkillSet != MasterySkillSet::Passive || !saved.Learnt) continue;
            if (!m->GetSkillSet(MasterySkillSet::Passive) || !m->TryGetSkill(MasterySkillSet::Passive, saved.SkillId, skill)) continue;
            data.AddPassiveSkillData({skill->LocalizedName(), skill->PrefabPath, skill->GetUpgradeValue(saved.Level)});
        }
    }
    for (const Save::ChargeLevelSave& level : info.ChargeMasterySave.ChargeLevelSaveData) {
        std::shared_ptr<Progression::ChargeMasteryRuntime> charge;
        Progression::ChargeSkillPtr skill;
        if (!hub.ChargeMasteryDatabase->TryGetChargeMastery(level.ChargeLevel, charge) || !charge->TryGetSkill(level.SelectSkillId, skill))
            continue;
        // The opponent's charge skill fights at the level it was downloaded with (the local
        // runtime's level when the download lacks it).
        int skillLevel = skill->CurrentLevel;
        for (const Save::SkillSave& saved : level.SkillSaveData)
            if (saved.Id == skill->Id) skillLevel = std::max(1, saved.CurrentLevel);
        data.AddChargeSkillData({skill->LocalizedName(), skill->PrefabPath, skill->ChargeLevel, skill->GetCurrentUpgradableValues(skillLevel), skill->Icon});
    }
    return data;
}

}  // namespace Framework
