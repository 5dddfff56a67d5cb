// The mastery records: what the weapon and charge mastery savers write and their loaders read back.

#include "game/features/progression/ChargeMastery.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/hub/save/FeatureRecords.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::ChargeLevel;
using Data::ItemType;
using Data::SkillSlotType;

// Skills join the mastery in the order of the pairs, so the tests can address them by position:
// for the great sword, Skills[0] is passive 5, Skills[1] is active 0 and Skills[2] is active 1.
Progression::WeaponMasteryPtr RecordMastery(ItemType type, int unlockCost, std::vector<std::pair<MasterySkillSet, int>> skills) {
    auto m = std::make_shared<Progression::WeaponMasteryRuntime>();
    m->MasteryType = type;
    m->UnlockCost = unlockCost;
    for (const auto& [set, id] : skills) {
        auto skill = std::make_shared<Progression::WeaponSkillRuntime>();
        skill->SkillSet = set;
        skill->Id = id;
        // Leaves room for the LevelUp(3) in the first test.
        skill->MaxLevel = 5;
        m->AddSkill(skill);
    }
    return m;
}

class MasteryRecordsTest : public SaveFixture {
protected:
    // Each call fills the list with new runtimes, none unlocked or levelled here. A reference from
    // Of belongs to the old list after a second call, so it has to be taken again, as `back` is
    // below.
    void UseMasteries() {
        // Each mastery covers one case. The great sword costs 500 and lists a passive skill ahead
        // of its active ones, the bow is free but has no active skill 0, and the hammer has active
        // skill 0 but stands after the bow.
        hub_->WeaponMasteryDatabase->Masteries = {
            RecordMastery(ItemType::GreatSword, 500, {{MasterySkillSet::Passive, 5}, {MasterySkillSet::Active, 0}, {MasterySkillSet::Active, 1}}),
            RecordMastery(ItemType::Bow, 0, {{MasterySkillSet::Active, 3}}), RecordMastery(ItemType::Hammer, 500, {{MasterySkillSet::Active, 0}})};
    }
    Progression::WeaponMasteryRuntime& Of(ItemType type) { return *hub_->WeaponMasteryDatabase->GetMastery(type); }
};

TEST_F(MasteryRecordsTest, ASavedMasteryComesBackWithItsExperiencePointsLevelsSlotsAndHeroMaps) {
    UseMasteries();
    auto& sword = Of(ItemType::GreatSword);
    sword.Unlock();
    sword.SetExp(77);
    sword.RemainingPoint = 4;
    sword.PurchasedSkillPoint = 2;
    // Skills[1] stays unlearnt, which shows that the learnt flag is kept skill by skill.
    sword.Skills[0]->Learn();
    sword.Skills[2]->Learn();
    sword.Skills[2]->LevelUp(3);
    sword.EquipSkill(SkillSlotType::Active_3, sword.Skills[2]);
    hub_->WeaponMasteryDatabase->CharacterRemainingPoint[Data::CharacterType::Fighter] = 9;
    SaveRootVer0 root;
    // No file is involved: the root carries the records straight from the saver to the loader.
    WeaponMasterySaverVer0().Save(2, root, hub_->RecordOwners());

    const auto& saves = root.WeaponMasterySaveRoot.WeaponMasterySaves;
    // The bow and the hammer get a record too, though nothing was done with them.
    ASSERT_EQ(saves.size(), 3u);
    ASSERT_TRUE(saves[0].SkillSaves);
    std::vector<int> order;
    for (const auto& s : *saves[0].SkillSaves) order.push_back(s.SkillId);
    EXPECT_EQ(order, (std::vector<int>{5, 0, 1}));  // skill (sheet) order, not set by set
    ASSERT_TRUE(saves[0].SkillSlotSaves);
    // Only the slot that holds a skill is written.
    ASSERT_EQ(saves[0].SkillSlotSaves->size(), 1u);

    UseMasteries();  // a new run's fresh registry
    // With the map emptied, both points checked after the load must have been put there by it: the
    // fighter's 9, and the warrior's 1, which this test never set.
    hub_->WeaponMasteryDatabase->CharacterRemainingPoint.clear();
    WeaponMasteryLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    auto& back = Of(ItemType::GreatSword);
    EXPECT_TRUE(back.Unlocked);
    EXPECT_FLOAT_EQ(back.ExpAmount, 77);
    EXPECT_EQ(back.RemainingPoint, 4);
    EXPECT_EQ(back.PurchasedSkillPoint, 2);
    EXPECT_TRUE(back.Skills[0]->Learnt);
    EXPECT_FALSE(back.Skills[1]->Learnt);
    EXPECT_EQ(back.Skills[2]->CurrentLevel, 3);
    // This compares pointers: the slot must hold the new registry's own skill object, not a copy
    // with the same id.
    EXPECT_EQ(back.GetEquippedSkill(SkillSlotType::Active_3), back.Skills[2]);
    EXPECT_EQ(hub_->WeaponMasteryDatabase->CharacterRemainingPoint.at(Data::CharacterType::Fighter), 9);
    EXPECT_EQ(hub_->WeaponMasteryDatabase->CharacterRemainingPoint.at(Data::CharacterType::Warrior), 1);
    EXPECT_TRUE(Of(ItemType::Bow).Unlocked);  // free: unlocked whenever the save is read
    EXPECT_FALSE(Of(ItemType::Hammer).Unlocked);
}

TEST_F(MasteryRecordsTest, TheFirstRunStopsAtTheFirstMasteryWithoutActiveSkillZero) {
    UseMasteries();
    SaveRootVer0 root;
    // The last argument marks a first run, and the root is empty, so what follows comes from the
    // loader's defaults and not from a record.
    WeaponMasteryLoaderVer0().Load(2, root, hub_->RecordOwners(), true);
    // The sword opens despite its cost of 500, and its first slot takes the active skill with id
    // 0, not the passive 5 that heads the list.
    EXPECT_TRUE(Of(ItemType::GreatSword).Unlocked);
    EXPECT_EQ(Of(ItemType::GreatSword).GetEquippedSkill(SkillSlotType::Active_1)->Id, 0);
    EXPECT_FALSE(Of(ItemType::Bow).HasEquippedSkill(SkillSlotType::Active_1));
    EXPECT_FALSE(Of(ItemType::Hammer).HasEquippedSkill(SkillSlotType::Active_1));  // after the bow: not reached
}

TEST_F(MasteryRecordsTest, ChargeRecordsRestoreLearntLevelsWithinBoundsAndSkipAnUnknownSelection) {
    auto skill = [](int id) {
        auto s = std::make_shared<Progression::ChargeSkillRuntime>();
        s->Id = id;
        s->MaxLevel = 6;
        return s;
    };
    auto level1 = std::make_shared<Progression::ChargeMasteryRuntime>();
    level1->Skills = {skill(0), skill(1), skill(2)};
    level1->SelectedSkill = level1->Skills[0];
    auto level2 = std::make_shared<Progression::ChargeMasteryRuntime>();
    level2->Skills = {skill(0)};
    level2->SelectedSkill = level2->Skills[0];
    hub_->ChargeMasteryDatabase->ChargeMasteries.clear();
    hub_->ChargeMasteryDatabase->AddChargeMastery(ChargeLevel::Level1, level1);
    hub_->ChargeMasteryDatabase->AddChargeMastery(ChargeLevel::Level2, level2);

    SaveRootVer0 root;
    // Each entry is a level, the selected skill's id, then skills as id, learnt flag and level.
    // Level1 selects 2 and Level2 selects 7, an id it has no skill for.
    root.ChargeMasterySave.ChargeLevelSaveData = {{ChargeLevel::Level1, 2, {{1, true, 0}, {2, true, 40}, {0, false, 3}}},
                                                  {ChargeLevel::Level2, 7, {{0, true, 4}}}};
    ChargeMasteryLoaderVer0().Load(2, root, hub_->RecordOwners(), false);
    EXPECT_EQ(level1->SelectedSkill->Id, 2);
    // A learnt skill recorded at level 0 comes back at 1, and one recorded at 40 stops at its
    // maximum of 6.
    EXPECT_EQ(level1->Skills[1]->CurrentLevel, 1);
    EXPECT_EQ(level1->Skills[2]->CurrentLevel, 6);
    EXPECT_FALSE(level1->Skills[0]->Learnt);
    EXPECT_EQ(level2->SelectedSkill->Id, 0);  // the record naming no skill is skipped whole
    // The record did mark skill 0 as learnt at level 4, but the bad selection keeps that from
    // being applied.
    EXPECT_FALSE(level2->Skills[0]->Learnt);

    // A second, empty root keeps the saver's output apart from the handwritten records: the level
    // saved must be the bounded 6, not the 40 first read.
    SaveRootVer0 saved;
    ChargeMasterySaverVer0().Save(2, saved, hub_->RecordOwners());
    ASSERT_EQ(saved.ChargeMasterySave.ChargeLevelSaveData.size(), 2u);
    const auto& first = saved.ChargeMasterySave.ChargeLevelSaveData[0];
    EXPECT_EQ(first.SelectSkillId, 2);
    ASSERT_EQ(first.SkillSaveData.size(), 3u);
    EXPECT_TRUE(first.SkillSaveData[2].Unlocked);
    EXPECT_EQ(first.SkillSaveData[2].CurrentLevel, 6);
}

}  // namespace
}  // namespace SaveTest
