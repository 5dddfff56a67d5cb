// The battle loot bag: gain modifiers, whole amounts, counts by first pick-up, and applying the
// bag to the player's stores in its order with its events.

#include <gtest/gtest.h>

#include "DropTestSupport.h"
#include "ItemTestSupport.h"
#include "framework/events/Messenger.h"
#include "framework/stat/StatModifier.h"
#include "game/core/LootBag.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "host/core/Engine.h"

namespace {

using namespace Framework;
using namespace Framework::Items;
using Data::CurrencyType;
using Tallowpine::EventSystem::Messenger;

// The engine is reset on both sides of a test, so a test starts from fresh host state whether or
// not the one before it ended cleanly.
class LootBagTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

// Both handlers write into one list, so a test can check the order of currency events against item
// events and not just their contents. An item is told apart by its level requirement alone, so the
// items in a test need different levels.
struct ApplyEars {
    void OnLoot(CurrencyType type, float amount) { heard.push_back("loot " + std::to_string(int(type)) + " " + std::to_string(int(amount))); }
    void OnItem(EquipableItem* item) { heard.push_back("item " + std::to_string(item->LevelRequirement())); }
    std::vector<std::string> heard;
};

TEST_F(LootBagTest, GoldFindScalesGoldPickUpsOnly) {
    LootBag bag;
    // A PercentAdd of 0.5 makes a gold pick-up of 10 count as 10 x 1.5 = 15. The modifier is kept
    // per currency, so the gems stay at 10.
    bag.AddCurrencyModifiers(CurrencyType::Gold,
                             {std::make_shared<Tallowpine::Stat::StatModifier>(0.5f, Tallowpine::Stat::StatModType::PercentAdd)});
    bag.PickupCurrency(CurrencyType::Gold, 10.f);
    bag.PickupCurrency(CurrencyType::Gem, 10.f);
    EXPECT_FLOAT_EQ(bag.GetCurrency(CurrencyType::Gold), 15.f);
    EXPECT_FLOAT_EQ(bag.GetCurrency(CurrencyType::Gem), 10.f);
    // Experience is rounded up to a whole number: 2.2 becomes 3, while 0 stays 0.
    bag.AddPlayerExp(2.2f);
    bag.AddMasteryExp(0.f);
    EXPECT_EQ(bag.GainedPlayerExp(), 3);
    EXPECT_EQ(bag.GainedMasteryExp(), 0);
}

TEST_F(LootBagTest, ApplyingOnceMovesWholeAmountsInOrderAndKeepsTheBag) {
    CurrencyBag wallet;
    // The wallet holds tickets too, so the missing ticket event further down comes from the zero
    // tally and not from a missing store.
    for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::GoldDungeonTicket})
        wallet.AddCurrency(std::make_unique<Currency>("", type, 1e9f));
    ItemsTest::TestRuneBag runes({{Data::RuneType::Power, 2}, {Data::RuneType::Time, 1}});
    MaterialBag materials(ItemsTest::MaterialRows({{Data::MaterialType::Bone, {}}, {Data::MaterialType::Heart, {}}}));
    Tallowpine::Stat::Stat capacity(100.f);
    EquipmentBag equipment(capacity, *runes.bag, materials);
    ApplyEars ears;
    Messenger::AddListener("addCucLoot", Host::Callback(ears, &ApplyEars::OnLoot));
    Messenger::AddListener("coiflobag", Host::Callback(ears, &ApplyEars::OnItem));

    LootBag bag;
    // Gems go in before gold, yet the events come out as gold (0) and then gem (1): currencies are
    // applied in type order, not in pick-up order.
    bag.PickupCurrency(CurrencyType::Gem, 0.4f);  // a whole gem: amounts are rounded up
    bag.PickupCurrency(CurrencyType::Gold, 12.5f);
    auto sword = DropTest::MakeDropItem(Data::ItemRarity::Rare, 7);
    auto bow = DropTest::MakeDropItem(Data::ItemRarity::Normal, 3);
    bag.PickupItem(sword);
    bag.PickupItem(bow);
    // The picks run Time, Power, Time. The repeat raises the count of Time to 2 and adds no second
    // entry, so the rune list has two entries with Time in front.
    const auto time = runes.rows[1];
    bag.Pickup(time);
    bag.Pickup(runes.rows[0]);
    bag.Pickup(time);
    MaterialRuntime* heart = materials.MaterialItems()[1].get();
    bag.PickupMaterial(heart);
    bag.PickupMaterial(heart);
    EXPECT_EQ(bag.GetRuneCount(*time), 2);
    ASSERT_EQ(bag.Runes().size(), 2u);
    EXPECT_EQ(bag.Runes()[0], time);  // first picked first

    EXPECT_FALSE(bag.Applied());
    // Only the first call returns true and pays out. The totals checked below would be doubled if
    // the second call also reached the stores.
    EXPECT_TRUE(bag.ApplyOnce(wallet, equipment, *runes.bag, materials));
    // A won battle grants its bag once: a second showing of the result gives nothing more.
    EXPECT_FALSE(bag.ApplyOnce(wallet, equipment, *runes.bag, materials));
    EXPECT_TRUE(bag.Applied());
    // The ticket tally of 0 applies nothing and says nothing.
    EXPECT_EQ(ears.heard, (std::vector<std::string>{"loot 0 13", "loot 1 1", "item 7", "item 3"}));
    // Gold of 12.5 arrives as 13 and gems of 0.4 as 1, the same whole amounts that the events
    // carried.
    EXPECT_FLOAT_EQ(wallet.GetCurrency(CurrencyType::Gold).TotalAmountFloat(), 13.f);
    EXPECT_FLOAT_EQ(wallet.GetCurrency(CurrencyType::Gem).TotalAmountFloat(), 1.f);
    EXPECT_EQ(equipment.Inventory(), (std::vector<ItemPtr>{sword, bow}));
    EXPECT_TRUE(sword->IsNew);
    EXPECT_EQ(runes.Get(Data::RuneType::Time, 1).Amount(), 2);
    EXPECT_EQ(runes.Get(Data::RuneType::Power, 2).Amount(), 1);
    EXPECT_EQ(heart->Amount(), 2);
    // Applying does not empty the bag.
    EXPECT_EQ(bag.ItemLootCount(), 2);
    EXPECT_FLOAT_EQ(bag.GetCurrency(CurrencyType::Gold), 13.f);
    bag.RemoveItem(sword);
    EXPECT_EQ(bag.Items(), (std::vector<ItemPtr>{bow}));
    // The text lists items only: the bag still holds gold, runes and materials here, and none of
    // them appear.
    EXPECT_EQ(bag.ToString(), "<b>--- Loot Bag ---</b>\n" + bow->ToString() + "\n");
}

}  // namespace
