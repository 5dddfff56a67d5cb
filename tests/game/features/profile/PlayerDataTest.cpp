// The player data on the hero's stat group: the current hero's items, costumes and weapon mastery,
// and nothing of the other heroes', after each refresh.

#include "tests/game/features/progression/StandInItem.h"
#include "tests/game/hub/save/SaveTestFixture.h"

namespace SaveTest {
namespace {

using Attributes::StatKey;
using Data::CharacterType;
using Data::ItemType;
using Data::SlotType;
using Tallowpine::Stat::StatModType;

// The flat Damage affix is what the tests measure, so each equipped item shows up on the stat
// group as exactly the amount passed in.
Items::ItemPtr ItemWithAffix(ItemType type, SlotType slot, float damage) {
    auto item = Progression::CreateStandInItem(type, slot, "Set1", "", Data::ItemRarity::Normal, 1);
    item->AddPrimaryAffix(Items::StatAffix::Create("Dmg", "", "", "Damage", StatModType::Flat, damage));
    return item;
}

Progression::WeaponMasteryPtr MasteryWithPassive(ItemType type, float armor) {
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = type;
    // The great sword's level differs from that of the other types, so the level read back tells
    // which mastery is in use.
    mastery->CurrentLevel = type == ItemType::GreatSword ? 4 : 2;
    auto passive = std::make_shared<Progression::WeaponSkillRuntime>();
    passive->SkillSet = MasterySkillSet::Passive;
    passive->Learnt = true;
    // The tags carry the stat's name and the kind of modifier, so this passive adds flat Armor. An
    // armor of 5 is stored as 500 and shows up on the stats as 5 again.
    passive->Tags = {"Stat", "Armor", "Flat"};
    passive->BaseValue = armor * 100;  // a passive's value is in hundredths
    mastery->AddSkill(passive);
    return mastery;
}

class PlayerDataTest : public SaveFixture {};

TEST_F(PlayerDataTest, ARefreshLeavesOnlyTheCurrentHerosItemsCostumesAndMasteryOnTheSharedStats) {
    PlayerData& data = (*hub_->PlayerData);
    hub_->WeaponMasteryDatabase->Masteries = {MasteryWithPassive(ItemType::GreatSword, 5), MasteryWithPassive(ItemType::Orb, 50)};
    // The Warrior's two items sit in separate handlers, equipment and costume, and both must
    // count: 10 + 1 = 11 Damage. The Witch's weapon gives 100, large enough to stand out if it
    // leaked onto another hero.
    data.GetEquipmentHandler(CharacterType::Warrior).Equip(ItemWithAffix(ItemType::GreatSword, SlotType::Weapon, 10));
    data.GetCostumeHandler(CharacterType::Warrior).Equip(ItemWithAffix(ItemType::GreatSword, SlotType::CostumeWeapon, 1));
    data.GetEquipmentHandler(CharacterType::Witch).Equip(ItemWithAffix(ItemType::Orb, SlotType::Weapon, 100));
    const PlayerStat& stats = *data.Stat();
    // These are base values, without modifiers, so the figures in the steps below are purely what
    // a refresh puts on top.
    const float damage = stats.GetBaseValue("Damage", 0), armor = stats.GetBaseValue("Armor", 0);

    struct Step {
        CharacterType hero;
        float damage, armor;
        ItemType mastery;
    };
    // All three heroes write to the same stat group, so each step also checks that the previous
    // hero's share is gone. The Fighter wears nothing and expects 0 Damage, yet still gets 5
    // Armor, because his mastery is the great sword's, as the Warrior's is.
    for (const Step& step : {Step{CharacterType::Warrior, 11, 5, ItemType::GreatSword}, Step{CharacterType::Witch, 100, 50, ItemType::Orb},
                             Step{CharacterType::Fighter, 0, 5, ItemType::GreatSword}}) {
        SCOPED_TRACE(static_cast<int>(step.hero));
        // The current hero is a static value, and it has to be set before the refresh that works
        // from it.
        Data::Constant::CurrentCharacter = step.hero;
        // The second refresh meets the modifiers the first one left. If they were not cleared, the
        // Warrior would show 22 extra Damage in place of 11.
        for (int twice = 0; twice < 2; ++twice) {
            data.RefreshEquipmentStatAndPassiveStat();
            EXPECT_FLOAT_EQ(stats.GetValue("Damage", 0), damage + step.damage);
            EXPECT_FLOAT_EQ(stats.GetValue("Armor", 0), armor + step.armor);
        }
        EXPECT_EQ(data.CurrentMasteryType(), step.mastery);
        EXPECT_EQ(data.MasteryLevel(), step.mastery == ItemType::GreatSword ? 4 : 2);
    }
    // The last step left the Fighter current, so power is above zero even for a hero without
    // items.
    EXPECT_GT(data.Power(), 0);
}

TEST_F(PlayerDataTest, HeroesOutsideTheThreeAndAMissingStatGroupAreHandled) {
    PlayerData& data = (*hub_->PlayerData);
    EXPECT_THROW(data.GetEquipmentHandler(CharacterType::None), std::out_of_range);
    // A plain try block is used because EXPECT_THROW checks the type of the exception but not its
    // text, which here must be the enumerator's name.
    try {
        data.GetCostumeHandler(CharacterType::All);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "All");
    }
    Data::Constant::CurrentCharacter = CharacterType::None;
    EXPECT_THROW(data.CurrentEquipmentHandler(), std::out_of_range);
    EXPECT_EQ(data.PlayerLevel(), 1);  // the hub makes level-following loots before a hero is named

    // The null pointer takes the place of the stat group; the other services are the hub's own, so
    // whatever differs below comes from the missing stats.
    PlayerData bare(Save::PlayerInfo{}, nullptr, BarePlayerExpRows(), (*hub_->WeaponMasteryDatabase), (*hub_->SetBonusManager),
                    (*hub_->equipment), (*hub_->runes), (*hub_->materials), (*hub_->currencies), (*hub_->towerProgress));
    EXPECT_EQ(bare.Power(), 0);
    // The block above left the current hero at None, for which the equipment lookup throws, so a
    // real hero is named before the refresh.
    Data::Constant::CurrentCharacter = CharacterType::Warrior;
    bare.RefreshEquipmentStatAndPassiveStat();  // nothing to put anything on
    EXPECT_EQ(bare.CurrentMasteryType(), ItemType::GreatSword);
    // No mastery was added to the database in this test, so the hero still has a mastery type but
    // no data behind it.
    EXPECT_EQ(bare.CurrentMasteryData(), nullptr);
    EXPECT_EQ(bare.PlayerLevel(), 1);
}

TEST_F(PlayerDataTest, EachHerosExperienceGoesThroughItsHandlerAndIsSavedRaisedToAWholeNumber) {
    manager_->Load();
    hub_->PlayerData->PlayerInfo.CreateCharacter(CharacterType::Witch, CharacterInfo("Wi"));
    // The fraction tells rounding up from rounding to nearest: 450.2 has to come back as 451,
    // where nearest would give 450. The Witch's whole 120 must come back unchanged.
    hub_->PlayerData->ExpHandlers.at(CharacterType::Warrior)->SetAmount(450.2f, false);
    hub_->PlayerData->ExpHandlers.at(CharacterType::Witch)->SetAmount(120.f, false);
    manager_->Save();
    // Starting a new run before loading makes the amounts below come from the save and not from
    // objects still in memory.
    NewRun();
    manager_->Load();
    EXPECT_FLOAT_EQ(hub_->PlayerData->ExpHandlers.at(CharacterType::Warrior)->TotalAmountFloat(), 451.f);
    EXPECT_EQ(hub_->PlayerData->PlayerLevel(), 3);
    EXPECT_FLOAT_EQ(hub_->PlayerData->ExpHandlers.at(CharacterType::Witch)->TotalAmountFloat(), 120.f);
    // The Fighter was given nothing, so a zero here shows that the other heroes' amounts did not
    // spill into his handler.
    EXPECT_FLOAT_EQ(hub_->PlayerData->ExpHandlers.at(CharacterType::Fighter)->TotalAmountFloat(), 0.f);
}

}  // namespace
}  // namespace SaveTest
