// Materials on screen: the storage tab's stack cells and sale, the inventory panel's sale, and
// the blacksmith's cost cells.

#include "game/features/items/ui/MaterialPanels.h"

#include <gtest/gtest.h>

#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/ui/ItemSlots.h"
#include "host/core/Objects.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"

namespace {

using namespace Framework;
using Data::CurrencyType;
using Data::MaterialType;
using ItemsUiTest::Part;

// Three materials share one capacity and one price, so the tests can work out stacks and prices by
// hand. The rows come as shared pointers and are changed in place before the bag is built from
// them.
std::vector<std::shared_ptr<MaterialData>> PanelMaterialRows() {
    auto rows = ItemsTest::MaterialRows({{MaterialType::Chaos, {}}, {MaterialType::Bone, {}}, {MaterialType::Divine, {}}});
    for (auto& row : rows) {
        // With 10 to a stack, 25 held makes cells of 10, 10 and 5.
        row->Capacity = 10;
        // The half is deliberate: an odd count gives a price with a fraction, such as 3 x 2.5 =
        // 7.5, which shows whether the shown and the paid price are rounded alike.
        row->SellPrice = 2.5f;
    }
    return rows;
}

// Builds one info panel under `parent` and fills in its references by hand. Both presenters use
// this view type, so the storage tab and the inventory panel get the same parts under separate
// roots.
MaterialInfoView& MaterialPanel(Host::Transform& parent, const char* name) {
    auto& view = ItemsUiTest::ViewPart<MaterialInfoView>(parent, name);
    Host::Transform& v = view.transform();
    view.slotRoot = &Host::GameObject::CreateWithRect("Slots", &v).transform();
    view.icon = &Part<Host::UI::Image>(v, "Icon");
    view.nameText = &Part<Host::UI::Text>(v, "Name");
    view.amountText = &Part<Host::UI::Text>(v, "Amount");
    view.rarityText = &Part<Host::UI::Text>(v, "Rarity");
    view.sellSlider = &Part<Host::UI::Slider>(v, "Slider");
    view.sellButton = &Part<Host::UI::Button>(v, "Sell");
    view.sellPriceText = &Part<Host::UI::Text>(v, "Price");
    return view;
}

// Puts both selling presenters in one scene with one wallet. The storage tab reads the bag itself,
// while the inventory panel is handed a material by the test. `saves` counts the saves of both,
// `capacityUpdates` those of the storage tab alone.
class MaterialPanelsTest : public ItemsUiTest::PanelTest {
protected:
    void SetUp() override {
        // The base set-up goes first because `root`, used on the next line, belongs to it. The
        // views are wired before the scene starts and before a presenter is built over them.
        PanelTest::SetUp();
        Host::Transform& storageRoot = Host::GameObject::CreateWithRect("Storage", &root->transform()).transform();
        Host::Transform& inventoryRoot = Host::GameObject::CreateWithRect("Inventory", &root->transform()).transform();
        storageView = &MaterialPanel(storageRoot, "StoragePanel");
        inventoryView = &MaterialPanel(inventoryRoot, "InventoryPanel");
        StartScene();
        storage = std::make_shared<MaterialStoragePresenter>(*scene, storageRoot, materials, *slots, *hub->currencies, *hub->DialogManager());
        // The callbacks count calls in place of doing the work, so a test can tell that a sale
        // asked for a save without anything being written.
        storage->SaveGame = [this] { ++saves; };
        storage->UpdateCapacityText = [this] { ++capacityUpdates; };
        inventory = std::make_shared<MaterialSellPresenter>(*scene, inventoryRoot, *hub->currencies);
        // This presenter isn't given the dialog manager, so the question reaches it through this
        // callback. `dialog` starts as null, which is what the presenter gets back if the manager
        // supplies none.
        inventory->ShowYesNoDialog = [this] {
            Tallowpine::UI::YesNoDialog* dialog = nullptr;
            hub->DialogManager()->TryShowModalDialog(Framework::DialogId::GenericYesNo, dialog);
            return dialog;
        };
        inventory->SaveGame = [this] { ++saves; };
        scene->AddViewPresenter(storage);
        scene->AddViewPresenter(inventory);
    }
    void TearDown() override {
        // The presenters were built on the scene, the slots and the hub, so the fixture lets go of
        // them before the base takes those down.
        storage.reset();
        inventory.reset();
        PanelTest::TearDown();
    }
    // Use it only for a material the bag holds. The lookup result isn't tested, so a type the bag
    // has dropped would leave a null pointer to dereference.
    MaterialRuntime& Material(MaterialType type) {
        MaterialRuntime* material = nullptr;
        materials.TryGetMaterialItem(type, material);
        return *material;
    }
    // Reads the stack numbers in cell order, so one comparison checks both how the amounts were
    // split and how the cells were sorted.
    std::vector<int> SlotAmounts() const {
        std::vector<int> amounts;
        for (const auto& slot : storage->MaterialSlots()) amounts.push_back(slot->StackNumber);
        return amounts;
    }
    static Tallowpine::UI::YesNoDialog* Question() { return Newest<Tallowpine::UI::YesNoDialog>(); }

    Items::MaterialBag materials{icons, PanelMaterialRows()};
    MaterialInfoView* storageView = nullptr;
    MaterialInfoView* inventoryView = nullptr;
    std::shared_ptr<MaterialStoragePresenter> storage;
    std::shared_ptr<MaterialSellPresenter> inventory;
    int saves = 0, capacityUpdates = 0;
};

TEST_F(MaterialPanelsTest, TheStorageTabSplitsEachMaterialIntoFullStacksInTypeOrderAndShowsTheFirst) {
    materials.SetMaterialAmount(MaterialType::Divine, 25);
    materials.SetMaterialAmount(MaterialType::Chaos, 3);
    storage->Show();
    // 25 splits into 10, 10 and 5, and the 3 Chaos make a cell of their own. The rows list Chaos
    // first, so the order doesn't follow them.
    EXPECT_EQ(SlotAmounts(), (std::vector<int>{10, 10, 5, 3}));  // Divine before Chaos; Bone holds none
    // The handle outlasts the cell and reads null once the cell is given back, which the last
    // check needs. The raw pointer below is for use while the tab is showing.
    Host::LifeHandle<MaterialSlot> divineCell = storage->MaterialSlots()[1];
    MaterialSlot* divine = divineCell.get();
    ASSERT_EQ(storage->SelectedSlot(), storage->MaterialSlots()[0].get());
    EXPECT_TRUE(storageView->IsShowing());
    EXPECT_EQ(storageView->amountText->text(), "25");  // the whole amount, not the stack
    // The slider runs to the whole 25, so one sale can take more than the selected cell's stack of
    // 10.
    EXPECT_EQ(storageView->sellSlider->maxValue(), 25.f);
    EXPECT_EQ(storageView->icon->sprite, "T/Mat" + std::to_string(int(MaterialType::Divine)));
    EXPECT_EQ(storageView->rarityText->text(), "MatRarity_Common");
    EXPECT_EQ(divine->_stackNumberText->text(), "10");

    storage->SelectFirstSlot(MaterialType::Chaos);
    // Cells 0 to 2 are Divine, so the first Chaos cell is number 3.
    EXPECT_EQ(storage->SelectedSlot(), storage->MaterialSlots()[3].get());
    EXPECT_EQ(storageView->amountText->text(), "3");
    // The select image may be missing, so the pointer is tested first. Either way the old cell
    // must not look selected.
    EXPECT_FALSE(storage->MaterialSlots()[0]->_selectImage && storage->MaterialSlots()[0]->_selectImage->gameObject().activeSelf());

    storage->Hide();
    EXPECT_TRUE(storage->MaterialSlots().empty());
    EXPECT_EQ(divineCell.get(), nullptr);  // back to the pool
}

TEST_F(MaterialPanelsTest, ThreeAtTwoAndAHalfShowEightTheStorageGrantsEightAndTheInventoryPanelSevenAndAHalf) {
    materials.SetMaterialAmount(MaterialType::Chaos, 10);
    storage->Show();
    // Moving the slider is enough to redraw the price and enable the button; the presenter isn't
    // called directly.
    storageView->sellSlider->SetValue(3.f);
    EXPECT_EQ(storageView->sellPriceText->text(), "8");
    EXPECT_TRUE(storageView->sellButton->interactable());
    float gold = Wallet(CurrencyType::Gold);
    // The click just opens the question. Gold and amounts change when Yes is pressed, so the
    // wallet is read beforehand.
    storage->OnClickSell();
    ASSERT_NE(Question(), nullptr);
    Question()->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold + 8.f);  // the rounded price shown
    EXPECT_EQ(Material(MaterialType::Chaos).Amount(), 7);
    EXPECT_EQ(storageView->amountText->text(), "7");
    // 10 - 3 = 7, and the cells are rebuilt to match as part of the sale.
    EXPECT_EQ(SlotAmounts(), std::vector<int>{7});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(capacityUpdates, 1);

    // The same material, now at 7, goes to the inventory panel. Its text also says 8, but it pays
    // the unrounded 7.5, so the two panels must not be assumed to grant the same gold.
    inventory->RefreshInfo(Material(MaterialType::Chaos));
    inventoryView->sellSlider->SetValue(3.f);
    EXPECT_EQ(inventoryView->sellPriceText->text(), "8");
    gold = Wallet(CurrencyType::Gold);
    inventory->OnClickSell();
    Question()->OnClickYes();
    EXPECT_FLOAT_EQ(Wallet(CurrencyType::Gold) - gold, 7.5f);
    // 7 left by the storage sale, less 3.
    EXPECT_EQ(Material(MaterialType::Chaos).Amount(), 4);
}

TEST_F(MaterialPanelsTest, SellingTheWholeAmountInTheStorageTabHidesThePanelAndItsCells) {
    // 12 makes two cells, 10 and 2, so selling all of it has to clear both.
    materials.SetMaterialAmount(MaterialType::Chaos, 12);
    materials.SetMaterialAmount(MaterialType::Bone, 1);
    storage->Show();
    storageView->sellSlider->SetValue(12.f);
    storage->OnClickSell();
    Question()->OnClickYes();
    // The panel hides and doesn't move on to Bone, although a Bone cell is still there.
    EXPECT_FALSE(storageView->IsShowing());
    EXPECT_EQ(SlotAmounts(), std::vector<int>{1});
    // A material sold down to nothing leaves the bag entirely, so Bone is the one instance left.
    EXPECT_EQ(materials.NumberOfInstances(), 1);
}

TEST_F(MaterialPanelsTest, AQuestionLeftOpenByAStorageTabThatHasGoneSellsNothing) {
    materials.SetMaterialAmount(MaterialType::Chaos, 10);
    storage->Show();
    storageView->sellSlider->SetValue(3.f);
    storage->OnClickSell();
    Tallowpine::UI::YesNoDialog* question = Question();
    ASSERT_NE(question, nullptr);
    const float gold = Wallet(CurrencyType::Gold);
    // The scene was given the presenter too, so it is taken out there before the fixture's own
    // pointer is reset. `TearDown` resets that pointer again, which does nothing when it is
    // already empty.
    scene->RemoveViewPresenter(*storage);
    storage.reset();  // the screen goes while its question stays up

    // The question outlives the presenter that asked it, so its answer must not reach into the
    // freed object. Gold, amount and save count all have to stay as they were.
    question->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold);
    EXPECT_EQ(Material(MaterialType::Chaos).Amount(), 10);
    EXPECT_EQ(saves, 0);
}

TEST_F(MaterialPanelsTest, CellsWhoseMaterialTheBagLetGoOfSellNothing) {
    materials.SetMaterialAmount(MaterialType::Chaos, 4);
    materials.SetMaterialAmount(MaterialType::Bone, 1);
    storage->Show();
    ASSERT_EQ(SlotAmounts(), (std::vector<int>{4, 1}));
    // The first cell, Chaos, is selected, so the question is about 2 Chaos.
    storageView->sellSlider->SetValue(2.f);
    storage->OnClickSell();
    Tallowpine::UI::YesNoDialog* question = Question();
    ASSERT_NE(question, nullptr);
    const float gold = Wallet(CurrencyType::Gold);
    // Using all 4 removes the material while both the cell and the open question still refer to
    // it.
    materials.UseMaterial(MaterialType::Chaos, 4);  // spent elsewhere: the bag drops the material
    ASSERT_EQ(materials.NumberOfInstances(), 1);

    question->OnClickYes();  // the question names a material the bag no longer has
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold);
    // The cells stay until the next rebuild; the selected one reads as empty.
    storage->OnSellAmountChanged(1.f);
    storage->OnClickSell();
    // Whether a question is up at this point doesn't matter. If there is one, a Yes to it must pay
    // nothing.
    if (Tallowpine::UI::YesNoDialog* again = Question()) again->OnClickYes();
    EXPECT_EQ(Wallet(CurrencyType::Gold), gold);
    // Bone is the neighbour that is still held; its count shows the sale didn't slip over to it.
    EXPECT_EQ(Material(MaterialType::Bone).Amount(), 1);
}

TEST_F(MaterialPanelsTest, CostCellsSetTheAmountHeldAgainstTheAmountAskedInRedOrGreen) {
    // The handler copies its cells from this template and needs no presenter, so the test calls it
    // directly.
    Host::GameObject& cell = *slots->Template(Items::ItemSlotFactory::MaterialSlotId, Items::ItemSlotFactory::MaterialSlotPath);
    Host::Transform& costRoot = Host::GameObject::CreateWithRect("Costs", &root->transform()).transform();
    MaterialSlotHandler handler(icons);
    const Host::Color red{1.f, 0.f, 0.f, 1.f}, green{0.f, 1.f, 0.f, 1.f};
    struct Case {
        int held;
        const char* text;
        bool enough;
    };
    // 5 are asked for, so the cases lie below, at and above the limit; holding exactly 5 counts as
    // enough. The handler is reused, and one slot each time shows that a refresh replaces the old
    // cells.
    for (const Case& c : {Case{3, "3/5", false}, Case{5, "5/5", true}, Case{7, "7/5", true}}) {
        materials.SetMaterialAmount(MaterialType::Chaos, c.held);
        const std::vector<MaterialCostData> costs{{MaterialType::Chaos, 5}};
        handler.RefreshCostSlots(materials, &costRoot, costs, cell);
        ASSERT_EQ(handler.SlotCount(), 1u);
        MaterialSlot* slot = handler.GetMaterialCostSlot(MaterialType::Chaos);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->_stackNumberText->text(), c.text);
        EXPECT_EQ(slot->_stackNumberText->color, c.enough ? green : red) << c.text;
        EXPECT_EQ(handler.CheckEnoughMaterials(materials, costs), c.enough);
    }

    // Every short cost turns red in one check; one the bag doesn't know is short, and tracked.
    materials.SetMaterialAmount(MaterialType::Bone, 1);
    // Chaos still stands at 7 from the last case, so 7 of 5 is enough, Bone with 1 of 2 is short,
    // and Heart isn't among the bag's rows.
    const std::vector<MaterialCostData> costs{{MaterialType::Chaos, 5}, {MaterialType::Bone, 2}, {MaterialType::Heart, 1}};
    handler.RefreshCostSlots(materials, &costRoot, costs, cell);
    ASSERT_EQ(handler.SlotCount(), 3u);
    // Painted green by hand, so the red found below must come from the check itself and not from
    // the refresh before it.
    handler.GetMaterialCostSlot(MaterialType::Bone)->SetStackTextColor(green);
    EXPECT_FALSE(handler.CheckEnoughMaterials(materials, costs));
    EXPECT_EQ(handler.GetMaterialCostSlot(MaterialType::Chaos)->_stackNumberText->color, green);
    EXPECT_EQ(handler.GetMaterialCostSlot(MaterialType::Bone)->_stackNumberText->color, red);
    EXPECT_EQ(handler.GetMaterialCostSlot(MaterialType::Heart)->_stackNumberText->text(), "0/1");
    Host::LifeHandle<MaterialSlot> unknown(handler.GetMaterialCostSlot(MaterialType::Heart));
    // An empty cost list clears the handler, and the handle shows that the cell itself has gone as
    // well.
    handler.RefreshCostSlots(materials, &costRoot, {}, cell);
    EXPECT_EQ(handler.SlotCount(), 0u);
    EXPECT_EQ(unknown.get(), nullptr);
}

}  // namespace
