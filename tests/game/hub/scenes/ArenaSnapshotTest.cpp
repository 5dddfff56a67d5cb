// The arena's hero snapshot made from the local player, an opponent rebuilt from another player's
// snapshot, and the grave event's fake fighter built from the player's loadout.

#include <gtest/gtest.h>

#include <set>

#include "game/features/arena/ArenaRecords.h"
#include "game/features/arena/ArenaUtils.h"
#include "game/features/profile/FakePlayerGenerator.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/save/Account.h"
#include "game/hub/save/InventoryRecords.h"
#include "game/hub/rules/HeroLoadouts.h"
#include "host/random/Random.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Data::ItemType;
using Data::SkillSlotType;
using Arena::ArenaUtils;
using Progression::WeaponSkillPtr;

WeaponSkillPtr ArenaSkill(int id, MasterySkillSet set, bool learnt, int requiredLevel = 0) {
    auto s = std::make_shared<Progression::WeaponSkillRuntime>();
    s->Id = id;
    s->Name = "Skill" + std::to_string(id);
    s->PrefabPath = "Skills/" + s->Name;
    s->SkillSet = set;
    s->Learnt = learnt;
    // A learnt skill has level 4, an unlearnt one 0. With 10 per level, an upgrade value divided
    // by 10 gives the level a fake fighter drew.
    s->CurrentLevel = learnt ? 4 : 0;
    s->UpgradePerLevel = 10;
    s->RequiredMasteryLevel = requiredLevel;
    return s;
}

// Six active skills listed out of id order (the ultimate, id 60, needs mastery level 24), two
// passives, Active_1 and Active_3 equipped.
Progression::WeaponMasteryPtr ArenaMastery(ItemType type) {
    auto m = std::make_shared<Progression::WeaponMasteryRuntime>();
    m->MasteryType = type;
    std::vector<WeaponSkillPtr> actives;
    // Out of id order on purpose: code that takes the first five skills must sort by id to get 10
    // to 50, and the list's last entry is 40, not the ultimate. Skill 50 is unlearnt.
    for (int id : {30, 10, 60, 20, 50, 40}) actives.push_back(ArenaSkill(id, MasterySkillSet::Active, id != 50, id == 60 ? 24 : 0));
    m->SkillSets[MasterySkillSet::Active] = actives;
    m->SkillSets[MasterySkillSet::Passive] = {ArenaSkill(70, MasterySkillSet::Passive, true), ArenaSkill(80, MasterySkillSet::Passive, false)};
    // Skills and SkillSets share the same skill objects but are separate lists, so removing an
    // entry from one leaves the other whole.
    m->Skills = actives;
    m->Skills.push_back(m->SkillSets[MasterySkillSet::Passive][0]);
    m->Skills.push_back(m->SkillSets[MasterySkillSet::Passive][1]);
    // Slot 1 holds id 10 and slot 3 id 30, the reverse of their list order, which tells slot order
    // from list order. The null in slot 2 is an empty slot to be skipped.
    m->SlotSkills = {{SkillSlotType::Active_1, actives[1]}, {SkillSlotType::Active_2, nullptr}, {SkillSlotType::Active_3, actives[0]}};
    return m;
}

class ArenaSnapshotTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // The load comes before the masteries are replaced, so that the test's own skills are the
        // ones in place when a test begins.
        manager_->Load();  // the Nameless warrior with the starting great sword
        hub_->WeaponMasteryDatabase->Masteries.clear();
        // A fake fighter may draw a weapon type other than the player's, so every type gets a
        // mastery with the same skill ids.
        for (ItemType t : Data::EnumCollection::WeaponTypes()) hub_->WeaponMasteryDatabase->Masteries.push_back(ArenaMastery(t));
        auto charge = std::make_shared<Progression::ChargeMasteryRuntime>();
        auto skill = std::make_shared<Progression::ChargeSkillRuntime>();
        skill->Id = 3;
        // Any level other than 1 would do: the snapshot writes the charge skill at level 1, and 5
        // shows that the real level is not copied.
        skill->CurrentLevel = 5;
        charge->Skills = {skill};
        charge->SelectedSkill = skill;
        hub_->ChargeMasteryDatabase->ChargeMasteries = {charge};
    }
    // Saves the equipped starting sword, which gives a record whose base row exists, then
    // overrides the socket count.
    Save::EquipmentSave SwordSave(int sockets) {
        Items::ItemPtr sword = hub_->PlayerData->CurrentEquipmentHandler().EquipedItems().at(0);
        Save::EquipmentSave save = Save::InventorySaverVer0::CreateEquipmentSave(*sword);
        save.SocketNumber = sockets;
        return save;
    }
};

TEST_F(ArenaSnapshotTest, TheLocalHerosSnapshotHoldsItsEquippedSkillsItemsStatsAndNoPet) {
    Rename("Jo & \"Mo\"");
    // Without an account name the snapshot falls back to the hero's name, cleaned in the same way.
    // Removing the ampersand leaves the spaces on both sides of it, hence two in "Jo  Mo".
    Save::Account::Save().AccountName.reset();
    hub_->PlayerData->CurrentMasteryData();  // the great sword's mastery
    auto data = Arena::ArenaData::CreateFromGameScene(*hub_);
    ASSERT_TRUE(data->basicPlayerInfo && data->completePlayerInfo);
    EXPECT_EQ(data->basicPlayerInfo->PlayerName, "Jo  Mo");
    EXPECT_EQ(data->basicPlayerInfo->AccountName, "Jo  Mo");
    // Exp carries the hero's level here, not experience points.
    EXPECT_EQ(data->basicPlayerInfo->Exp, hub_->PlayerData->PlayerLevel());
    EXPECT_EQ(data->userId, Save::Account::ArenaId());
    EXPECT_FALSE(data->isBlock);
    ASSERT_TRUE(data->country);  // the device's language is English: en-US
    EXPECT_EQ(data->country->TwoLetterISORegionName, "US");

    const auto& info = *data->completePlayerInfo;
    const auto& mastery = info.WeaponMasterySaveRoot;
    EXPECT_EQ(mastery.MasteryType, hub_->PlayerData->CurrentMasteryType());
    ASSERT_TRUE(mastery.SkillSaves && mastery.SkillSlotSaves);
    // The two equipped actives in slot order, then the learnt passive; the empty slot is skipped.
    ASSERT_EQ(mastery.SkillSaves->size(), 3u);
    EXPECT_EQ((*mastery.SkillSaves)[0].SkillId, 10);
    EXPECT_EQ((*mastery.SkillSaves)[1].SkillId, 30);
    EXPECT_EQ((*mastery.SkillSaves)[2].SkillId, 70);
    EXPECT_EQ((*mastery.SkillSaves)[2].SkillSet, MasterySkillSet::Passive);
    // Two entries for three slots: the empty Active_2 is left out, so index 1 is already Active_3.
    ASSERT_EQ(mastery.SkillSlotSaves->size(), 2u);
    EXPECT_EQ((*mastery.SkillSlotSaves)[1].SkillSlotType, SkillSlotType::Active_3);
    ASSERT_EQ(info.ChargeMasterySave.ChargeLevelSaveData.size(), 1u);
    EXPECT_EQ(info.ChargeMasterySave.ChargeLevelSaveData[0].SkillSaveData.at(0).CurrentLevel, 1);  // not 5
    EXPECT_EQ(info.InventorySave.Equipments.size(), hub_->PlayerData->CurrentEquipmentHandler().EquipedItems().size());
    EXPECT_FALSE(info.PetSave.Id);
    ASSERT_TRUE(info.StatGroupSave.StatDictionary);
    EXPECT_FALSE(info.StatGroupSave.StatDictionary->empty());

    // The text travels and reads back as the same snapshot.
    const auto back = Arena::ReadCompleteInfo(Arena::ToSnapshotText(info));
    ASSERT_TRUE(back);
    EXPECT_EQ(Arena::ToSnapshotText(*back), Arena::ToSnapshotText(info));
    EXPECT_FALSE(ArenaUtils::CheckDownloadedSnapshot(info));
}

TEST_F(ArenaSnapshotTest, NameCleaningRemovesOnlyQuotesApostrophesAndAmpersands) {
    // The spaces around a removed character stay, so two remain here.
    EXPECT_EQ(ArenaUtils::RemoveIllegalCharacter(std::string("a & b")), "a  b");
    EXPECT_EQ(ArenaUtils::RemoveIllegalCharacter(std::string("\"O'Neil\"&&")), "ONeil");
    EXPECT_EQ(ArenaUtils::RemoveIllegalCharacter(std::nullopt), "");
    EXPECT_EQ(ArenaUtils::RemoveIllegalCharacter(std::string(" plain <b> ")), " plain <b> ");
}

TEST_F(ArenaSnapshotTest, AnOpponentsItemsAreRebuiltWithTheirSocketsAndUnknownRowsLeftOut) {
    Arena::ArenaPlayerCompleteInfo info;
    info.PlayerInfo.Exp = 10;
    // The socket count and the socket list disagree: the count says 2, the list has one entry. The
    // rebuilt item follows the count and has two sockets.
    Save::EquipmentSave sword = SwordSave(2);
    sword.Sockets = std::vector<Save::SocketSave>{{3, std::string("Rune"), {"x"}}};
    Save::EquipmentSave unknown = SwordSave(0);
    // A row id the game does not know drops this item alone; the sword beside it is still rebuilt.
    unknown.BaseTypeId = std::string("no-such-row");
    info.InventorySave.Equipments = {sword, unknown};
    const auto rebuilt = ArenaUtils::CreateTupleStatAndEquipment(info, *hub_);
    ASSERT_EQ(rebuilt.Equipment->EquipedItems().size(), 1u);
    EXPECT_EQ(rebuilt.Equipment->EquipedItems()[0]->Sockets().size(), 2u);
    EXPECT_TRUE(rebuilt.Costumes->EquipedItems().empty());
    // The expected Hp comes from default stats set to level 10, since Exp above is read as the
    // level.
    EXPECT_EQ(rebuilt.Stats->GetBaseValue("Hp", 0), [] {
        auto s = PlayerStat::DefaultPlayerStat();
        s->SetCharacterStatBasedLevel(10);
        return s->GetBaseValue("Hp", 0);
    }());
}

TEST_F(ArenaSnapshotTest, AFakeFighterDrawsALevelNearThePlayersThreeSlotSkillsAndSharesItsStats) {
    PlayerGameplayData origin = CreateLocalPlayerData(*hub_);
    const auto& names = Arena::FakePlayerGenerator::RandomNameList();
    ASSERT_EQ(names.size(), 187u);
    // The trailing space belongs to the name: the list is kept exactly, without trimming.
    EXPECT_EQ(names[59], "undefinedaviation ");
    std::set<int> levels;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Odd rounds use level 1 and even rounds 25, thirty of each. Level 1 tests the lower limit
        // of the draw, and 25 gives levels on both sides of the 24 that the ultimate needs.
        origin.PlayerLevel = round % 2 ? 1 : 25;
        PlayerGameplayData fake = Arena::FakePlayerGenerator::CreateFakeArenaDataFromPlayer(hub_.get(), origin);
        if (origin.PlayerLevel == 1) {
            EXPECT_GE(fake.PlayerLevel, 1);
            EXPECT_LE(fake.PlayerLevel, 4);
            levels.insert(fake.PlayerLevel);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), fake.PlayerName), names.end());
        EXPECT_TRUE(fake.Avatar == "Avatar0" || fake.Avatar == "Avatar1" || fake.Avatar == "Avatar2") << fake.Avatar;
        // The pointers are equal: the fighter shares the player's stats object, so a change
        // through one shows in the other.
        EXPECT_EQ(fake.Stats.get(), origin.Stats.get());
        const std::string weapon = Tallowpine::Util::EnumToString(fake.MasteryType);
        ASSERT_NE(std::find(Data::EnumCollection::WeaponTypes().begin(), Data::EnumCollection::WeaponTypes().end(), fake.MasteryType),
                  Data::EnumCollection::WeaponTypes().end());
        // Three different skills among the first five by id (10..50), one per new slot, in slot order.
        std::set<int> picked;
        for (int n = 1; n <= 3; ++n) {
            const auto& skill = fake.ActiveSkills().at(static_cast<std::size_t>(n - 1));
            EXPECT_EQ(skill.Id, "Active_" + std::to_string(n) + weapon);
            EXPECT_LE(skill.SkillId, 50);
            picked.insert(skill.SkillId);
            // r + 1 with r drawn over [1, level % 10): at level 1 to 4, r is 1 to 3; at 22 to 28, 1 to 7.
            EXPECT_GE(skill.UpgradeValue, 20.f);
            // At level 28, 28 % 10 is 8, so r is at most 7 and the value at most (7 + 1) * 10 =
            // 80. At level 1 the remainder is 1, and max keeps the bound at 20, the value for r =
            // 1.
            EXPECT_LE(skill.UpgradeValue, 10.f * static_cast<float>(std::max(2, fake.PlayerLevel % 10)));
        }
        // A set drops duplicates, so a size of 3 proves that no skill was picked twice.
        EXPECT_EQ(picked.size(), 3u);
        const auto& slots = fake.SkillSlots();
        ASSERT_GE(slots.size(), 3u);
        // The new slots are looked for at the end of the list, since entries may stand before
        // them.
        EXPECT_EQ(slots[slots.size() - 3].SkillSlotType, SkillSlotType::Active_1);
        EXPECT_EQ(slots.back().SkillSlotType, SkillSlotType::Active_3);
        // The ultimate needs mastery level 24, strictly below the fighter's level.
        const bool ultimate = fake.ActiveSkills().size() == 4;
        EXPECT_EQ(ultimate, fake.PlayerLevel > 24);
        if (ultimate) {
            EXPECT_EQ(fake.ActiveSkills()[3].Id, "Ultimate" + weapon);
        }
        ASSERT_EQ(fake.PassiveSkills().size(), 2u);  // learnt or not
        EXPECT_EQ(fake.ChargeSkills().size(), 1u);
    }
    // Thirty draws at level 1 must give more than one level; a constant result would pass the
    // range checks above.
    EXPECT_GT(levels.size(), 1u);
}

TEST_F(ArenaSnapshotTest, AFakeFighterNeedsAWeaponAndSixActiveSkills) {
    PlayerGameplayData origin = CreateLocalPlayerData(*hub_);
    PlayerGameplayData unarmed;
    unarmed.Stats = origin.Stats;
    EXPECT_THROW(Arena::FakePlayerGenerator::CreateFakeArenaDataFromPlayer(hub_.get(), unarmed), std::runtime_error);
    // Five active skills remain in each set, so the sixth, where the ultimate is looked up, is out
    // of range. The separate Skills list still has all six, which shows that the generator reads
    // the set.
    for (auto& m : hub_->WeaponMasteryDatabase->Masteries) m->SkillSets[MasterySkillSet::Active].pop_back();
    EXPECT_THROW(Arena::FakePlayerGenerator::CreateFakeArenaDataFromPlayer(hub_.get(), origin), std::out_of_range);
    // The cases run in this order because each damages the hub further. The origin was made before
    // the damage, so it still names a weapon, and the error comes from the missing masteries.
    hub_->WeaponMasteryDatabase->Masteries.clear();
    EXPECT_THROW(Arena::FakePlayerGenerator::CreateFakeArenaDataFromPlayer(hub_.get(), origin), std::runtime_error);
}

}  // namespace
}  // namespace SaveTest
