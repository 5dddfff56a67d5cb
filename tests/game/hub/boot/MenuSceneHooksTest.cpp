// The hub's side of the menu: its services, the pet screen it builds, the mastery screens' services
// and the price slider they open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/TransitionMap.h"
#include "framework/ui/UISlider.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/core/ServiceLocator.h"
#include "game/core/TryStageMemories.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/menus/MenuStandIns.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/progression/CostumeScreens.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/scenes/TutorialOverlay.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/hub/save/SaveContracts.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/profile/PlayerData.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/shop/PriceSliderDialog.h"
#include "game/hub/boot/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Pointer.h"
#include "host/ui/Widgets.h"

namespace {

using namespace Framework;

// Runs the hub's registered service hooks against a bare hub and checks both what they fill in and
// how the screens behind them act. Every test registers the hub with ServiceLocator itself,
// because the hooks return false until then. The screen tests set up a menu root with a canvas and
// a presenter, let a builder or callback from the services put a screen on it, and drive that
// screen with clicks. Results are read back from the same hub's player data and tutorial save.
// Tests that change the current character, the template folder or the save folder reset them at
// their own end, not in TearDown.
class MenuSceneHooksTest : public ::testing::Test {
protected:
    // The locator component is created here but the hub is not registered with it, since two tests
    // first check that the hooks refuse without a hub.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        // The bare hub's table has the stock dialogs only; the real hub's has the price slider too.
        PriceSliderDialog::RegisterTemplate();
        // The slider's entry goes into the table before Initialize, so the manager has it among
        // its dialogs when it sets itself up.
        hub->DialogManager()->modalDialogData.push_back(PriceSliderDialog::DialogData());
        hub->DialogManager()->Initialize();
    }
    void TearDown() override {
        // The hub is released first, while the messenger and the engine it was built on are still
        // in place.
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Owns the hub for one test. The locator is given the bare pointer, so the hub has to stay
    // alive for as long as hooks and screens are used.
    BareHubPtr hub;
};

// Follows the price slider from the services' callback to the dialog and back: the text changes
// with the value, and the accepted value reaches the caller.
TEST_F(MenuSceneHooksTest, TheHubFillsTheServicesAndItsSliderShowsTheContentForEachValue) {
    Menus::MasteryScreenServices services;
    // The hook is itself a callable that may be empty, so it is checked before it is called.
    ASSERT_TRUE(Menus::MasteryScreenHooks());
    EXPECT_FALSE(Menus::MasteryScreenHooks()(services));  // no hub registered yet
    ServiceLocator::RegisterSceneManager(hub.get());
    ASSERT_TRUE(Menus::MasteryScreenHooks()(services));
    // These compare addresses, not contents: the screens must work on the hub's own objects, so
    // that what they change is what the hub later saves.
    EXPECT_EQ(services.playerData, hub->PlayerData.get());
    EXPECT_EQ(services.weaponMasteries, hub->WeaponMasteryDatabase.get());
    EXPECT_EQ(services.chargeMasteries, hub->ChargeMasteryDatabase.get());
    EXPECT_EQ(services.tutorialSave, hub->TutorialSave.get());
    ASSERT_TRUE(services.openPriceSlider && services.showYesNo && services.saveGame && services.openChargeTutorial);

    float bought = 0;
    // The opening text is passed ready-made, while later texts come from the first callback. The
    // second callback receives the accepted value. The 20 turns up as the dialog's Price.
    ASSERT_TRUE(services.openPriceSlider(
        1.f, 5.f, 20.f, "Buy 1", [](float v) { return "Buy " + std::to_string(static_cast<int>(v)); }, [&](float v) { bought = v; }));
    auto dialogs = Host::FindObjectsOfType<PriceSliderDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    PriceSliderDialog& dialog = *dialogs.front();
    EXPECT_EQ(dialog.Price, 20);
    EXPECT_EQ(dialog._richContentText->text(), "Buy 1");
    // Moving the slider runs the text callback with the new value: 3.0 is cut to the integer 3 and
    // gives "Buy 3".
    dialog._slider->SetValue(3.f);
    EXPECT_EQ(dialog._richContentText->text(), "Buy 3");
    auto* yes = Host::UI::FindWidget<Host::UI::Button>(dialog.gameObject(), "YesButton");
    ASSERT_NE(yes, nullptr);
    Host::UI::Pointer::Click(yes->gameObject());
    // The buyer is handed the slider's value, 3, and not a total made from the price of 20.
    EXPECT_FLOAT_EQ(bought, 3.f);
}

// An empty behaviour that only gives the menu presenter's Initialize a component to take.
class ChargeBookMenu : public Host::Behaviour {};

// Checks the menu's wider set of services, including the one-time try record, and then uses the
// pet entry among the builders.
TEST_F(MenuSceneHooksTest, TheMenuServicesComeFromTheHubAndItBuildsThePetScreen) {
    Menus::MenuSceneServices services;
    ASSERT_TRUE(Menus::MenuSceneServiceHooks());
    EXPECT_FALSE(Menus::MenuSceneServiceHooks()(services));
    ServiceLocator::RegisterSceneManager(hub.get());
    ASSERT_TRUE(Menus::MenuSceneServiceHooks()(services));
    EXPECT_EQ(services.playerData, hub->PlayerData.get());
    EXPECT_EQ(services.petManager, hub->PetManager.get());
    EXPECT_EQ(services.tutorialSave, hub->TutorialSave.get());
    ASSERT_TRUE(services.masteryServices);
    EXPECT_EQ(services.characterSelection.storeManager, hub->StoreManager.get());
    EXPECT_EQ(services.characterSelection.weaponMasteries, hub->WeaponMasteryDatabase.get());
    // The hero's try record is the main page's to take, once.
    ASSERT_TRUE(services.mainMenu.takeTryCharacterMemory);
    // The record can only be left when the hub has a short-term memory; without one, just the
    // final check for an empty take runs.
    if (auto* memory = hub->GetShortTermMemory()) {
        memory->Remember(std::make_shared<Stages::TryCharacterMemory>("Set11", std::vector<Data::ItemType>{}, true, Data::ItemType::Orb,
                                                                      std::vector<int>{0, 1, 3}));
        // Taking the record also removes it from the memory, which is why the second take below
        // comes back empty.
        EXPECT_TRUE(services.mainMenu.takeTryCharacterMemory());
        EXPECT_FALSE(memory->HasMemory<Stages::TryCharacterMemory>());
    }
    EXPECT_FALSE(services.mainMenu.takeTryCharacterMemory());
    // Builders are stored by the numeric value of MenuScreen, so the enum's order and the table
    // have to agree. An entry is a callable that takes the menu and the transform to build on.
    const auto& build = services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Pet)];
    ASSERT_TRUE(build);

    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    // The menu is initialized before the builder runs, because the builder adds its presenter to
    // this menu.
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    build(menu, Host::GameObject::CreateWithRect("PetScreen", &root.transform()).transform());
    // The builder returns nothing that is used here; its result is found by asking the menu for
    // the presenter type.
    const auto pets = menu.GetViewPresenter<PetPresenter>();
    ASSERT_TRUE(pets);
    EXPECT_TRUE(pets->registerTransition());
}

// Sells a worn ring, the case in which one sale has to change the equipment, the bag and the
// wallet together.
TEST_F(MenuSceneHooksTest, TheHubBuildsTheInventoryWhoseSaleAsksThroughTheDialogFacade) {
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services;
    ASSERT_TRUE(Menus::MenuSceneServiceHooks()(services));
    const auto& build = services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)];
    ASSERT_TRUE(build);
    // A hero is chosen before anything is equipped through CurrentEquipmentHandler;
    // Data::Constant::Reset at the end of the test undoes the choice.
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    build(menu, Host::GameObject::CreateWithRect("InventoryScreen", &root.transform()).transform());
    const auto inventory = menu.GetViewPresenter<Menus::InventoryPresenter>();
    ASSERT_TRUE(inventory);
    EXPECT_TRUE(inventory->registerTransition());
    EXPECT_TRUE(inventory->Children().bagItemPanel && inventory->Children().wornItemPanel && inventory->Children().runeSocketing);

    PlayerData& player = *hub->PlayerData;
    auto ring = Items::EquipableItem::Create(Data::ItemType::Ring, Data::SlotType::Ring, "R1", "R1", nullptr, "R1", "Ring", 1, 1, 1,
                                             Data::ItemRarity::Normal, {}, 40.f, 10.f, 20, Data::CharacterType::All);
    ring->SetBaseStat(Items::StatAffix::Create("Base", "Base", "Base", "Armor", Items::ModType::Flat, 5.f));
    // The ring enters the bag first and is then equipped. A worn item still counts in the bag's
    // inventory, so the sale has to clear both places.
    player.EquipmentBag.AddItemToInventory(ring, false);
    player.CurrentEquipmentHandler().Equip(ring);
    // Starting from zero gold lets the final total be compared directly with the ring's price.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);
    // This only puts the question; the sale waits for the answer given through OnClickYes.
    inventory->AskSellItem(ring);
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    // After the yes, the ring is off the hero, gone from the bag and paid for at exactly its
    // Price().
    EXPECT_FALSE(player.CurrentEquipmentHandler().HasEquippedItem(Data::SlotType::Ring));
    EXPECT_TRUE(player.EquipmentBag.Inventory().empty());
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), ring->Price());
    menu.Exit();
    Data::Constant::Reset();
}

// A Rare costume piece as the factory makes them (maximum enhance level 30).
Items::ItemPtr MenuHooksCostume(Data::ItemType type) {
    // Each call makes a new set object with the same Id, so the pieces agree in the set's Id
    // without sharing the object.
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = "S";
    auto item = Items::EquipableItem::Create(type, Data::EnumCollection::ToCostumeSlotType(type), "", "b", std::move(set), "", "Costume", 1,
                                             1, 1, Data::ItemRarity::Rare, {}, 0.f, 0.f, Progression::CostumeFactory::kMaxEnhanceLevel,
                                             Data::CharacterType::All);
    // The tier is set after creation. It matters to the test below, whose feeding figures are
    // those of a tier-1 costume.
    item->ItemTier = 1;
    return item;
}

// The shipped inventory view built by the hub: the enhance walk starts over it and the worn
// weapon's tap steps it on, the bag panel's button opens the costume level-up panel, whose cells
// and buttons feed two costumes to the levelled one; hiding the inventory ends the walk.
TEST_F(MenuSceneHooksTest, TheHubsInventoryRunsTheEnhanceWalkAndLevelsACostumeOnItsPanel) {
    // The layouts come from the project's own template folder, so renaming a widget there can
    // break this test.
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    // The process id in the name keeps test runs going on at the same time out of each other's
    // save folders.
    const auto saves = std::filesystem::temp_directory_path() / ("inventory-walk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    // Saves are pointed at the temporary folder before any screen is built, so that nothing done
    // below writes to another place.
    Host::SaveGame::SaveStore::SetFolder(saves);
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services;
    ASSERT_TRUE(Menus::MenuSceneServiceHooks()(services));
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    // Rare tier-1 costumes feed 100 exp for 30 gold; Rare levels need 120, then 150.
    using CostumeTest::SettingRow;
    *hub->CostumeDatabase = Progression::CostumeDatabase(
        {}, {},
        {SettingRow("CostumeLevelRequirement", {120, 30, 3}, "Rare"), SettingRow("CostumeEatExp", {1, 100, 30}, "Rare"),
         SettingRow("CostumeExtraEatExpBasedOnLevel", {0, 0, 30}), SettingRow("ReforgeCost", {50}, "Rare")});
    PlayerData& player = *hub->PlayerData;
    // The facade's wallet checks, as the full hub has them.
    DialogHelper::SetUp({.dialogManager = hub->DialogManager(), .currencyBag = &player.CurrencyBag});
    auto sword = Items::EquipableItem::Create(Data::ItemType::GreatSword, Data::SlotType::Weapon, "G1", "G1", nullptr, "G1", "GreatSword", 1, 1,
                                              1, Data::ItemRarity::Normal, {}, 40.f, 25.f, 20, Data::CharacterType::All);
    player.EquipmentBag.AddItemToInventory(sword, false);
    player.CurrentEquipmentHandler().Equip(sword);
    // With no gold at the start, whatever the wallet holds after the walk begins is exactly what
    // the walk gave.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);

    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    const auto layout = Host::TemplateRegistry::Get("ui/InventoryView");
    ASSERT_TRUE(layout);
    // The view is instantiated from the template first and the builder is then run on its
    // transform, so the presenters attach to the shipped widgets instead of an empty object.
    Host::GameObject& view = Host::Instantiate(*layout, root.transform());
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)](menu, view.transform());
    const auto inventory = menu.GetViewPresenter<Menus::InventoryPresenter>();
    ASSERT_TRUE(inventory);
    // The child is held under a more general type, so it is cast to reach CostumeItem and
    // SelectedList; a null result would mean the hub built something else.
    const auto upgrade = std::dynamic_pointer_cast<Progression::CostumeUpgradePresenter>(inventory->Children().costumeUpgrade);
    ASSERT_TRUE(upgrade);

    // The walk: the gold for one enhancement is handed over and the overlay waits on the weapon.
    inventory->Show();
    // A few frames pass before the widgets and the overlay are examined, giving work started by
    // Show time to take effect.
    Host::Engine::StepFrames(3, 1.f / 60.f);
    Menus::PlayerInfoView* info = inventory->PlayerInfo();
    ASSERT_TRUE(info && info->playerNameText && info->playerLevelText && info->hpText && info->hpText->text && info->playerXpBar);
    EXPECT_EQ(info->playerNameText->text(), "");  // the bare profile has no hero entry
    EXPECT_EQ(info->playerLevelText->text(), "Lv " + std::to_string(player.PlayerLevel()));
    // Health is rounded up to a whole number, so a stat with a fraction shows as the next integer.
    EXPECT_EQ(info->CurrentHp, static_cast<int>(std::ceil(player.Stat()->GetValue("Hp", 0.f))));
    EXPECT_EQ(info->hpText->text->text(), std::to_string(info->CurrentHp));
    auto* walk = view.GetComponentInChildren<Stages::TutorialController>(true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->currentTutorialIndex.get(), 0);
    EXPECT_TRUE(inventory->TutorialRunning());
    // This flag is set as soon as the walk has started; CompleteEnhanceItem follows only when the
    // inventory is hidden at the end.
    EXPECT_TRUE(hub->TutorialSave->JustShowInventoryEnhanceTut);
    // The wallet was empty, so the gift equals the price of one enhancement of the worn sword.
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), sword->EnhancePrice());
    auto* equip = inventory->EquipView();
    ASSERT_TRUE(equip && equip->WeaponSlot && equip->WeaponSlot->inventorySlot);
    // The tap goes to the slot inside the worn weapon's view, the target of step 0, and moves the
    // walk to step 1.
    equip->WeaponSlot->inventorySlot->Click();
    EXPECT_EQ(walk->currentTutorialIndex.get(), 1);

    // Creating the hero's entry alone is not relied on to update the view; the refresh on the next
    // line reads the name again.
    player.PlayerInfo.CreateCharacter(Data::CharacterType::Warrior, Save::CharacterInfo("Ari"));
    inventory->RefreshPlayerInfo();
    EXPECT_EQ(inventory->PlayerInfo()->playerNameText->text(), "Ari");

    // The tab strip: headers in capitals, a tap on the costume tab switches the list.
    Menus::InventoryView& list = *inventory->View();
    // The headers are written by the localizing callback, which the test calls directly before it
    // reads them.
    inventory->OnLocalizing(Tallowpine::Localization::SystemLanguage::English);
    EXPECT_EQ(list.itemTabText->text(), "ITEM_BAG");
    EXPECT_EQ(list.materialTabText->text(), "MATERIAL");
    ASSERT_TRUE(list._tabs && list._tabs->tabCount() == 4);
    // The tap lands on the costume tab's "off" widget, as that tab is not the current one. Once it
    // is selected, the way back is through the item tab's "off" widget.
    Host::UI::Pointer::Click(list.costumeTabOff->gameObject());
    EXPECT_EQ(inventory->CurrentTab(), 1);
    Host::UI::Pointer::Click(list.itemTabOff->gameObject());
    EXPECT_EQ(inventory->CurrentTab(), 0);

    // The bag panel's costume button opens the level-up panel for that costume.
    auto levelled = MenuHooksCostume(Data::ItemType::Helm);
    player.EquipmentBag.AddItemToInventory(levelled, false);
    // The helm starts with 50 exp, so the feeding below has to add to what is there already.
    levelled->Exp = 50;
    for (int i = 0; i < 2; ++i) player.EquipmentBag.AddItemToInventory(MenuHooksCostume(Data::ItemType::Chest), false);
    // The two chest pieces will cost 60 gold, which this amount covers with 40 left over.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 100.f);
    auto& panel = *inventory->Children().bagItemPanel;
    panel.Show();
    // The panel's buttons act on the item last given to RefreshItemInfo, so this has to come
    // before the click.
    panel.RefreshItemInfo(levelled);
    ASSERT_TRUE(panel.View() && panel.View()->costumeUpgradeButton);
    Host::UI::Pointer::Click(panel.View()->costumeUpgradeButton->gameObject());
    ASSERT_TRUE(upgrade->IsShowing());
    EXPECT_EQ(upgrade->CostumeItem(), levelled);
    auto* upgradeView = view.GetComponentInChildren<Progression::CostumeUpgradeView>(true);
    ASSERT_NE(upgradeView, nullptr);
    EXPECT_TRUE(upgradeView->gameObject().activeSelf());
    // Only the two chest pieces are offered: neither the sword nor the helm being levelled appears
    // as food.
    ASSERT_EQ(upgradeView->bagCells.size(), 2u);
    // The button for buying more stays hidden while there are costumes to feed, and appears once
    // the upgrade has used them up.
    EXPECT_FALSE(upgradeView->buyMoreButton->gameObject().activeSelf());
    // The loop runs over a copy of the cell list, so a click that changes the original cannot
    // upset the iteration.
    for (const auto& cell : std::vector<Host::Handle<InventorySlot>>(upgradeView->bagCells)) cell->Click();
    // A preview made before anything is spent: 50 + 2 x 100 gives 250 exp, 120 of it buys level 1,
    // and 130 remain towards the 150 of the next level. The price is 2 x 30 = 60.
    EXPECT_EQ(upgradeView->levelText->text(), "Lvl 1");
    EXPECT_EQ(upgradeView->progressText->text(), "130/150");
    EXPECT_EQ(upgradeView->priceText->text(), "60");
    ASSERT_EQ(upgradeView->selectedCells.size(), 2u);
    // A picked copy deselects; its bag cell picks it again.
    upgradeView->selectedCells[1]->Click();
    EXPECT_EQ(upgrade->SelectedList().size(), 1u);
    // The cell of a deselected copy is switched off, not removed, so index 1 remains usable.
    EXPECT_FALSE(upgradeView->selectedCells[1]->gameObject().activeSelf());
    upgradeView->bagCells[1]->Click();
    // With both copies picked again, the button carries out what was previewed: the helm gains its
    // level, the two chest pieces leave the bag, and the wallet goes from 100 to 40.
    Host::UI::Pointer::Click(upgradeView->upgradeButton->gameObject());
    EXPECT_EQ(levelled->EnhanceLevel(), 1);
    // Exp holds what is left inside the current level, not the sum ever fed: 250 - 120 = 130.
    EXPECT_FLOAT_EQ(levelled->Exp, 130.f);
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 40.f);
    EXPECT_EQ(player.EquipmentBag.Inventory().size(), 2u);  // the sword and the levelled helm
    EXPECT_TRUE(upgradeView->buyMoreButton->gameObject().activeSelf());
    Host::UI::Pointer::Click(upgradeView->closeButton->gameObject());
    EXPECT_FALSE(upgrade->IsShowing());
    // Closing also lets go of the costume, so the panel keeps no hold on an item that may later be
    // sold.
    EXPECT_FALSE(upgrade->CostumeItem());

    // The costume reforge on the bag panel: the Rare price in gems, taken once the roll is done.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gem, 80.f);
    panel.Show();
    panel.RefreshItemInfo(levelled);
    // Two clicks are needed: this one brings up the reforge part of the panel, and the button
    // fetched next does the roll.
    Host::UI::Pointer::Click(panel.View()->costumeReforgeButton->gameObject());
    ASSERT_TRUE(panel.View()->reforgeButton);
    Host::UI::Pointer::Click(panel.View()->reforgeButton->gameObject());
    // The reforge row sets 50 for Rare, so 80 - 50 = 30 gems remain.
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(), 30.f);
    panel.Hide();

    // Sell-all from the inventory's button: the spare Normal sword goes, the worn one stays.
    auto spare = Items::EquipableItem::Create(Data::ItemType::GreatSword, Data::SlotType::Weapon, "G2", "G2", nullptr, "G2", "GreatSword", 1, 1,
                                              1, Data::ItemRarity::Normal, {}, 15.f, 25.f, 20, Data::CharacterType::All);
    player.EquipmentBag.AddItemToInventory(spare, false);
    ASSERT_TRUE(inventory->View() && inventory->View()->_sellAllButton);
    Host::UI::Pointer::Click(inventory->View()->_sellAllButton->gameObject());
    const auto sellAll = std::dynamic_pointer_cast<Menus::SellAllPresenter>(inventory->Children().sellAll);
    ASSERT_TRUE(sellAll && sellAll->IsShowing());
    // The list is filled without any click on an item. The worn sword is left out, and so is the
    // Rare helm.
    EXPECT_EQ(sellAll->Selection(), std::vector<Items::ItemPtr>{spare});
    Host::UI::Pointer::Click(sellAll->View()->sellButton->gameObject());
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    EXPECT_EQ(player.EquipmentBag.Inventory().size(), 2u);
    // The 40 gold left from the upgrade plus 15 for the spare sword.
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 55.f);
    EXPECT_TRUE(player.CurrentEquipmentHandler().HasEquippedItem(Data::SlotType::Weapon));

    // Leaving the inventory ends the walk for good.
    inventory->Hide();
    EXPECT_TRUE(hub->TutorialSave->CompleteEnhanceItem);
    EXPECT_FALSE(inventory->TutorialRunning());
    // The overlay is looked for one frame later, so that a removal put off until the end of the
    // frame has happened.
    Host::Engine::StepFrames(1, 1.f / 60.f);
    EXPECT_EQ(view.GetComponentInChildren<Stages::TutorialController>(true), nullptr);
    menu.Exit();
    Host::TemplateRegistry::Reset();
    // The save store is moved off the temporary folder before the folder is deleted, so no later
    // save goes there.
    Host::SaveGame::SaveStore::Reset();
    Data::Constant::Reset();
    std::filesystem::remove_all(saves);
}

// Opens the charge tutorial through the services' callback and clicks through it, checking the
// saved flag, the transitions and the exit callback.
TEST_F(MenuSceneHooksTest, TheChargeOverlayIsTheBuiltInTutorialOverTheBookAndReportsItsExit) {
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    const auto saves = std::filesystem::temp_directory_path() / ("charge-overlay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    Host::SaveGame::SaveStore::SetFolder(saves);
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MasteryScreenServices services;
    ASSERT_TRUE(Menus::MasteryScreenHooks()(services));
    hub->TutorialSave->CompleteWeaponMastery = true;
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;  // the save writes the hero's costumes
    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    // The book is a bare view without a presenter, which is enough for the overlay to open over.
    auto& book = Host::GameObject::CreateWithRect("Book", &root.transform()).AddComponent<ChargeMasteryView>();

    int exits = 0;
    services.openChargeTutorial(menu, book, [&] { ++exits; });
    Host::Engine::StepFrames(3, 1.f / 60.f);
    ASSERT_TRUE(menu.HasViewPresenter<ChargeMasteryTutorialPresenter>());
    // Transitions are locked while the overlay is up and have to be free again once it is gone, or
    // the player could not leave the screen.
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    auto* overlay = Host::FindObjectsOfType<ChargeMasteryTutorialView>().front();
    Host::UI::PointerEventData press{};
    // Each click turns one page, and the fourth one ends the tutorial, so adding or removing a
    // page changes this count.
    for (int page = 0; page < 4; ++page) overlay->OnPointerClick(press);
    EXPECT_TRUE(hub->TutorialSave->CompleteChargeMastery);
    EXPECT_FALSE(menu.HasViewPresenter<ChargeMasteryTutorialPresenter>());
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
    // A counter instead of a flag, so that a second report of the same exit would be noticed.
    EXPECT_EQ(exits, 1);
    Host::TemplateRegistry::Reset();
    Host::SaveGame::SaveStore::Reset();
    Data::Constant::Reset();
    std::filesystem::remove_all(saves);
}

}  // namespace
