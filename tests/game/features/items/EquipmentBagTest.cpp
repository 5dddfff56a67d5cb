/*
 * Exercises the slot counting, expansion and events of EquipmentBag and Storage. Both are built
 * over the same rune and material bags, and each kind held there with an amount above zero takes
 * one slot. The fixture stocks three rune kinds and two material kinds, so the counts in these
 * tests start at 5 before a single ring is added. Limits come from the static Config, which SetUp
 * overwrites and TearDown resets.
 */
#include "game/features/items/EquipmentBag.h"

#include <gtest/gtest.h>

#include "game/data/tables/Config.h"
#include "game/features/items/MaterialBag.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using Framework::Data::Config;
using Framework::Data::MaterialType;
using Framework::Items::EquipableItem;
using Framework::Items::EquipmentBag;
using Framework::Items::ItemPtr;
using Framework::Items::Storage;

// Belongs to no set. Each call makes a separate object, which matters where the bag is asked to
// remove one particular ring.
ItemPtr Ring() {
    return EquipableItem::Create(Framework::Data::ItemType::Ring, Framework::Data::SlotType::Ring, "", "ring", nullptr, "", "Ring", 1,
                                 1, 1,
                                 Framework::Data::ItemRarity::Normal, {}, 0.f, 0.f, 0,
                                 Framework::Data::CharacterType::None);
}

class BagTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Room for two expansions: 50, 60, 70.
        Config::StartingEquipmentBagCapacity = 50;
        Config::EquipmentBagExpandValue = 10;
        Config::HardEquipmentBagCapacity = 70;
        // The amounts 2, 1 and 4 differ on purpose: a kind takes one slot however many pieces it
        // has.
        runes.bag->SetRuneAmount(RuneType::Power, 1, 2);
        runes.bag->SetRuneAmount(RuneType::Time, 1, 1);
        runes.bag->SetRuneAmount(RuneType::Power, 2, 4);
        materials.SetMaterialAmount(MaterialType::Bone, 5);
        materials.SetMaterialAmount(MaterialType::Heart, 9);
    }
    // Config is static, so without the reset these capacities would carry over into later tests.
    void TearDown() override { Config::Reset(); }

    using RuneType = Framework::Data::RuneType;
    // Members are initialised in the order they are declared, so the capacities, runes and
    // materials must stand above the bag and storage built from them.
    Tallowpine::Stat::Stat inventoryCap{50.f, 50.f, std::numeric_limits<float>::max()};
    Tallowpine::Stat::Stat storageCap{50.f, 50.f, std::numeric_limits<float>::max()};
    ItemsTest::TestRuneBag runes{{{RuneType::Power, 1}, {RuneType::Time, 1}, {RuneType::Power, 2}}};
    Framework::Items::MaterialBag materials{ItemsTest::MaterialRows({{MaterialType::Bone, {}}, {MaterialType::Heart, {}}})};
    EquipmentBag bag{inventoryCap, *runes.bag, materials};
    Storage storage{storageCap, *runes.bag, materials};
};

TEST_F(BagTest, ExpansionsFollowTheCountAndResetToTheStart) {
    bag.ExpandSlots();
    EXPECT_TRUE(bag.CanExpand());
    bag.ExpandSlots();
    EXPECT_EQ(bag.Capacity(), 70);
    EXPECT_FALSE(bag.CanExpand());  // (70 - 50) / 10 purchases
    bag.ResetCapacity();
    EXPECT_EQ(bag.Capacity(), 50);
    EXPECT_EQ(bag.ExpandCount, 0);
    // With a step of 0 the number of purchases cannot be worked out by division, so the answer has
    // to be no.
    Config::EquipmentBagExpandValue = 0;
    EXPECT_FALSE(bag.CanExpand());
}

TEST_F(BagTest, RuneAndMaterialKindsTakeASlotEach) {
    for (int i = 0; i < 40; ++i) bag.AddItemToInventory(Ring(), false);
    // 40 rings + 3 rune kinds + 2 material kinds.
    EXPECT_EQ(bag.InventoryCount(), 45);
    // An amount of 0 gives the kind's slot back: 45 becomes 44, and six more rings then reach the
    // capacity of 50.
    runes.bag->SetRuneAmount(RuneType::Time, 1, 0);
    EXPECT_EQ(bag.InventoryCount(), 44);
    for (int i = 0; i < 6; ++i) bag.AddItemToInventory(Ring(), false);  // nothing refuses a full bag
    EXPECT_EQ(bag.InventoryCount(), 50);
    EXPECT_TRUE(bag.Full());
}

TEST_F(BagTest, AddingAndRemovingRaiseTheirEventsAndSetTheNewFlag) {
    std::vector<int> counts;
    int added = 0;
    auto countSub = bag.OnItemCountChange.Subscribe([&](int count) { counts.push_back(count); });
    auto addSub = bag.OnAddNewItem.Subscribe([&](const EquipableItem&) { ++added; });
    const ItemPtr old = Ring(), fresh = Ring();
    old->IsNew = true;
    bag.AddItemToInventory(old, false);  // the flag is set to what is asked, and the event still comes
    EXPECT_FALSE(old->IsNew);
    EXPECT_FALSE(bag.HasNewItem());
    bag.AddItemToInventory(fresh, true);
    EXPECT_TRUE(bag.HasNewItem());
    EXPECT_EQ(added, 2);
    bag.RemoveItemFromInventory(fresh);
    EXPECT_FALSE(fresh->IsNew);
    bag.RemoveItemFromInventory(fresh);  // absent: only the flag and the event
    // The event carries the used slots, not the rings: 5 + 1, 5 + 2, then 6 after the removal and
    // 6 again for the absent ring.
    EXPECT_EQ(counts, (std::vector<int>{6, 7, 6, 6}));
    bag.ClearInventory();
    EXPECT_TRUE(bag.Inventory().empty());
    // Still four entries: clearing the inventory raises no count event.
    EXPECT_EQ(counts.size(), 4u);
}

// ExpandCount goes up by one per call, whatever the amount, and the reset brings the capacity from
// 60 back to 50.
TEST_F(BagTest, StorageGrowsByTheAmountAndIgnoresEquipment) {
    storage.Expand(5);
    storage.Expand(5);
    EXPECT_EQ(storage.Capacity(), 60);
    EXPECT_EQ(storage.ExpandCount, 2);
    // More rings than the storage's 60 slots, so it would read full if it counted them.
    for (int i = 0; i < 70; ++i) bag.AddItemToInventory(Ring(), false);
    EXPECT_EQ(storage.UsedSlotNumber(), 5);
    EXPECT_FALSE(storage.Full());
    storage.ResetCapacity();
    EXPECT_EQ(storage.Capacity(), 50);
}

}  // namespace
