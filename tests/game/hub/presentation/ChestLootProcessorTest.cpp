// Granting a chest: the items go into the bag when the chest is handled; the chest dialog of its
// kind opens, its tap reveals the items in a chest result, and closing the result closes it.

#include "game/features/progression/costume/CostumeFactory.h"
#include "game/hub/presentation/ChestLootProcessor.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "framework/pooling/PoolFactory.h"
#include "game/features/items/LootKinds.h"
#include "game/features/items/ui/RewardDialogs.h"
#include "game/features/shop/ChestRewardDialogs.h"
#include "game/hub/presentation/IconSlotHandler.h"
#include "host/core/Objects.h"
#include "host/random/Random.h"
#include "tests/framework/ui/DialogFixture.h"
#include "tests/game/features/items/ItemTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;

// Runs chests through a real processor over a one-row-per-type item sheet and a table of the
// actual chest and reward dialogs. A test hands a chest to ProcessingLoot, then reads the
// fixture's bag for what was granted and looks up the open dialogs by class.
class ChestLootProcessorTest : public DialogTesting::DialogFixture {
protected:
    // One base row per type means a loot's type name alone settles the item: "GreatSword" can only
    // become the Sword base and "Ring" the Ring base.
    static ItemsTest::ItemSheetRows Rows() {
        ItemsTest::ItemSheetRows rows;
        rows.tiers = {ItemsTest::TierRow(1, 1, 20, 1)};
        // Tagged with their type, as the game's rows are: a chest's item loot names its type.
        rows.bases = {
            ItemsTest::BaseEquipmentRow("Sword", "GreatSword", "Weapon", "(1;20)", "All,GreatSword"),
            ItemsTest::BaseEquipmentRow("Ring", "Ring", "Ring", "(1;20)", "All,Ring")};
        rows.sets = {ItemsTest::EquipmentSetRow("Set1")};
        rows.distributions = {ItemsTest::DistributionRow(1, 20)};
        return rows;
    }
    void SetUp() override {
        DialogFixture::SetUp();
        // A fixed seed keeps the item rolls the same from run to run.
        Host::Random::InitState(5);
        auto rows = RewardDialogsData();
        for (auto& row : ChestRewardDialog::DialogData()) rows.push_back(std::move(row));
        for (auto& row : rows) {
            Tallowpine::Pooling::PoolFactory::WarmPool(*row.Template(), 1);  // pooled, as the game's are
            manager->modalDialogData.push_back(std::move(row));
        }
        // The rows must be in the table before this call. Tests that change the table later call
        // Initialize again for the same reason.
        manager->Initialize();
        slots.Init(nullptr);
        processorPtr = std::make_unique<ChestLootProcessor>(*manager, world.factory, costumes, bag, slots);
    }
    void TearDown() override {
        // The processor goes before the base fixture tears down the dialog manager it was built
        // on.
        processorPtr.reset();
        Host::Random::Reset();
        // The graphic set ids are static state of ItemDatabase, so they would otherwise carry over
        // into the next test.
        Items::ItemDatabase::ClearGraphicSetIds();
        DialogFixture::TearDown();
    }
    // Makes one rare item loot per type, in order, then appends the empty loot. The count passed
    // on covers the types alone: {"Ring", "Ring"} gives three loots but a count of 2.
    static std::shared_ptr<ChestLoot> Chest(std::string key, std::vector<std::string> types) {
        std::vector<LootPtr> loots;
        for (auto& type : types)
            loots.push_back(
                std::make_shared<ItemLoot>(1, ItemRarity::Rare, 5, std::vector<std::string>{type}));
        loots.push_back(NullLoot::Instance());  // makes no item: no slot, nothing in the bag
        const int n = static_cast<int>(types.size());
        return std::make_shared<ChestLoot>(n, std::move(loots), std::move(key));
    }
    // Advances in 0.05 s frames instead of one long step, so Wait(0.3) is about six frames and
    // delayed steps run in their usual order.
    static void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) Frame(0.05f);
    }

    ItemsTest::ItemWorld world{Rows()};
    Progression::CostumeFactory costumes;
    Items::EquipmentBag bag;
    IconSlotHandler slots;
    // Built in SetUp because the manager exists only then, so processor() is valid only between
    // SetUp and TearDown.
    std::unique_ptr<ChestLootProcessor> processorPtr;
    ChestLootProcessor& processor() { return *processorPtr; }
};

// Follows one chest from grant to close: the items are in the bag before the tap, the result
// appears after its delay, and hiding the result also hides the chest.
TEST_F(ChestLootProcessorTest,
       TheItemsAreInTheBagAtOnceAndTheTapRevealsThemInOrderUntilTheResultClosesTheChest) {
    processor().ProcessingLoot(*Chest("Weapon", {"GreatSword", "Ring", "GreatSword"}));
    ASSERT_EQ(bag.Inventory().size(), 3u);
    for (const auto& item : bag.Inventory()) EXPECT_TRUE(item->IsNew);
    auto* chest = Host::FindObjectOfType<WeaponChestRewardDialog>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(Host::FindObjectOfType<MultipleEquipmentReceiveDialog>(), nullptr);

    ASSERT_TRUE(Press(*chest, "OpenButton"));
    Wait(0.3);
    EXPECT_EQ(Host::FindObjectOfType<MultipleEquipmentReceiveDialog>(),
              nullptr);  // opens 0.4 s after the tap
    // Together with the 0.3 s above this makes 0.5 s, past the 0.4 s delay.
    Wait(0.2);
    auto* result = Host::FindObjectOfType<MultipleEquipmentReceiveDialog>();
    ASSERT_NE(result, nullptr);
    // Gives the cards time to be revealed before their slots are read.
    Wait(3.0);
    std::vector<std::string> shown;
    for (const auto& card : result->_cardViews.value()) {
        // A card whose slot or item is still absent reads as an empty string, so an incomplete
        // reveal shows up as a difference in the list comparison below.
        const Framework::InventorySlot* cell = card.get()->itemIconSlot->ExistingInventorySlot();
        const Framework::Items::ItemPtr& item = cell ? static_cast<const Framework::Items::ItemPtr&>(cell->Item) : nullptr;
        shown.push_back(item ? item->BaseTypeId : std::string());
    }
    std::vector<std::string> granted;
    for (const auto& item : bag.Inventory()) granted.push_back(item->BaseTypeId);
    EXPECT_EQ(shown, granted);
    EXPECT_EQ(bag.Inventory().size(), 3u);  // the reveal grants nothing more

    ASSERT_TRUE(Press(*result, "HideButton"));
    EXPECT_FALSE(result->gameObject().activeSelf());
    EXPECT_FALSE(chest->gameObject().activeSelf());
}

// An empty dialog table makes the opening fail, which shows that granting does not depend on a
// dialog being shown.
TEST_F(ChestLootProcessorTest, WithoutAChestDialogTheChestStillPutsItsItemsIntoTheBag) {
    manager->modalDialogData.clear();
    manager->Initialize();
    processor().ProcessingLoot(*Chest("Armor", {"Ring", "Ring"}));
    EXPECT_EQ(bag.Inventory().size(), 2u);
    EXPECT_EQ(Host::FindObjectOfType<ChestRewardDialog>(), nullptr);
}

// Removes just the result's row, so the chest opens normally and it is the step after the tap that
// finds nothing to show.
TEST_F(ChestLootProcessorTest, WithoutAChestResultTheOpenedChestClosesAndItsItemsStayInTheBag) {
    std::erase_if(manager->modalDialogData, [](const auto& row) {
        return row.ModelType() == std::type_index(typeid(MultipleEquipmentReceiveDialog));
    });
    manager->Initialize();
    processor().ProcessingLoot(*Chest("Armor", {"Ring"}));
    auto* chest = Host::FindObjectOfType<ArmorChestRewardDialog>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(Press(*chest, "OpenButton"));
    // Long enough to pass the moment when the result would have opened.
    Wait(0.5);
    EXPECT_FALSE(chest->gameObject().activeSelf());
    EXPECT_EQ(bag.Inventory().size(), 1u);
}

TEST_F(ChestLootProcessorTest, TheChestKeyPicksTheDialogAndCreateItemsFromChestGrantsNothing) {
    struct Case {
        const char* key;
        const std::type_info& dialog;
    };
    // "Costume" has no dialog class of its own in these cases and gets the plain
    // ChestRewardDialog.
    for (const Case& c :
         {Case{"Weapon", typeid(WeaponChestRewardDialog)}, Case{"Armor", typeid(ArmorChestRewardDialog)},
          Case{"Accessory", typeid(JewelChestRewardDialog)}, Case{"Costume", typeid(ChestRewardDialog)}}) {
        processor().ProcessingLoot(*Chest(c.key, {"Ring"}));
        auto* shown = Host::FindObjectOfType<ChestRewardDialog>();
        ASSERT_NE(shown, nullptr) << c.key;
        // The lookup by base class also finds derived dialogs, so the exact class is compared
        // through typeid.
        EXPECT_EQ(typeid(*shown), c.dialog) << c.key;
        // Hidden so that the next round's lookup finds its own dialog and not this one.
        shown->Hide();
    }
    // Taken after the loop, because the chests above have already put their items into the bag.
    const std::size_t held = bag.Inventory().size();
    const auto items = processor().CreateItemsFromChest(*Chest("Weapon", {"GreatSword", "Ring"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->ItemType, Data::ItemType::GreatSword);
    EXPECT_EQ(items[1]->ItemType, Data::ItemType::Ring);
    EXPECT_EQ(bag.Inventory().size(), held);
}

}  // namespace
