// Runes: the bag's kinds, prices, the socket loader and what a socketed rune gives its wearer.

#include <gtest/gtest.h>

#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/EquipableItem.h"
#include "game/features/items/Runes.h"
#include "host/log/Log.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using Data::RuneType;
using Data::SlotType;

// Every holder is of type Helm and differs only in its slot, so whatever a rune gives differently
// to two of them is decided by the slot and not by the item type.
ItemPtr RuneHolder(SlotType slot) {
    return EquipableItem::Create(Data::ItemType::Helm, slot, "", "", std::make_shared<EquipmentSetData>(), "", "", 1, 1, 1,
                                 Data::ItemRarity::Normal, {}, 0, 0, 5, Data::CharacterType::None);
}

TEST(RunesTest, TheBagHoldsOneRunePerRowInTypeOrderAndCountsOnlyHeldOnes) {
    // The rows arrive mixed: Power 1, Time 1, Power 2, Power 4. Grouping by type gives Power 1, 2,
    // 4 and then Time 1, which puts level 2 at index 1 and Time at index 3.
    ItemsTest::TestRuneBag runes({{RuneType::Power, 1}, {RuneType::Time, 1}, {RuneType::Power, 2}, {RuneType::Power, 4}});
    const auto& items = runes.bag->RuneItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1]->Level(), 2);  // every Power row first, in sheet order
    EXPECT_EQ(items[3]->Type(), RuneType::Time);
    // Four kinds exist, but none is held yet. After three runes of one kind are added and one is
    // used, the count is 1, so it counts held kinds and not single runes.
    EXPECT_EQ(runes.bag->NumberOfInstances(), 0);
    runes.bag->AddRune(RuneType::Power, 1, 3);
    runes.bag->AddRune(RuneType::Time, 9, 3);  // not a kind of the bag: nothing
    Host::LogCapture log;
    // A negative amount is refused with a log line and no exception, and the 3 from the earlier
    // call stay.
    runes.bag->AddRune(RuneType::Power, 1, -1);
    EXPECT_TRUE(log.Contains("Please add at least 0 rune"));
    EXPECT_EQ(runes.Get(RuneType::Power, 1).Amount(), 3);
    EXPECT_TRUE(runes.Get(RuneType::Power, 1).CanCombined());
    // Three held runes are enough to combine; using one takes the stack below that.
    runes.bag->UseRune(RuneType::Power, 1);
    EXPECT_FALSE(runes.Get(RuneType::Power, 1).CanCombined());
    EXPECT_EQ(runes.bag->NumberOfInstances(), 1);
    RuneRuntime* next = nullptr;
    EXPECT_TRUE(runes.bag->GetNextRuneLevel(RuneType::Power, 1, next));
    // The next level is exactly one higher, so the Power 4 row does not stand in for the gap after
    // 2.
    EXPECT_FALSE(runes.bag->GetNextRuneLevel(RuneType::Power, 2, next));  // no level 3
    for (const auto& [level, price] : std::vector<std::pair<int, float>>{{1, 100}, {2, 121}, {4, 173}})
        EXPECT_FLOAT_EQ(runes.Get(RuneType::Power, level).SellPrice(), price) << level;
}

TEST(RunesTest, ARuneGivesTheAffixOfTheItemsCategory) {
    ItemsTest::TestRuneBag runes({{RuneType::Power, 2}});
    const RuneEffect& effect = *runes.Get(RuneType::Power, 2).Effect();
    EXPECT_EQ(effect.GetAffix(*RuneHolder(SlotType::Weapon)), effect.WeaponAffix());
    EXPECT_EQ(effect.GetAffix(*RuneHolder(SlotType::Boots)), effect.ArmorAffix());
    // A costume helm counts as an accessory here, not as armor.
    for (SlotType slot : {SlotType::Ring, SlotType::CostumeHelm, SlotType::Pet})
        EXPECT_EQ(effect.GetAffix(*RuneHolder(slot)), effect.AccessoryAffix()) << static_cast<int>(slot);
    // The type name comes first and the level second, the order in which LoadSocket reads them
    // back.
    EXPECT_EQ(effect.SerializedData(), (std::vector<std::string>{"Power", "2"}));
}

TEST(RunesTest, TheLoaderGivesTheBagsSharedEffectOrLeavesTheSocketEmpty) {
    ItemsTest::TestRuneBag runes({{RuneType::Power, 2}, {RuneType::Time, 1}});
    RuneSocketLoader loader(*runes.bag);
    EXPECT_EQ(loader.LoadSocket({"Power", "2"}), runes.Get(RuneType::Power, 2).Effect());
    Host::LogCapture log;
    EXPECT_EQ(loader.LoadSocket({"Time", "7"}), nullptr);
    EXPECT_TRUE(log.Contains("Load Rune Socket Failed. Rune Item not found type Time level 7"));
    // Type and level are parsed independently, so one call with two bad fields logs two lines.
    EXPECT_EQ(loader.LoadSocket({"Chaos", "x"}), nullptr);
    EXPECT_TRUE(log.Contains("Load Rune Socket Failed. Parsing rune type Chaos"));
    EXPECT_TRUE(log.Contains("Load Rune Socket Failed. Parsing level x"));
    // Loading a socket neither needs nor changes the held amount: Power 2 loaded with none in the
    // bag.
    EXPECT_EQ(runes.Get(RuneType::Power, 2).Amount(), 0);
}

TEST(RunesTest, EachSocketAppliesItsOwnModifierOfTheSharedRuneKind) {
    ItemsTest::TestRuneBag runes({{RuneType::Power, 2}});
    const auto effect = runes.Get(RuneType::Power, 2).Effect();
    Attributes::StatGroup player, opponent;
    for (auto* stats : {&player, &opponent}) stats->AddStat("Damage", 10, 0, 1000);
    auto worn = RuneHolder(SlotType::Weapon), bagged = RuneHolder(SlotType::Weapon), copied = RuneHolder(SlotType::Weapon);
    worn->AddSocket(effect);
    bagged->AddSocket(effect);
    copied->AddSocket(effect);
    EXPECT_EQ(worn->Sockets()[0]->Socketable(), bagged->Sockets()[0]->Socketable());  // one effect per kind
    worn->OnEquip(player);
    copied->OnEquip(opponent);  // an arena opponent rebuilt from the same runes
    // This item was never equipped, so removing its rune must not touch the bonus that the worn
    // item gave through the same effect object.
    bagged->Sockets()[0]->Remove();
    EXPECT_FLOAT_EQ(player.GetValue("Damage", 0), 12);
    // The opponent falls back to 10 while the player keeps 10 + 2 = 12. A modifier stored on the
    // shared effect would be overwritten by the second OnEquip.
    copied->OnUnequip();
    EXPECT_FLOAT_EQ(player.GetValue("Damage", 0), 12);
    EXPECT_FLOAT_EQ(opponent.GetValue("Damage", 0), 10);
    worn->Sockets()[0]->Remove();  // taking the rune out of a worn item takes its bonus off
    EXPECT_FLOAT_EQ(player.GetValue("Damage", 0), 10);
}

}  // namespace
