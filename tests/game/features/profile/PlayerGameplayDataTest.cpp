// The battle loadout: the local hero's, the hero's copy with another mastery, and an arena
// opponent's rebuilt from its download.

#include "game/features/profile/PlayerGameplayData.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "host/deferred/TaskCompletionSource.h"
#include "host/deferred/TaskLoop.h"
#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/hub/save/SaveTestFixture.h"
#include "tests/game/features/progression/PetTestSupport.h"

namespace SaveTest {
namespace {

using Data::CharacterType;
using Data::ItemType;
using Data::SkillSlotType;
using Data::SlotType;
using Progression::WeaponSkillPtr;

// A learnt skill starts at level 2 and an unlearnt one at 0. With 10 a level, a learnt skill
// therefore shows an upgrade value of 20 in the loadout, and 30 once a download raises it to level
// 3.
WeaponSkillPtr Skill(int id, MasterySkillSet set, const std::string& name, bool learnt, std::vector<std::string> tags = {}) {
    auto s = std::make_shared<Progression::WeaponSkillRuntime>();
    s->Id = id;
    s->Name = name;
    s->PrefabPath = "Skills/" + name;
    s->SkillSet = set;
    s->Learnt = learnt;
    s->CurrentLevel = learnt ? 2 : 0;
    s->UpgradePerLevel = 10;  // 10 a level
    s->Tags = std::move(tags);
    return s;
}

// A mastery with only slot Active_2 filled (Active_1 empty), a learnt ultimate unless asked, one
// learnt and one unlearnt passive.
Progression::WeaponMasteryPtr Mastery(ItemType type, bool ultimateLearnt = true) {
    auto m = std::make_shared<Progression::WeaponMasteryRuntime>();
    m->MasteryType = type;
    m->AnimationPrefix = "anim";
    m->BasicAttack = "basic";
    m->Dash = "dash";
    // The same object goes into the active set and into the slot, so a change to the skill is seen
    // from both.
    WeaponSkillPtr slash = Skill(7, MasterySkillSet::Active, "Slash", true);
    // Cut is learnt but sits in no slot, so it must stay out of the loadout. Storm is found by its
    // "Ultimate" tag, not by a slot.
    m->SkillSets[MasterySkillSet::Active] = {Skill(0, MasterySkillSet::Active, "Cut", true), slash,
                                              Skill(9, MasterySkillSet::Active, "Storm", ultimateLearnt, {"Ultimate"})};
    m->SkillSets[MasterySkillSet::Passive] = {Skill(20, MasterySkillSet::Passive, "Tough", true), Skill(21, MasterySkillSet::Passive, "Lazy", false)};
    // Active_1 is present with a null skill and Active_3 is absent altogether, so both forms of an
    // empty slot occur.
    m->SlotSkills = {{SkillSlotType::Active_1, nullptr}, {SkillSlotType::Active_2, slash}};
    return m;
}

class LoadoutTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // Loading comes before the assignments below, so the tests' own masteries, charge skills
        // and pets replace whatever the load set up.
        manager_->Load();  // the Nameless warrior with the starting great sword
        // The tests pick these by index: 0 is the great sword with its ultimate learnt, 1 the orb
        // with its ultimate unlearnt.
        hub_->WeaponMasteryDatabase->Masteries = {Mastery(ItemType::GreatSword), Mastery(ItemType::Orb, false)};
        auto charge = std::make_shared<Progression::ChargeMasteryRuntime>();
        auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
        skill->Id = 3;
        skill->Name = "Burst";
        skill->CurrentLevel = 3;
        skill->BaseValues = {1, 2};
        // Growth counts from the second level. At level 3 the values are 1 + 2 x 10 = 21 and 2 + 2
        // x 100 = 202; at level 2 they are 11 and 102.
        skill->PerLevelValues = {10, 100};
        charge->Skills = {skill};
        // The selected skill is the very object in the list, so both always show the same level.
        charge->SelectedSkill = skill;
        hub_->ChargeMasteryDatabase->ChargeMasteries = {charge};
        *hub_->PetDatabase = Progression::PetDatabase(PetTest::PetExpRows());
        // The two numbers are the damage the pet starts from and its growth: at level 4 the Cat
        // deals 10 + 3 x 2 = 16.
        hub_->PetDatabase->AddPetData(PetTest::PetRow("Cat", 10, 2));
        hub_->PetDatabase->AddPetRarity(Data::ItemRarity::Rare, PetTest::RarityRow(Data::ItemRarity::Rare, 0, 50, 1.5f));
    }
};

TEST_F(LoadoutTest, TheLocalLoadoutCarriesTheHerosItemsSkillsSlotsChargeSkillsAndSharedStats) {
    auto costume = Progression::CreateStandInItem(Data::ItemType::GreatSword, SlotType::CostumeWeapon, "Set1", "",
                                                  Data::ItemRarity::Normal, 1);
    auto& costumes = hub_->PlayerData->GetCostumeHandler(CharacterType::Warrior);
    costumes.Equip(costume);
    costumes.SetActiveCostume(SlotType::CostumeWeapon, false);  // hidden: its skin stays off

    PlayerGameplayData data = CreateLocalPlayerData(*hub_);
    EXPECT_EQ(data.PlayerName, "Nameless");
    EXPECT_EQ(data.PlayerLevel, 1);
    // Comparing addresses shows that the loadout shares the hero's stat group, so a change made
    // through one is seen through the other.
    EXPECT_EQ(data.Stats.get(), hub_->PlayerData->Stat());
    ASSERT_EQ(data.Equipments().size(), 1u);
    // The loadout points at the item in the bag and does not copy it.
    EXPECT_EQ(data.Equipments()[0], hub_->PlayerData->EquipmentBag.Inventory()[0]);
    EXPECT_TRUE(data.Costumes().empty());
    EXPECT_EQ(data.Avatar, "Icon_Avatar_Warrior");
    EXPECT_EQ(data.MasteryType, ItemType::GreatSword);
    EXPECT_EQ(data.BasicAttackPrefabPath, "basic");
    EXPECT_FALSE(data.EquippedPetData);
    EXPECT_TRUE(data.Pets().empty());
    EXPECT_EQ(data.PlayerSkeletonDataAsset, nullptr);

    // Only Active_2 is filled; the learnt ultimate has no slot record.
    ASSERT_EQ(data.ActiveSkills().size(), 2u);
    // A skill's id is its slot's name followed by the mastery type; the ultimate, which has no
    // slot, uses the word Ultimate instead. A passive goes by its plain name.
    EXPECT_EQ(data.ActiveSkills()[0].Id, "Active_2GreatSword");
    EXPECT_FLOAT_EQ(data.ActiveSkills()[0].UpgradeValue, 20);
    EXPECT_EQ(data.ActiveSkills()[1].Id, "UltimateGreatSword");
    // One record for two active skills: the null Active_1 leaves no record, and neither does the
    // ultimate.
    ASSERT_EQ(data.SkillSlots().size(), 1u);
    EXPECT_EQ(data.GetSkillBySlot(SkillSlotType::Active_1), nullptr);
    EXPECT_EQ(data.GetSkillBySlot(SkillSlotType::Active_2)->SkillId, 7);
    // The variable starts at Active_3 so that the reset to Active_1 on a failed lookup can be
    // seen. Callers must go by the returned flag, since Active_1 is also a real slot.
    SkillSlotType slot = SkillSlotType::Active_3;
    EXPECT_FALSE(data.TryGetSkillSlotType(9, slot));
    EXPECT_EQ(slot, SkillSlotType::Active_1);
    ASSERT_EQ(data.PassiveSkills().size(), 1u);
    EXPECT_EQ(data.PassiveSkills()[0].Id, "Tough");
    ASSERT_EQ(data.ChargeSkills().size(), 1u);
    EXPECT_EQ(data.ChargeSkills()[0].CurrentValues, (std::vector<float>{21, 202}));

    // An unlearnt ultimate adds nothing; applying twice leaves one set; ClearSkills keeps slots
    // and charge skills; charge skills applied twice appear twice.
    const auto& orb = *hub_->WeaponMasteryDatabase->Masteries[1];
    PlayerGameplayData::ApplyMasteryData(data, orb);
    // The second call checks that applying a mastery replaces the skills, slots and passives
    // already there and does not add to them.
    PlayerGameplayData::ApplyMasteryData(data, orb);
    EXPECT_EQ(data.ActiveSkills().size(), 1u);
    EXPECT_EQ(data.SkillSlots().size(), 1u);
    EXPECT_EQ(data.PassiveSkills().size(), 1u);
    data.ClearSkills();
    EXPECT_TRUE(data.ActiveSkills().empty());
    EXPECT_EQ(data.SkillSlots().size(), 1u);
    // Applying a charge skill appends: one came with the loadout, so this makes two, even though
    // it is the same skill.
    PlayerGameplayData::ApplyChargeSkill(data, *hub_->ChargeMasteryDatabase->ChargeMasteries[0]->SelectedSkill);
    EXPECT_EQ(data.ChargeSkills().size(), 2u);
}

TEST_F(LoadoutTest, AnEquippedPetFightsBesideTheHero) {
    auto pet = hub_->PetManager->CreatePet(
        "Cat", Data::ItemRarity::Rare, PetTest::ExpOfLevel(4),
        Progression::CreateStandInItem(Data::ItemType::Pet, Data::SlotType::Pet, "Set1", "", Data::ItemRarity::Rare, 1));
    // The pet has to be the equipped one before the loadout is made, because the loadout takes its
    // pet data at that moment.
    hub_->PetManager->CurrentEquipPet = pet;
    PlayerGameplayData data = CreateLocalPlayerData(*hub_);
    ASSERT_TRUE(data.EquippedPetData);
    EXPECT_FLOAT_EQ(data.EquippedPetData->BaseDamage, 16);
    EXPECT_FLOAT_EQ(data.EquippedPetData->AttackTime, 1.5f);
    // The pet's item is shared with the loadout, not copied.
    EXPECT_EQ(data.EquippedPetData->PetItem, pet->Item());
    EXPECT_NE(data.GetPetGameplayData("Cat"), nullptr);
}

TEST_F(LoadoutTest, TheCopyWithAnotherMasteryCompletesOnceItsSkeletonLoadsAndFailsWithItsError) {
    auto orb = hub_->WeaponMasteryDatabase->Masteries[1];
    // The completion source keeps the skeleton load open until the test ends it, so the state
    // before and after can both be checked.
    Host::TaskCompletionSource<SkeletonDataHandle> skeleton;
    // The loader captures a local by reference, so it may be called only while this test runs; it
    // is cleared further down.
    orb->SkeletonLoader = [&] { return skeleton.GetTask(); };
    Host::Task<PlayerGameplayData> task = Host::TaskLoop::Run(CreateLocalPlayerData(*hub_, orb));
    // Tasks move forward when the engine steps, so each change is followed by a step before the
    // task's state is read.
    Host::Engine::Step(0.02f);
    EXPECT_FALSE(task.IsDone());
    skeleton.TrySetResult(SkeletonDataHandle{});
    Host::Engine::Step(0.02f);
    // This has to be an assertion, since the result is read on the next line and exists only once
    // the task has completed.
    ASSERT_TRUE(task.IsCompleted());
    const PlayerGameplayData& data = task.Result();
    EXPECT_EQ(data.MasteryType, ItemType::Orb);
    EXPECT_EQ(data.ActiveSkills()[0].Id, "Active_2Orb");
    EXPECT_EQ(data.Avatar, "Icon_Avatar_Warrior");  // the avatar stays the current mastery's

    // Without a loader the skeleton cannot be requested. The error ends up in the task as a failed
    // state and is not thrown out of Run or Step.
    orb->SkeletonLoader = nullptr;
    Host::Task<PlayerGameplayData> failing = Host::TaskLoop::Run(CreateLocalPlayerData(*hub_, orb));
    Host::Engine::Step(0.02f);
    EXPECT_TRUE(failing.IsFailed());
}

TEST_F(LoadoutTest, AnArenaOpponentIsRebuiltFromItsDownload) {
    Arena::ArenaPlayerCompleteInfo info;
    info.PlayerInfo.PlayerName = "Rival";
    // The downloaded experience of 12 comes out unchanged as the opponent's player level.
    info.PlayerInfo.Exp = 12;
    info.WeaponMasterySaveRoot.MasteryType = ItemType::Orb;
    // Skill 7 sits in Active_1 here, while the local orb has it in Active_2, so the expected id
    // shows that the download's slots win. No skill has the id 99.
    info.WeaponMasterySaveRoot.SkillSlotSaves = std::vector<SkillSlotSave>{{SkillSlotType::Active_1, 7}, {SkillSlotType::Active_3, 99}};
    // The fields are the skill set, id, level and whether it is learnt. These records override the
    // local masteries: the ultimate 9 and the passive 21 are unlearnt locally but learnt here,
    // while passive 20, learnt locally, has no record and stays out of the loadout.
    info.WeaponMasterySaveRoot.SkillSaves = std::vector<MasterySkillSave>{
        {MasterySkillSet::Active, 7, 3, true}, {MasterySkillSet::Active, 9, 1, true}, {MasterySkillSet::Passive, 21, 2, true}};
    // The inner record sets charge skill 3 to level 2, although the local one is at level 3, so 11
    // and 102 are expected in place of 21 and 202.
    info.ChargeMasterySave.ChargeLevelSaveData = {{Data::ChargeLevel::Level1, 3, {{3, true, 2}}}};
    for (bool withStats : {false, true}) {
        // No pet, an unknown pet and a known one, each with and without stats, make six rounds
        // over the same databases. The same skills are expected in all of them, so a rebuild must
        // not leave anything behind that adds up.
        for (const char* petId : {"", "Dog", "Cat"}) {
            SCOPED_TRACE(std::string(petId) + (withStats ? " with stats" : ""));
            // The same info object serves all rounds, so the pet and the stats are cleared before
            // each one sets its own.
            info.PetSave = PetSave{};
            if (*petId) info.PetSave = PetSave{.Id = std::string(petId), .Exp = 0, .Rarity = Data::ItemRarity::Rare, .PetItem = {}};
            info.StatGroupSave.StatDictionary.reset();
            // A download without a stat dictionary is valid: the opponent then gets the default
            // player stats.
            if (withStats) info.StatGroupSave.StatDictionary = std::map<std::string, float>{{"Hp", 5000}};
            PlayerGameplayData data = CreateArenaPlayerData(*hub_, info);
            EXPECT_EQ(data.PlayerName, "Rival");
            EXPECT_EQ(data.PlayerLevel, 12);
            // The avatar follows the downloaded mastery, here the orb's Witch, unlike the local
            // copy with another mastery, which keeps the Warrior's.
            EXPECT_EQ(data.Avatar, "Icon_Avatar_Witch");
            EXPECT_FLOAT_EQ(data.Stats->GetBaseValue("Hp", 0), withStats ? 5000 : PlayerStat::DefaultPlayerStat()->GetBaseValue("Hp", 0));
            // Dog has no row in the pet database, so the opponent arrives without a pet and the
            // rest of the loadout is still built.
            EXPECT_EQ(data.EquippedPetData.has_value(), std::string(petId) == "Cat");
            // Slot 7 at the downloaded level 3, the unknown 99 skipped; the ultimate from its
            // record; the passive the download learnt; the charge skill at its downloaded level.
            ASSERT_EQ(data.ActiveSkills().size(), 2u);
            EXPECT_EQ(data.ActiveSkills()[0].Id, "Active_1Orb");
            EXPECT_FLOAT_EQ(data.ActiveSkills()[0].UpgradeValue, 30);
            EXPECT_EQ(data.ActiveSkills()[1].Id, "UltimateOrb");
            ASSERT_EQ(data.PassiveSkills().size(), 1u);
            EXPECT_EQ(data.PassiveSkills()[0].Id, "Lazy");
            ASSERT_EQ(data.ChargeSkills().size(), 1u);
            EXPECT_EQ(data.ChargeSkills()[0].CurrentValues, (std::vector<float>{11, 102}));
        }
    }
}

}  // namespace
}  // namespace SaveTest
