/*
 * Gathers everything a fighter takes into battle, such as stats, worn items, pet, mastery and
 * charge skills, into one PlayerGameplayData. The local player's version reads the live profile
 * and the hub's databases; the coroutine overload starts from that result and lays another mastery
 * over it. The arena version draws names, levels and choices from the downloaded record, but takes
 * skill and pet definitions from the local databases, so a record entry with no local counterpart
 * is skipped.
 */
#include "game/hub/rules/HeroLoadouts.h"

#include <algorithm>
#include <string>

#include "framework/util/EnumNames.h"
#include "game/data/rows/PetRows.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/Pets.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/save/PetRecords.h"

namespace Framework {

using Tallowpine::Util::EnumName;

// The hub must already hold its profile, pet database, pet manager and charge mastery database, as
// all four are dereferenced without a test. Only the current mastery may be absent.
PlayerGameplayData CreateLocalPlayerData(GameSceneManager& hub) {
    PlayerData& d = (*hub.PlayerData);
    PlayerGameplayData data;
    data.PlayerName = d.PlayerName();
    data.PlayerLevel = d.PlayerLevel();
    data.Stats = d.SharedStat();
    for (const auto& item : d.CurrentEquipmentHandler().EquipedItems()) data.AddEquipmentSkinData(item);
    const Progression::CostumeHandler& costumes = d.CurrentCostumeHandler();
    // A worn costume counts only while its slot is switched to active; otherwise it is left out of
    // the loadout.
    for (const auto& item : costumes.EquipedItems())
        if (costumes.IsCostumeActive(item->Slot)) data.AddCostumeSkinData(item);
    PlayerGameplayData::ApplyPet(data, (*hub.PetDatabase), hub.PetManager->CurrentEquipPet.get());
    Progression::WeaponMasteryRuntime* mastery = d.CurrentMasteryData();
    // The avatar of the hero the mastery's weapon belongs to (out of range for a weapon without one).
    data.Avatar = IconDatabase::GetAvatarKey(Data::EnumCollection::ToCharacter(d.CurrentMasteryType()));
    d.RefreshEquipmentStatAndPassiveStat();
    if (mastery) PlayerGameplayData::ApplyMasteryData(data, *mastery);
    // Charge masteries without a selected skill add nothing.
    for (const auto& charge : hub.ChargeMasteryDatabase->ChargeMasteries)
        if (charge->SelectedSkill) PlayerGameplayData::ApplyChargeSkill(data, *charge->SelectedSkill);
    return data;
}

// The mastery must not be null. It is taken by value so that the coroutine keeps it alive while
// the skeleton loads; the hub is not touched after that wait.
Host::Task<PlayerGameplayData> CreateLocalPlayerData(
    GameSceneManager& hub, std::shared_ptr<Progression::WeaponMasteryRuntime> mastery) {
    PlayerGameplayData data = CreateLocalPlayerData(hub);
    data.MasteryType = mastery->MasteryType;
    // Works on the stat object the profile hands out, not on something private to this loadout. It
    // comes before ApplyMasteryData, which then brings in the new mastery.
    if (auto* stats = hub.PlayerData->Stat()) mastery->RemoveStatPassiveFromPlayer(*stats);
    PlayerGameplayData::ApplyMasteryData(data, *mastery);
    data.PlayerSkeletonDataAsset = co_await mastery->GetSkeletonData();
    co_return data;
}

PlayerGameplayData CreateArenaPlayerData(GameSceneManager& hub, const Arena::ArenaPlayerCompleteInfo& info) {
    const Save::WeaponMasterySave& record = info.WeaponMasterySaveRoot;
    PlayerGameplayData data;
    data.PlayerName = info.PlayerInfo.PlayerName;
    data.PlayerLevel = info.PlayerInfo.Exp;
    // A snapshot whose weapon is no hero's (ArenaData::FindCharacter logs it) keeps the default avatar.
    if (const auto hero = Arena::ArenaUtils::HeroOfWeapon(record.MasteryType))
        data.Avatar = IconDatabase::GetAvatarKey(*hero);
    // Rebuilds the opponent's equipment and costumes from the record, so the local player's own
    // gear does not enter this loadout.
    Arena::ArenaStatAndEquipment rebuilt = Arena::ArenaUtils::CreateTupleStatAndEquipment(info, hub);

    // Starts from the default stats and overwrites the ones named in the record. A stat the record
    // does not name keeps its default, and so do all of them when the dictionary is missing.
    std::shared_ptr<PlayerStat> stats = PlayerStat::DefaultPlayerStat();
    if (info.StatGroupSave.StatDictionary)
        for (const auto& [name, value] : *info.StatGroupSave.StatDictionary)
            stats->SetBaseValue(name, value, true);
    data.Stats = std::move(stats);
    for (const auto& item : rebuilt.Equipment->EquipedItems()) data.AddEquipmentSkinData(item);
    for (const auto& item : rebuilt.Costumes->EquipedItems())
        if (rebuilt.Costumes->IsCostumeActive(item->Slot)) data.AddCostumeSkinData(item);

    // The pet needs both an id in the record and a row in the local database; if either is
    // missing, the opponent comes without one.
    Progression::PetData petRow;
    if (info.PetSave.Id && hub.PetDatabase->TryGetPetData(*info.PetSave.Id, petRow)) {
        // A copy, so the const record stays as downloaded whatever the loader does with it.
        Save::EquipmentSave petItem = info.PetSave.PetItem;
        Items::ItemPtr item =
            Save::PetLoaderVer0::LoadPetItem(petRow, petItem, (*hub.PetFactory), (*hub.SocketFactory));
        const Progression::PetPtr pet =
            hub.PetManager->CreatePet(*info.PetSave.Id, info.PetSave.Rarity, info.PetSave.Exp, item);
        PlayerGameplayData::ApplyPet(data, (*hub.PetDatabase), pet.get());
    }

    // From here on the local mastery supplies prefabs, cooldowns and upgrade values, while the
    // record says which skills are used and at what level. Leaving early below also skips the
    // charge skills at the end.
    const Progression::WeaponMasteryRuntime* m = hub.WeaponMasteryDatabase->GetMastery(record.MasteryType);
    if (!m) return data;  // a weapon this build has no mastery for: the opponent fights without skills
    PlayerGameplayData::CopyMasteryPaths(data, *m);
    const std::string weapon(EnumName(m->MasteryType));
    if (record.SkillSlotSaves) {
        for (const Save::SkillSlotSave& slot : *record.SkillSlotSaves) {
            Progression::WeaponSkillPtr skill;
            // A slot naming a skill that the local mastery does not know is skipped, and the other
            // slots still count.
            if (!m->TryGetSkill(MasterySkillSet::Active, slot.SkillId, skill)) continue;
            // A slot whose skill has no record in the download fights at level 1.
            const Save::MasterySkillSave* saved =
                record.FindMasterySkillSave(MasterySkillSet::Active, skill->Id);
            const int level = saved ? saved->Level : 1;
            // The first value joins the slot type's name and the weapon's name, so the enum names
            // are part of the key. The ultimate uses the word "Ultimate" in place of the slot
            // name.
            data.AddActiveSkillData({std::string(EnumName(slot.SkillSlotType)) + weapon, slot.SkillId,
                                     skill->PrefabPath, skill->GetUpgradeValue(level), skill->BaseCooldown,
                                     skill->Icon});
            data.AddSkillSlotData({slot.SkillSlotType, skill->Id});
        }
    }
    Progression::WeaponSkillPtr ultimate;
    // The ultimate is looked up by a fixed id and is stricter than the slots above: without a
    // record, or not learnt, it is left out instead of falling back to level 1.
    if (m->TryGetSkill(MasterySkillSet::Active, std::string("Ultimate"), ultimate)) {
        const Save::MasterySkillSave* saved =
            record.FindMasterySkillSave(MasterySkillSet::Active, ultimate->Id);
        if (saved && saved->Learnt)
            data.AddActiveSkillData({"Ultimate" + weapon, saved->SkillId, ultimate->PrefabPath,
                                     ultimate->GetUpgradeValue(saved->Level), ultimate->BaseCooldown,
                                     ultimate->Icon});
    }
    if (record.SkillSaves) {
        for (const Save::MasterySkillSave& saved : *record.SkillSaves) {
            Progression::WeaponSkillPtr skill;
            if (saved.SkillSet != MasterySkillSet::Passive || !saved.Learnt) continue;
            // The skill set is tested first because a mastery may have no passive set at all.
            if (!m->GetSkillSet(MasterySkillSet::Passive) ||
                !m->TryGetSkill(MasterySkillSet::Passive, saved.SkillId, skill))
                continue;
            data.AddPassiveSkillData(
                {skill->LocalizedName(), skill->PrefabPath, skill->GetUpgradeValue(saved.Level)});
        }
    }
    for (const Save::ChargeLevelSave& level : info.ChargeMasterySave.ChargeLevelSaveData) {
        std::shared_ptr<Progression::ChargeMasteryRuntime> charge;
        Progression::ChargeSkillPtr skill;
        if (!hub.ChargeMasteryDatabase->TryGetChargeMastery(level.ChargeLevel, charge) ||
            !charge->TryGetSkill(level.SelectSkillId, skill))
            continue;
        // The opponent's charge skill fights at the level it was downloaded with (the local
        // runtime's level when the download lacks it).
        int skillLevel = skill->CurrentLevel;
        // A saved level below 1 is raised to 1, so 0 gives 1 and 5 stays 5. Should an id occur
        // twice, the last entry wins.
        for (const Save::SkillSave& saved : level.SkillSaveData)
            if (saved.Id == skill->Id) skillLevel = std::max(1, saved.CurrentLevel);
        data.AddChargeSkillData({skill->LocalizedName(), skill->PrefabPath, skill->ChargeLevel,
                                 skill->GetCurrentUpgradableValues(skillLevel), skill->Icon});
    }
    return data;
}

}  // namespace Framework
