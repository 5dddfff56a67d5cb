// The progression's records: adventure, tower, raid, weapon and charge masteries, costumes and
// crafting (the profile is in PlayerInfoRecords.cpp, the pets in PetRecords.cpp).

#include <cmath>

#include "framework/util/DateTimeExtension.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/hub/save/RecordOwners.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/hub/save/FeatureRecords.h"
#include "host/log/Log.h"

namespace Framework::Save {

using Data::Difficulty;
using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::EnumName;
using Tallowpine::Util::StringExtension;

namespace {
// Most map records the adventure loader takes for one difficulty; further ones are cut from the
// end.
constexpr std::size_t kMapsPerDifficulty = 3;
}  // namespace

// ---- adventure ----

void AdventureSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    // Flattens the live progression into difficulty, map and stage levels, built in a local record
    // that replaces the root's in one move at the end.
    const Stages::AdventureProgression& p = hub.PlayerData->AdventureProgression;
    AdventureSave r;
    r.CurrentDifficulty = p.CurrentDifficulty;
    r.CurrentMapId = p.CurrentMapId;
    r.CurrentStageId = p.CurrentStageId;
    // Unlocked difficulties are stored apart from the map tree, and the loader applies them apart
    // too, after the maps.
    r.UnlockedDifficulties = p.UnlockedDifficulties();
    r.XPlayerExpCount = p.XPlayerExpCount;
    r.XMasteryExpCount = p.XMasteryExpCount;
    r.XGoldCount = p.XGoldCount;
    r.XItemCount = p.XItemCount;
    r.ResetXRewardTime = DateTimeExtension::ToUniversalBinaryString(p.ResetXRewardTime);
    for (Difficulty difficulty : p.Difficulties()) {
        AdventureDifficultySave d;
        d.Difficulty = difficulty;
        for (const auto& map : p.GetMapProgressions(difficulty)) {
            AdventureMapSave m;
            m.MapId = map.MapId;
            m.RewardProgressions = map.RewardProgressions;
            // The braces fill the fields by position: stars, stage id, locked. The order here has
            // to match the order in which the stage record declares them.
            for (const auto& stage : map.StageProgressions) m.StageSaves.push_back({stage.StarNumber, stage.StageId, stage.Locked});
            d.AdventureMapSaves.push_back(std::move(m));
        }
        r.AdventureDifficultySaves.push_back(std::move(d));
    }
    root.AdventureSave = std::move(r);
}

void AdventureLoaderVer0::Load(int version, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    Stages::AdventureProgression& p = hub.PlayerData->AdventureProgression;
    AdventureSave& r = root.AdventureSave;
    // Clears first because both paths below set up maps; without it the maps of an earlier load
    // could stay beside the new ones.
    p.ClearMapProgression();
    if (firstLoad) {
        p.ResetXRewardTime = DateTimeExtension::UtcNow();
        p.SetUpNewAdventure();
    } else {
        p.ResetXRewardTime = ReadRecordDate(r.ResetXRewardTime);
        p.XPlayerExpCount = r.XPlayerExpCount;
        p.XMasteryExpCount = r.XMasteryExpCount;
        p.XGoldCount = r.XGoldCount;
        p.XItemCount = r.XItemCount;
        // A damaged or hand-edited record holds no maps: start them as a new game does, so the
        // adventure stays playable; nothing of the record is lost.
        if (r.AdventureDifficultySaves.empty()) {
            Host::Log::Error("Adventure save is empty. Loader did not detect first Load to init data. Possible change save game in Editor");
            p.SetUpNewAdventure();
        }
        for (auto& d : r.AdventureDifficultySaves) {
            if (d.AdventureMapSaves.size() > kMapsPerDifficulty) {
                Host::Log::Error("Fix duplicate adventure map save data");
                // Cut from the end, so of six records the first three stay. It happens before the
                // loop numbers maps by place, which keeps those numbers at 0 to 2 in old files.
                d.AdventureMapSaves.resize(kMapsPerDifficulty);
            }
            for (std::size_t i = 0; i < d.AdventureMapSaves.size(); ++i) {
                const AdventureMapSave& m = d.AdventureMapSaves[i];
                std::vector<Stages::AdventureStageProgression> stages;
                for (const auto& s : m.StageSaves) stages.push_back({s.StarNumber, s.StageId, s.Locked, true});
                // Files before version 2 numbered the maps by their place.
                const int mapId = version >= 2 ? m.MapId : static_cast<int>(i);
                // In a version 1 file the second record becomes map 1 whatever MapId it holds;
                // from version 2 on its own MapId is used.
                p.AddMapProgression(d.Difficulty, Stages::AdventureMapProgression(mapId, std::move(stages), m.RewardProgressions));
            }
        }
        for (Difficulty difficulty : r.UnlockedDifficulties) p.UnlockDifficulty(difficulty);
        // The selection is worked out from what is unlocked, not taken from the record's
        // CurrentDifficulty, CurrentMapId and CurrentStageId. It has to follow the maps and
        // unlocks above, since it asks the progression for its highest ones.
        const Difficulty highest = p.HighestUnlockedDifficulty();
        const int map = p.GetHighestUnlockedMapId(highest);
        p.CurrentDifficulty = highest;
        p.CurrentMapId = map;
        p.CurrentStageId = p.GetHighestStageUnlockedId(highest, map);
    }
    // On a first load the reset time was set to now a moment ago, so the reset is normally due at
    // once; otherwise it happens only when the recorded time has passed.
    if (DateTimeExtension::UtcNow() >= p.ResetXRewardTime) p.ResetXReward();
}

// ---- tower and raid ----

void TowerSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    root.TowerSave = hub.PlayerData->TowerProgression.ToSave();
}

void TowerLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    hub.PlayerData->TowerProgression.Load(root.TowerSave);
}

void RaidModeSaverV0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    // Written field by field into the root's record, so any other field keeps what the root held.
    root.RaidModeSave.LastRefreshDate = DateTimeExtension::ToUniversalBinaryString(hub.RaidModeManager->lastResetDate);
    // The whole counter table goes into this one field, with a ticket count for each raid kind in
    // it.
    root.RaidModeSave.GoldDungeonTicket = hub.RaidModeManager->RaidCounter;
}

void RaidModeLoaderV0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    Stages::RaidModeManager& m = *hub.RaidModeManager;
    const RaidModeSave& r = root.RaidModeSave;
    if (r.LastRefreshDate) m.lastResetDate = ReadRecordDate(r.LastRefreshDate);
    // Merged kind by kind: a kind the record lacks keeps its present count.
    if (r.GoldDungeonTicket)
        for (const auto& [kind, tickets] : *r.GoldDungeonTicket) m.RaidCounter[kind] = tickets;
    // Comes after the record so that a first load ends with full tickets; only kinds already in
    // the counter are filled.
    if (firstLoad)
        for (auto& [kind, tickets] : m.RaidCounter) tickets = m.MaxRaidCount();
}

// ---- weapon and charge masteries ----

void WeaponMasterySaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    const Progression::WeaponMasteryDatabase& db = *hub.WeaponMasteryDatabase;
    WeaponMasterySaveRoot r;
    r.RemainingPoint = db.CharacterRemainingPoint;
    r.PurchasedSkillPoint = db.CharacterPurchasedSkillPoint;
    for (const auto& m : db.Masteries) {
        WeaponMasterySave s;
        s.MasteryType = m->MasteryType;
        s.CurrentExp = m->ExpAmount;
        s.RemainingPoint = m->RemainingPoint;
        s.Unlock = m->Unlocked;
        s.PurchasedSkillPoint = m->PurchasedSkillPoint;
        // Made present even when nothing follows, so the record holds an empty list rather than
        // none; the loader accepts both.
        s.SkillSaves.emplace();
        for (const auto& skill : m->Skills) s.SkillSaves->push_back({skill->SkillSet, skill->Id, skill->CurrentLevel, skill->Learnt});
        s.SkillSlotSaves.emplace();
        for (const auto& [slot, skill] : m->SlotSkills)
            if (skill) s.SkillSlotSaves->push_back({slot, skill->Id});
        r.WeaponMasterySaves.push_back(std::move(s));
    }
    root.WeaponMasterySaveRoot = std::move(r);
}

void WeaponMasteryLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool firstLoad) {
    Progression::WeaponMasteryDatabase& db = *hub.WeaponMasteryDatabase;
    const WeaponMasterySaveRoot& r = root.WeaponMasterySaveRoot;
    for (const auto& s : r.WeaponMasterySaves) {
        Progression::WeaponMasteryRuntime* m = db.GetMastery(s.MasteryType);
        if (!m) {
            Host::Log::Error("Missing mastery " + std::string(EnumName(s.MasteryType)));
            continue;
        }
        m->SetExp(s.CurrentExp);
        // Assigned after SetExp, so the recorded count stands even if setting the experience
        // changes the points.
        m->RemainingPoint = s.RemainingPoint;
        m->PurchasedSkillPoint = s.PurchasedSkillPoint;
        // A mastery that costs nothing is unlocked even when its record says locked.
        if (s.Unlock || m->UnlockCost == 0) m->Unlock();
        if (s.SkillSaves)
            for (const auto& k : *s.SkillSaves) {
                Progression::WeaponSkillPtr skill;
                // Skills recorded as not learnt stay untouched, and their level is not read.
                if (!k.Learnt || !m->TryGetSkill(k.SkillSet, k.SkillId, skill)) continue;
                skill->Learn();
                skill->LevelUp(k.Level);  // kept between 1 and the skill's maximum
            }
        if (s.SkillSlotSaves)
            for (const auto& slot : *s.SkillSlotSaves) {
                Progression::WeaponSkillPtr skill;
                // A slot record carries only a skill id, so the search is fixed to the active set.
                // Slots are filled after the skills above have been learnt.
                if (m->TryGetSkill(MasterySkillSet::Active, slot.SkillId, skill)) m->EquipSkill(slot.SkillSlotType, skill);
            }
    }
    // Points are set hero by hero; heroes missing from the record keep theirs.
    if (r.RemainingPoint)
        for (const auto& [hero, points] : *r.RemainingPoint) db.CharacterRemainingPoint[hero] = points;
    if (r.PurchasedSkillPoint)
        for (const auto& [hero, points] : *r.PurchasedSkillPoint) db.CharacterPurchasedSkillPoint[hero] = points;
    // Starting state of a new game, applied over whatever the record gave: GreatSword is unlocked,
    // and active skill 0 is learnt and placed in Active_1, on masteries still locked as well.
    if (firstLoad) {
        for (const auto& m : db.Masteries) {
            if (m->MasteryType == Data::ItemType::GreatSword) m->Unlock();
            Progression::WeaponSkillPtr skill;
            if (!m->TryGetSkill(MasterySkillSet::Active, 0, skill)) break;
            skill->Learn();
            m->EquipSkill(Data::SkillSlotType::Active_1, skill);
        }
    }
}

void ChargeMasterySaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    ChargeMasterySave r;
    for (Data::ChargeLevel level : Data::EnumCollection::ChargeLevels()) {
        std::shared_ptr<Progression::ChargeMasteryRuntime> mastery;
        // Levels with no mastery in the database get no entry in the record.
        if (!hub.ChargeMasteryDatabase->TryGetChargeMastery(level, mastery)) continue;
        ChargeLevelSave s;
        s.ChargeLevel = level;
        if (mastery->SelectedSkill) s.SelectSkillId = mastery->SelectedSkill->Id;
        for (const auto& skill : mastery->Skills) s.SkillSaveData.push_back({skill->Id, skill->Learnt, skill->CurrentLevel});
        r.ChargeLevelSaveData.push_back(std::move(s));
    }
    root.ChargeMasterySave = std::move(r);
}

void ChargeMasteryLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    for (const auto& s : root.ChargeMasterySave.ChargeLevelSaveData) {
        std::shared_ptr<Progression::ChargeMasteryRuntime> mastery;
        Progression::ChargeSkillPtr selected;
        if (!hub.ChargeMasteryDatabase->TryGetChargeMastery(s.ChargeLevel, mastery) || !mastery->TryGetSkill(s.SelectSkillId, selected))
            continue;
        // Reached only when both the mastery and its selected skill were found; otherwise nothing
        // of this level is applied.
        mastery->SelectedSkill = selected;
        for (const auto& k : s.SkillSaveData) {
            Progression::ChargeSkillPtr skill;
            if (!k.Unlocked || !mastery->TryGetSkill(k.Id, skill)) continue;
            skill->Learn();
            skill->LevelUp(k.CurrentLevel);
        }
    }
}

// ---- costumes ----

void CostumeSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    CostumeSave r;
    // A save before any hero is chosen (ahead of the first load) has no worn costumes to write; it
    // must still write the rest of the profile.
    const auto& handlers = hub.PlayerData->CostumeHandlers;
    // Only the current hero's costumes are written. The table is searched rather than indexed, so
    // a hero without a handler gives an empty record.
    if (const auto it = handlers.find(Data::Constant::CurrentCharacter); it != handlers.end()) {
        const Progression::CostumeHandler& handler = *it->second;
        for (const auto& item : handler.EquipedItems()) r.CostumeSlotSaves.push_back({item->Slot, handler.IsCostumeActive(item->Slot)});
    }
    root.CostumeSave = std::move(r);
}

void CostumeLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    // The saver stores slots without a hero, so the flags go to whichever handler is current now.
    // The profile's loader is what sets the current hero from the file.
    Progression::CostumeHandler& handler = hub.PlayerData->CurrentCostumeHandler();
    for (const auto& s : root.CostumeSave.CostumeSlotSaves) handler.SetActiveCostume(s.SlotType, s.Enable);
}

// ---- crafting ----

void CraftingSaverVer0::Save(int, SaveRootVer0& root, RecordOwners& hub) {
    Progression::CraftingManager& m = *hub.CraftingManager;
    // Filled in place; the three parts are independent, and the loader skips any that is absent.
    CraftingSave& r = root.CraftingSave;
    r.CraftingEnergySave = EnergySaverVer0::CreateEnergySave(m.CraftEnergy);
    r.QueueItems = m.CraftingQueue;
    r.CraftExpTable = m.SaveExpTable();
}

void CraftingLoaderVer0::Load(int, SaveRootVer0& root, RecordOwners& hub, bool) {
    Progression::CraftingManager& m = *hub.CraftingManager;
    const CraftingSave& r = root.CraftingSave;
    if (r.CraftingEnergySave) EnergyLoaderVer0::LoadEnergy(*r.CraftingEnergySave, m.CraftEnergy);
    if (r.QueueItems) m.LoadQueue(*r.QueueItems);
    if (r.CraftExpTable)
        for (const auto& [job, exp] : *r.CraftExpTable) {
            // Searched rather than indexed, because indexing would add an empty entry for an
            // unknown job.
            auto it = m.JobExpHandlerTable.find(job);
            if (it == m.JobExpHandlerTable.end()) {
                // A job a newer or older build had: the rest of the table and the loaders after this one still run.
                Host::Log::Warning("Crafting job " + job + " of the save does not exist any more; its experience is skipped");
                continue;
            }
            it->second->SetAmount(static_cast<float>(exp), true);
        }
    // Last, so the capacity is refreshed with the loaded energy and job experience in place, and
    // also when the record held none of them.
    m.RefreshEnergyCapacity();
}

}  // namespace Framework::Save
