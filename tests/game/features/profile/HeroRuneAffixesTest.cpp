// The rune perk over a real loadout: socketed runes' stat affixes raised by the perk's share.

#include <gtest/gtest.h>

#include "game/battle/passives/StandalonePerks.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Runes.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "tests/game/battle/passives/PerkKit.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace PerkKit;
using Data::RuneType;
using Data::SlotType;

using HeroRuneAffixesTest = PerkKit::PerkTest;

// Both items in the test get the Helm type, so the slot alone tells the weapon from the boots and
// decides which stat a socketed rune gives.
Items::ItemPtr Item(SlotType slot) {
    return Items::EquipableItem::Create(Data::ItemType::Helm, slot, "", "", std::make_shared<EquipmentSetData>(), "", "", 1, 1,
                                        1, Data::ItemRarity::Normal, {}, 0, 0, 5, Data::CharacterType::None);
}

TEST_F(HeroRuneAffixesTest, RuneMasterRaisesEachSocketedRuneStatByItsShareWithTheRunesType) {
    ItemsTest::TestRuneBag runes({{RuneType::Power, 10}});
    PlayerActor& hero = MakeHero();
    // The hero needs an Hp stat for the boots' rune to land on, and the round base of 100 makes
    // the added amount easy to read off.
    hero.Stats().AddStat("Hp", 100.f, 0.f, 1e9f);
    auto loadout = std::make_shared<PlayerGameplayData>();
    const auto weapon = Item(SlotType::Weapon);
    weapon->AddSocket(runes.Get(RuneType::Power, 10).Effect());
    weapon->AddSocket();  // an empty socket gives nothing
    const auto boots = Item(SlotType::Boots);
    boots->AddSocket(runes.Get(RuneType::Power, 10).Effect());
    // The loadout is filled and handed to the hero before the perk is applied, so the perk finds
    // both items.
    loadout->AddEquipmentSkinData(weapon);
    loadout->AddEquipmentSkinData(boots);
    hero.PlayerGameplayData = loadout;

    auto& perk = ApplyPerk<RuneMaster>(hero, {50.f});
    // A single modifier shows that the empty socket added none; the assertion also guards the
    // index on the next line. With the perk at 50, the weapon's rune comes out as 5 Damage and the
    // boots' rune lifts Hp from 100 to 105.
    ASSERT_EQ(Count(hero, "Damage"), 1u);
    const auto& mod = hero.Stats().GetModifiers("Damage")[0];
    EXPECT_FLOAT_EQ(mod->Value(), 5.f);
    EXPECT_EQ(mod->Type(), Tallowpine::Stat::StatModType::Flat);
    EXPECT_FLOAT_EQ(Value(hero, "Hp"), 105.f);  // the boots' rune gives Hp on armour
    // Removal has to undo both stats, not just the one whose modifiers were counted.
    perk.Remove();
    EXPECT_EQ(Count(hero, "Damage"), 0u);
    EXPECT_FLOAT_EQ(Value(hero, "Hp"), 100.f);
}

}  // namespace
