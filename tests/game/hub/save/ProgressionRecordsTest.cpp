// The progression's records: a new game's set-up, and what the loaders make of old or odd records.

#include "framework/util/DateTimeExtension.h"
#include "game/battle/actors/stats/ExpHandler.h"
#include "game/data/save/ProgressionRecords.h"
#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/quests/xmas/XmasSockOpenDialog.h"
#include "game/features/quests/XmasManager.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/stages/raid/RaidModeManager.h"
#include "game/hub/save/FeatureRecords.h"
#include "game/hub/save/PetRecords.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "tests/game/features/progression/PetTestSupport.h"

namespace SaveTest {
namespace {

using Data::Difficulty;
using Data::ItemType;
using Data::SkillSlotType;

// Loads progression records and checks the live state they leave behind. The tests work two ways:
// through manager_, which reads and writes the Save-2 file, or by handing a SaveRootVer0 built in
// memory to a single loader. Either way the loader writes into the objects behind hub_, so a test
// fills the databases first, loads, and then reads the result back through hub_. Records are
// matched against those databases, and what they do not know is dropped, in several cases with a
// log line that a LogCapture made before the load picks up.
Progression::WeaponMasteryPtr Mastery(ItemType type, int unlockCost, std::vector<int> activeIds) {
    auto m = std::make_shared<Progression::WeaponMasteryRuntime>();
    m->MasteryType = type;
    m->UnlockCost = unlockCost;
    for (int id : activeIds) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        skill->Id = id;
        // The ceiling that a loaded level is held to; the bow's record below asks for 99 and gets
        // 5.
        skill->MaxLevel = 5;
        m->AddSkill(skill);
    }
    // A bare subscript, used for its side effect: it creates an empty Passive set, so the mastery
    // has that key although no skill is added to it.
    m->SkillSets[MasterySkillSet::Passive];
    // All three active slots exist from the start and hold null, so an unequipped slot is an entry
    // without a skill, not a missing key.
    for (SkillSlotType slot : {SkillSlotType::Active_1, SkillSlotType::Active_2, SkillSlotType::Active_3}) m->SlotSkills[slot] = nullptr;
    return m;
}

class ProgressionRecordsTest : public SaveFixture {
protected:
    // Runs the base set-up first, then replaces the whole mastery list, so the tests depend on
    // these three weapons and no others.
    void SetUp() override {
        SaveFixture::SetUp();
        // The cost decides the starting lock: 0 leaves the great sword open, 500 keeps the bow and
        // hammer shut. The hammer's ids 0 and 2 leave a gap, so its skills cannot be found by
        // position.
        hub_->WeaponMasteryDatabase->Masteries = {Mastery(ItemType::GreatSword, 0, {0, 1}), Mastery(ItemType::Bow, 500, {0}),
                                                 Mastery(ItemType::Hammer, 500, {0, 2})};
    }
    // Ask only for a type that SetUp adds, because the result is dereferenced without a null
    // check.
    Progression::WeaponMasteryRuntime& Of(ItemType type) { return *hub_->WeaponMasteryDatabase->GetMastery(type); }
};

TEST_F(ProgressionRecordsTest, AFirstLoadSetsUpANewGame) {
    manager_->Load();
    const auto& info = hub_->PlayerData->PlayerInfo;
    EXPECT_EQ(Data::Constant::CurrentCharacter, Data::CharacterType::Warrior);
    EXPECT_EQ(info.Name(), "Nameless");
    // Adventure: every difficulty has maps 0-2 of 12 locked stages; only stage 0 of Normal's map 0 is open.
    const auto& adventure = hub_->PlayerData->AdventureProgression;
    EXPECT_EQ(adventure.UnlockedDifficulties(), std::vector<Difficulty>{Difficulty::Normal});
    for (Difficulty d : Data::EnumCollection::Difficulties()) {
        const auto* maps = &adventure.GetMapProgressions(d);
        ASSERT_TRUE(maps);
        // ASSERT stops the test here on a wrong size; the EXPECT checks inside the loop let the
        // remaining maps and stages still be reported.
        ASSERT_EQ(maps->size(), 3u);
        for (const auto& map : *maps) {
            ASSERT_EQ(map.StageProgressions.size(), 12u);
            EXPECT_EQ(map.RewardProgressions, std::vector<bool>(3, false));
            // Worked through: Normal, map 0, stage 0 gives !(true), so Locked must be false. Hard,
            // map 0, stage 0 already fails the first condition and gives !(false), so it must be
            // locked.
            for (const auto& s : map.StageProgressions) EXPECT_EQ(s.Locked, !(d == Difficulty::Normal && map.MapId == 0 && s.StageId == 0));
        }
    }
    // Masteries: the great sword is open; active skill 0 of each is learnt and in the first slot.
    EXPECT_TRUE(Of(ItemType::GreatSword).Unlocked);
    EXPECT_FALSE(Of(ItemType::Bow).Unlocked);
    // Covers the locked bow and hammer too: a mastery that still has to be bought already has its
    // first skill learnt and equipped.
    for (const auto& m : hub_->WeaponMasteryDatabase->Masteries) {
        auto skill = m->GetEquippedSkill(SkillSlotType::Active_1);
        ASSERT_TRUE(skill);
        EXPECT_EQ(skill->Id, 0);
        EXPECT_TRUE(skill->Learnt);
        EXPECT_EQ(skill->CurrentLevel, 1);
    }
    // Raid: every kind starts with the most tickets.
    for (const auto& [kind, tickets] : hub_->RaidModeManager->RaidCounter) EXPECT_EQ(tickets, hub_->RaidModeManager->MaxRaidCount());
}

TEST_F(ProgressionRecordsTest, MasteriesLoadSkillsWithinTheirLevelsAndStayLockedWhenTheyCost) {
    SaveRootVer0 root;
    WeaponMasterySave bow;
    bow.MasteryType = ItemType::Bow;
    bow.CurrentExp = 42;
    bow.RemainingPoint = 3;
    // The fields are skill set, skill id, level and learnt. Level 99 lies far above the MaxLevel
    // of 5 to reach the upper limit.
    bow.SkillSaves = {{MasterySkillSet::Active, 0, 99, true}};
    // The second slot is used because a new game fills the first one; finding the skill here shows
    // that the record's slot was followed.
    bow.SkillSlotSaves = {{SkillSlotType::Active_2, 0}};
    WeaponMasterySave hammer;
    hammer.MasteryType = ItemType::Hammer;
    // The hammer costs 500 as the bow does, so only this flag can open it.
    hammer.Unlock = true;
    // Skill 2 comes before skill 0, the reverse of the database order, so the entries have to be
    // matched by id.
    hammer.SkillSaves = {{MasterySkillSet::Active, 2, 0, true}, {MasterySkillSet::Active, 0, 4, false}};
    WeaponMasterySave staff;  // a weapon this database has no mastery of
    staff.MasteryType = ItemType::Staff;
    root.WeaponMasterySaveRoot.WeaponMasterySaves = {bow, hammer, staff};
    // These points are held per character, apart from the RemainingPoint that each weapon mastery
    // carries itself.
    root.WeaponMasterySaveRoot.RemainingPoint = EnumMap<Data::CharacterType, int>{{Data::CharacterType::Witch, 6}};
    Host::LogCapture log;
    WeaponMasteryLoaderVer0().Load(2, root, hub_->RecordOwners(), false);

    EXPECT_TRUE(log.Contains("Missing mastery Staff"));
    const auto& b = Of(ItemType::Bow);
    EXPECT_FALSE(b.Unlocked);  // it costs and the record says locked
    EXPECT_FLOAT_EQ(b.ExpAmount, 42);
    EXPECT_EQ(b.RemainingPoint, 3);
    auto skill = b.GetEquippedSkill(SkillSlotType::Active_2);
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->CurrentLevel, 5);  // level 99 loads at the skill's maximum
    const auto& h = Of(ItemType::Hammer);
    EXPECT_TRUE(h.Unlocked);
    // TryGetSkill hands the skill back through its last argument; the asserts guard the
    // dereferences that follow.
    Progression::WeaponSkillPtr two, zero;
    ASSERT_TRUE(h.TryGetSkill(MasterySkillSet::Active, 2, two));
    ASSERT_TRUE(h.TryGetSkill(MasterySkillSet::Active, 0, zero));
    EXPECT_EQ(two->CurrentLevel, 1);  // level 0 is raised to 1
    EXPECT_FALSE(zero->Learnt);       // a record not learnt teaches nothing
    // at() throws when the key is absent, so a loader that never stored the Witch's points fails
    // here instead of reading a default 0.
    EXPECT_EQ(hub_->WeaponMasteryDatabase->CharacterRemainingPoint.at(Data::CharacterType::Witch), 6);
}

TEST_F(ProgressionRecordsTest, TheTowerCompletesTheFloorsBelowTheCurrentOne) {
    std::vector<std::shared_ptr<TowerFloorData>> rows;
    for (int id = 0; id < 6; ++id) {
        rows.push_back(std::make_shared<TowerFloorData>());
        // Ids run from 0 to 5 and equal the positions, so the flags compared below can be read as
        // floor numbers.
        rows.back()->FloorId = id;
    }
    *hub_->towerProgress = Stages::TowerProgression(rows);
    SaveRootVer0 root;
    // Floors 0, 1 and 2 count as complete; floor 3, the current one, does not.
    root.TowerSave.CurrentFloorId = 3;
    TowerLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    std::vector<bool> complete;
    for (const auto& f : hub_->towerProgress->FloorProgressions()) complete.push_back(f.Complete);
    EXPECT_EQ(complete, (std::vector<bool>{true, true, true, false, false, false}));
    // Floor records have the last word.
    root.TowerSave.FloorSaves = {{1, false}, {4, true}};
    // CurrentFloorId is still 3, so that rule alone would complete floor 1 and leave floor 4 open.
    // The records reverse both, which requires them to be applied after it, and floor 1 must lose
    // the flag that the first load gave it.
    TowerLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_FALSE(hub_->towerProgress->IsFloorCompleted(1));
    EXPECT_TRUE(hub_->towerProgress->IsFloorCompleted(4));
}

TEST_F(ProgressionRecordsTest, AdventureKeepsThreeMapsPerDifficultyAndNumbersOldFilesByPlace) {
    // Builds a map with three stages; open decides only whether stage 1 is unlocked.
    auto map = [](int id, bool open) {
        AdventureMapSave m;
        m.MapId = id;
        m.RewardProgressions = {true, false, false};
        // The second field is the stage id and the third is Locked. With open true, stages 0 and 1
        // are open and stage 2 is locked, so the highest open stage is 1.
        m.StageSaves = {{3, 0, false}, {1, 1, !open}, {0, 2, true}};
        return m;
    };
    SaveRootVer0 root;
    // Listed with Hard first on purpose: the loaded list is expected in the order of the
    // difficulties, Normal then Hard.
    root.AdventureSave.UnlockedDifficulties = {Difficulty::Hard, Difficulty::Normal};
    // Normal has four maps, one more than is kept. Their ids start at 5, so an id taken from the
    // record can be told from one given by position.
    root.AdventureSave.AdventureDifficultySaves = {{Difficulty::Normal, {map(5, true), map(6, true), map(7, false), map(8, true)}},
                                                   {Difficulty::Hard, {map(0, true)}}};
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        // Each version loads its own copy, so whatever a load may change in the record cannot
        // reach the next round.
        SaveRootVer0 copy = root;
        Host::LogCapture log;
        AdventureLoaderVer0().Load(version, copy, hub_->RecordOwners(), false);
        EXPECT_TRUE(log.Contains("Fix duplicate adventure map save data"));
        const auto& adventure = hub_->PlayerData->AdventureProgression;
        const auto* normal = &adventure.GetMapProgressions(Difficulty::Normal);
        ASSERT_EQ(normal->size(), 3u);
        std::vector<int> ids;
        for (const auto& m : *normal) ids.push_back(m.MapId);
        // Map 8, the fourth, is dropped in both versions. Version 1 renumbers the three that stay
        // as 0, 1 and 2, while version 2 keeps 5, 6 and 7.
        EXPECT_EQ(ids, version == 1 ? (std::vector<int>{0, 1, 2}) : (std::vector<int>{5, 6, 7}));
        // The current stage is the highest open one of the highest difficulty; the record's is not read.
        EXPECT_EQ(adventure.CurrentDifficulty, Difficulty::Hard);
        EXPECT_EQ(adventure.CurrentMapId, 0);
        // Hard's only map has stages 0 and 1 open, so the result is map 0, stage 1, even though
        // Normal has open maps with higher ids.
        EXPECT_EQ(adventure.CurrentStageId, 1);
        EXPECT_EQ(adventure.UnlockedDifficulties(), (std::vector<Difficulty>{Difficulty::Normal, Difficulty::Hard}));
    }
}

TEST_F(ProgressionRecordsTest, ALaterRecordWithoutMapsStartsTheMapsAfreshAndKeepsItsCounters) {
    SaveRootVer0 root;
    root.AdventureSave.UnlockedDifficulties = {Difficulty::Normal};
    root.AdventureSave.XGoldCount = 2;
    // The reset time lies five hours ahead, so the count of 2 still belongs to the running period
    // when it is loaded.
    root.AdventureSave.ResetXRewardTime = Tallowpine::Util::DateTimeExtension::ToUniversalBinaryString(
        Tallowpine::Util::DateTimeExtension::UtcNow() + std::chrono::hours(5));
    Host::LogCapture log;
    AdventureLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_TRUE(log.Contains("Adventure save is empty. Loader did not detect first Load to init data. Possible change save game in Editor"));
    const auto& adventure = hub_->PlayerData->AdventureProgression;
    // Maps are created for locked difficulties as well; Master has its three although only Normal
    // is unlocked.
    EXPECT_EQ(adventure.GetMapProgressions(Difficulty::Master).size(), 3u);
    EXPECT_FALSE(adventure.IsStageLocked(Difficulty::Normal, 0, 0));
    EXPECT_TRUE(adventure.IsStageLocked(Difficulty::Normal, 0, 1));
    EXPECT_EQ(adventure.UnlockedDifficulties(), std::vector<Difficulty>{Difficulty::Normal});
    EXPECT_EQ(adventure.XGoldCount, 2);
    // The next save writes the maps back.
    AdventureSaverVer0().Save(2, root, hub_->RecordOwners());
    // The record came in with no difficulty entries and leaves with four, so locked difficulties
    // are written too.
    EXPECT_EQ(root.AdventureSave.AdventureDifficultySaves.size(), 4u);
}

TEST_F(ProgressionRecordsTest, AnUnknownCraftingJobIsSkippedAndTheLoadersAfterItStillRun) {
    manager_->Load();
    hub_->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gem, 12);
    // A marker value: it comes back only if the loaders after the crafting one still run.
    hub_->XmasManager->save.XmasChargePoint = 9;
    manager_->Save();
    // A file with a job this build does not have.
    Json file = SaveStore::Read("Save-2", SettingsForVersion(2));
    // The file is edited as raw JSON because the saver writes only the jobs it knows and could not
    // produce this entry.
    file["CraftingSave"]["CraftExpTable"]["Tailor"] = 300;
    file["CraftingSave"]["CraftExpTable"]["Weapon"] = 250;
    SaveStore::Write("Save-2", file, SettingsForVersion(2));
    NewRun();
    // Levels every 100 experience (the bare hub has no settings sheet).
    std::vector<ExpData> levels;
    // Level 1 starts at 0 experience, level 2 at 100, level 3 at 200 and level 4 at 300, so the
    // 250 in the file makes Weapon level 3.
    for (int level = 1; level <= 10; ++level) levels.emplace_back(std::to_string(level), 100 * (level - 1));
    // The handler has to be in place before the load, which puts the saved experience into it;
    // at() requires the job to exist already.
    hub_->CraftingManager->JobExpHandlerTable.at("Weapon") = std::make_unique<ExpHandler>(levels);
    Host::LogCapture log;
    manager_->Load();
    EXPECT_TRUE(log.ContainsSubstring("Crafting job Tailor"));
    EXPECT_FALSE(log.ContainsSubstring("failed"));
    EXPECT_EQ(hub_->CraftingManager->JobExpHandlerTable.at("Weapon")->TotalAmount(), 250);
    // Weapon adds 3, the three other jobs add 1 each at their first level, and with the fixed 50
    // the capacity is 56.
    EXPECT_EQ(hub_->CraftingManager->CraftEnergy.Capacity(), 3 + 1 + 1 + 1 + 50);  // the job levels and 50
    EXPECT_EQ(hub_->XmasManager->save.XmasChargePoint, 9);  // the last loader ran
    manager_->Save();
    // The table is written from the live jobs, so the skipped entry disappears from the file at
    // the next save.
    EXPECT_FALSE(SaveStore::Read("Save-2", SettingsForVersion(2)).at("CraftingSave").at("CraftExpTable").contains("Tailor"));
}

TEST_F(ProgressionRecordsTest, PetsLoadOnePerKnownPetAndTheEquippedOneByItsId) {
    *hub_->PetDatabase = Progression::PetDatabase(PetTest::PetExpRows());
    hub_->PetDatabase->AddPetData(PetTest::PetRow("Cat"));
    hub_->PetDatabase->AddPetData(PetTest::PetRow("Owl"));
    // Rarities 0 to 3 cover each rarity that the pet records below use.
    for (int r = 0; r <= 3; ++r)
        hub_->PetDatabase->AddPetRarity(static_cast<Data::ItemRarity>(r), PetTest::RarityRow(static_cast<Data::ItemRarity>(r), 0));
    auto pet = [](const char* id, int rarity, float exp) {
        PetSave p;
        p.Id = std::string(id);
        p.Rarity = static_cast<Data::ItemRarity>(rarity);
        p.Exp = exp;
        return p;
    };
    SaveRootVer0 root;
    // Owl appears twice and the later record wins, with 50 experience and not 10. Ghost is not in
    // the database and is dropped. Cat is last here but first in the result, as it is in the
    // database.
    root.PetRootSave.PetSaves = {pet("Owl", 2, 10), pet("Owl", 1, 50), pet("Ghost", 3, 1), pet("Cat", 0, 5)};
    root.PetRootSave.EquippedPetId = std::string("Owl");
    PetLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    ASSERT_EQ(hub_->PetManager->PetRuntimes().size(), 2u);
    EXPECT_EQ(hub_->PetManager->PetRuntimes()[0]->Id(), "Cat");
    EXPECT_FLOAT_EQ(hub_->PetManager->PetRuntimes()[1]->CurrentExp(), 50);
    ASSERT_TRUE(hub_->PetManager->CurrentEquipPet);
    EXPECT_EQ(hub_->PetManager->CurrentEquipPet->Id(), "Owl");

    root.PetRootSave.EquippedPetId = std::string("Ghost");
    Host::LogCapture log;
    PetLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_TRUE(log.Contains("Cannot find equipped pet id Ghost"));
    // The first load equipped Owl; an id that cannot be found must clear that choice, not leave
    // the old pet equipped.
    EXPECT_FALSE(hub_->PetManager->CurrentEquipPet);
}

TEST_F(ProgressionRecordsTest, ChargeLevelsLoadOnlyWhenTheirSelectedSkillExists) {
    auto level = [](Data::ChargeLevel l) {
        auto m = std::make_shared<Progression::ChargeMasteryRuntime>();
        m->ChargeLevel = l;
        for (int id : {10, 11}) {
            auto s = std::make_shared<Progression::ChargeSkillRuntime>();
            s->Id = id;
            s->MaxLevel = 4;
            m->Skills.push_back(s);
        }
        // Skill 10 starts as the selected one, so a level whose record is skipped can be
        // recognised by still having it.
        m->SelectedSkill = m->Skills[0];
        return m;
    };
    hub_->ChargeMasteryDatabase->ChargeMasteries = {level(Data::ChargeLevel::Level1), level(Data::ChargeLevel::Level2)};
    SaveRootVer0 root;
    // Each entry holds the charge level, the selected skill's id and the skills as id, learnt and
    // level. Level 9 is above the maximum of 4 and loads as 4; the selected id 99 matches neither
    // skill of Level2.
    root.ChargeMasterySave.ChargeLevelSaveData = {{Data::ChargeLevel::Level1, 11, {{11, true, 9}, {10, false, 3}}},
                                                  {Data::ChargeLevel::Level2, 99, {{10, true, 2}}}};
    ChargeMasteryLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    const auto& one = *hub_->ChargeMasteryDatabase->ChargeMasteries[0];
    EXPECT_EQ(one.SelectedSkill->Id, 11);
    EXPECT_EQ(one.Skills[1]->CurrentLevel, 4);
    EXPECT_FALSE(one.Skills[0]->Learnt);
    const auto& two = *hub_->ChargeMasteryDatabase->ChargeMasteries[1];
    EXPECT_EQ(two.SelectedSkill->Id, 10);  // its record named no skill of the level: skipped whole
    // The record marks skill 10 as learnt, so the selected id has to be checked before any of the
    // level's skills are changed.
    EXPECT_FALSE(two.Skills[0]->Learnt);
}

TEST_F(ProgressionRecordsTest, ASaveBeforeAnyHeroIsChosenKeepsTheProfileAndWritesNoCostumes) {
    // Before the load the empty profile is never written (it would replace the player's file).
    EXPECT_FALSE(manager_->Save());
    EXPECT_FALSE(SaveStore::Exists("Save-2"));
    // Loaded, but no hero current (a load that raised chooses none): the save writes the whole file.
    manager_->Load();
    // Cleared after the load, because the load itself makes the Warrior current.
    Data::Constant::CurrentCharacter = Data::CharacterType::None;
    hub_->PlayerData->CurrencyBag.SetAmount(Data::CurrencyType::Gold, 750.f);
    ASSERT_TRUE(manager_->Save());
    const std::string text = SaveStore::ReadText("Save-2", SettingsForVersion(2));
    // Searches the raw text, so the match depends on the key order and on there being no spaces. A
    // failure prints the first 200 characters.
    EXPECT_NE(text.find("\"CostumeSave\":{\"CostumeSlotSaves\":[]}"), std::string::npos) << text.substr(0, 200);

    NewRun();
    manager_->Load();
    // The file was saved with no hero current, yet loading it falls back to the Warrior, as a new
    // game does.
    EXPECT_EQ(Data::Constant::CurrentCharacter, Data::CharacterType::Warrior);
    EXPECT_EQ(hub_->PlayerData->CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmount(), 750);
    EXPECT_TRUE(hub_->PlayerData->CurrentCostumeHandler().EquipedItems().empty());
    ASSERT_NO_THROW(manager_->Save());  // and the loaded profile saves again
}

}  // namespace
}  // namespace SaveTest
