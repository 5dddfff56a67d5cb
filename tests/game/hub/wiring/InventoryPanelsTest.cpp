// The inventory on its shipped layout, built by the hub: a tapped item fills the detail panels'
// info panel, the rune socketing panel's rows put runes in and take them out, and the menu camera
// frames the hero while the screen is open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/events/Messenger.h"
#include "framework/localization/LocalizationKeyHelper.h"
#include "framework/ui/StockDialogs.h"
#include "framework/util/TextFormat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/effects/CameraScripts.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemSockets.h"
#include "game/features/items/MaterialBag.h"
#include "game/features/items/Runes.h"
#include "game/features/items/SetBonusManager.h"
#include "game/features/items/ui/ItemInfoPanel.h"
#include "game/features/items/ui/MaterialPanels.h"
#include "game/features/items/ui/RuneStoragePresenter.h"
#include "game/features/items/ui/SlotIconSource.h"
#include "game/features/menus/EquipRunePresenter.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "tests/support/BareHub.h"
#include "game/hub/scenes/MenuScene.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Canvas.h"
#include "host/ui/Pointer.h"
#include "host/ui/Screen.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/menus/InventoryTestSupport.h"

namespace {

using namespace Framework;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;

// Plays the inventory the way a player does, by clicking cells, buttons and sliders on the shipped
// layout, and then reads the panels' texts, the bags, the stats and the camera. A test first puts
// items, runes or materials into the hub's profile, then calls OpenMenu, which builds the screen
// and sets the menu and inventory members, and then shows the inventory. Panels and profile share
// the same objects, so a change made by a click can be read back from either side. The behaviour
// declared here is empty and serves as the component the menu presenter is initialized with.
class InventoryPanelsMenu : public Host::Behaviour {};

// Holds what the tests share. The menu and inventory pointers stay null until OpenMenu has run, so
// a test has to call it before it touches either.
class InventoryPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The locator has to exist before the hub is registered with it further down.
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        // Templates are read from the source tree, so the tests run on the same layout files the
        // game ships and fail when a field they bind to disappears from one.
        Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
        // The process id keeps test programs running side by side out of each other's folder:
        // process 4321 gets inventory-panels-4321. Tests within one process reuse the name, which
        // works because TearDown removes the folder.
        saves = std::filesystem::temp_directory_path() / ("inventory-panels-" + std::to_string(::getpid()));
        std::filesystem::create_directories(saves);
        Host::SaveGame::SaveStore::SetFolder(saves);
        ServiceLocator::RegisterSceneManager(hub.get());
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        hub->TutorialSave->CompleteEnhanceItem = true;
        // The dialog helper gets the address of the currency bag inside the hub's profile, so that
        // pointer is good only as long as this hub's profile lives.
        DialogHelper::SetUp({.dialogManager = hub->DialogManager(), .currencyBag = &player().CurrencyBag});
        // The "Iron" set: +10 Hp at two pieces, +100 Hp at four. The handlers keep the bare manager.
        barePieces = hub->SetBonusManager;
        // Replaces the hub's manager with one that knows the two Iron rows. The previous one stays
        // alive through barePieces, which was set just above, since the handlers go on using it.
        hub->SetBonusManager = std::make_shared<Items::SetBonusManager>(
            std::vector<std::shared_ptr<SetBonusData>>{BonusRow("I2", 2, 10), BonusRow("I4", 4, 100)}, *affixes);
    }
    void TearDown() override {
        // The screen is left before the hub goes, because its services were made from that hub. A
        // test that never opened the menu has a null pointer here, hence the check.
        if (menu) menu->Exit();
        hub.reset();
        // Released after the hub, so the handlers never outlive the manager they were given.
        barePieces.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::TemplateRegistry::Reset();
        Host::SaveGame::SaveStore::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
        // Comes last, once the save store has been reset and no longer points at the folder.
        std::filesystem::remove_all(saves);
    }

    // Makes one bonus row of the Iron set. The amount goes into the params twice, so a call with 2
    // pieces and 10 hp ends them with "10", "10".
    static std::shared_ptr<SetBonusData> BonusRow(const std::string& id, int pieces, int hp) {
        auto row = std::make_shared<SetBonusData>();
        row->Id = id;
        row->Spawnable = true;
        row->SetId = "Iron";
        row->PieceNumber = pieces;
        row->Params = {"Stat", "Hp", "Flat", std::to_string(hp), std::to_string(hp)};
        return row;
    }

    // The menu with the shipped inventory layout under it, the screen built by the hub.
    void OpenMenu() {
        Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
        // The ASSERT macros can be used only in a function that returns void, which is why this
        // helper leaves its results in members instead of returning them.
        ASSERT_TRUE(services.playerData);
        Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
        root.AddComponent<Host::UI::Canvas>();
        // The presenter is a component owned by the root object, so the member is a plain pointer
        // that must not be used after the engine is reset.
        menu = &root.AddComponent<Menus::MenuScenePresenter>();
        Tallowpine::UI::BaseScenePresenter& base = *menu;
        base.Initialize(root.AddComponent<InventoryPanelsMenu>());
        const auto layout = Host::TemplateRegistry::Get("ui/InventoryView");
        ASSERT_TRUE(layout);
        // The layout is placed under the root, so it sits inside the root's canvas. It has to
        // exist before the builder runs, as the builder is handed its transform.
        Host::GameObject& view = Host::Instantiate(*layout, root.transform());
        // The builders are indexed by the MenuScreen value. Calling the hub's own builder puts the
        // hub's wiring under test along with the screen; afterwards the menu can be asked for the
        // presenter it built.
        services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)](*menu, view.transform());
        inventory = menu->GetViewPresenter<Menus::InventoryPresenter>();
        ASSERT_TRUE(inventory);
    }

    // Gives the live profile, not a copy. The method is const, but the profile belongs to the hub,
    // so a test can still change it through the reference.
    PlayerData& player() const { return *hub->PlayerData; }
    // Builds an equipable item and puts it into the player's bag, so a returned item is already
    // owned and can be equipped at once. A null setId makes an item without a set, and heroes
    // narrows who may wear it.
    Items::ItemPtr Make(ItemType type, SlotType slot, ItemRarity rarity, const char* setId, int itemLevel,
                        Data::CharacterType heroes = Data::CharacterType::All) {
        std::shared_ptr<EquipmentSetData> set;
        if (setId) {
            set = std::make_shared<EquipmentSetData>();
            // Id and name are the same string; the id is what ties the item to the bonus rows of
            // the same set.
            set->Id = setId;
            set->FullName = setId;
        }
        auto item = Items::EquipableItem::Create(type, slot, "I", "B", std::move(set), "Base", "Type", itemLevel, 1, 1, rarity, {}, 40.f,
                                                 25.f, 20, heroes);
        // Each item gets the same flat Damage of 12 as its base stat, set before it enters the
        // bag, so the panel has a base line to show.
        item->SetBaseStat(Items::StatAffix::Create("Base", "Base", "Base", "Damage", Items::ModType::Flat, 12.f));
        player().EquipmentBag.AddItemToInventory(item, false);
        return item;
    }
    // Returns the rune as the bag holds it. The tests compare its address with what a panel has
    // selected, so they check for the very same rune and not an equal one.
    Items::RuneRuntime& Rune(Data::RuneType type, int level, int amount) { return InventoryTest::HoldRunes(player(), type, level, amount); }
    int Held(Data::RuneType type, int level) const { return InventoryTest::RunesHeld(player(), type, level); }
    float Gold() const { return player().CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }
    // Collects the texts of a panel's lines in order. A null line or a line without a text gives
    // "?", so a broken line shows up as a mismatch at its position and doesn't crash the test.
    static std::vector<std::string> Texts(const ItemInfoPanel::Lines& lines) {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line && line->_affixText ? line->_affixText->text() : "?");
        return texts;
    }

    // Made with the fixture, before SetUp hands it to the bonus manager by reference. Being
    // declared ahead of the hub, it is also destroyed after it.
    std::shared_ptr<Items::AffixFactory> affixes = ItemsTest::MakeAffixFactory();
    BareHubPtr hub;
    std::shared_ptr<Items::SetBonusManager> barePieces;
    std::filesystem::path saves;
    Menus::MenuScenePresenter* menu = nullptr;
    std::shared_ptr<Menus::InventoryPresenter> inventory;
};

// A weapon and a costume of the same set: each panel names, colours and levels the item and lists
// its affixes, sockets and set; the costume counts its set among the worn costumes and names its hero.
TEST_F(InventoryPanelsTest, ATappedItemFillsTheInfoPanelAsItsKindWants) {
    // Two Iron pieces worn as equipment, one as a costume.
    auto helm = Make(ItemType::Helm, SlotType::Helm, ItemRarity::Magic, "Iron", 3);
    // Helm and chest are the two pieces behind the "(2/4)" expected below. The sword lies in the
    // bag and isn't counted, though it belongs to the same set.
    auto chest = Make(ItemType::Chest, SlotType::Chest, ItemRarity::Normal, "Iron", 3);
    player().CurrentEquipmentHandler().Equip(helm);
    player().CurrentEquipmentHandler().Equip(chest);
    // Worn through the costume handler, so it counts for costumes alone and gives "(1/4)". Mixing
    // the two counts would show as 3.
    auto wornCostume = Make(ItemType::Chest, SlotType::CostumeChest, ItemRarity::Rare, "Iron", 1);
    player().CurrentCostumeHandler().Equip(wornCostume);

    auto sword = Make(ItemType::GreatSword, SlotType::Weapon, ItemRarity::Rare, "Iron", 12);
    ASSERT_TRUE(sword->EnhanceToLevel(7));
    sword->AddPrimaryAffix(Items::StatAffix::Create("Crit", "Crit", "Crit", "CritChance", Items::ModType::Flat, 2.f));
    // Two sockets and one rune give the panel a filled line and an empty one, in that order.
    sword->AddSocket();
    sword->AddSocket();
    auto& rune = Rune(Data::RuneType::Power, 2, 1);
    sword->Sockets()[0]->Add(rune.Effect());
    // Limiting the costume to the Warrior makes the panel show its hero line; the sword keeps the
    // default of all heroes and must have that line hidden.
    auto costume = Make(ItemType::Helm, SlotType::CostumeHelm, ItemRarity::Legendary, "Iron", 1, Data::CharacterType::Warrior);
    OpenMenu();
    inventory->Show();

    // What a rune does depends on the item it sits in, so the expected text is asked for this
    // sword and not taken from the rune alone.
    const std::string runeLine = rune.Effect()->GetAffix(*sword)->AffixDescription();
    const std::string empty = ServiceLocatorUtils::Localize("EmptySocket");
    // One row of expectations for a tapped item. An empty enhance means the text is blank, while
    // an empty heroes means the whole hero line is switched off.
    struct Case {
        const char* what;
        int tab;
        Items::ItemPtr item;
        std::string enhance, pieces, heroes, frame;
        std::vector<std::string> primary, sockets;
    };
    // The sword was raised to level 7, hence "+7", and has one primary affix and two sockets. The
    // costume has none of these, so its lists must come out empty even though the same panel
    // showed the sword just before.
    const Case cases[] = {
        {"weapon", 0, sword, "+7", "(2/4)", "", Items::SpriteKey(hub->IconDatabase().GetItemSlotFrame(ItemRarity::Rare)),
         {sword->PrimaryAffixes()[0]->AffixDescription()}, {runeLine, empty}},
        {"costume", 1, costume, "", "(1/4)", "Warrior " + ServiceLocatorUtils::Localize("Helm"),
         Items::SpriteKey(hub->IconDatabase().GetCostumeSlotFrame(ItemRarity::Legendary)), {}, {}},
    };
    // Both cases go through this one panel, so the second also proves that nothing of the first is
    // left behind.
    auto& bag = *inventory->Children().bagItemPanel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory->SwitchViewTab(c.tab);
        // The click below goes to cell 0, so the item under test must be first in the list;
        // otherwise the remaining checks would be about another item.
        ASSERT_EQ(inventory->ListedItems().front(), c.item);
        inventory->View()->CellAt(0)->Click();
        ASSERT_TRUE(bag.IsShowing());
        ItemInfoPanel* info = bag.View()->itemInfoPanel.get();
        ASSERT_NE(info, nullptr);
        // Compares addresses: the panel must hold the item itself, not a lookalike.
        EXPECT_EQ(info->Item.get(), c.item.get());
        EXPECT_EQ(info->nameText->text(), c.item->Name());
        EXPECT_EQ(info->nameText->color, c.item->ItemColor());
        EXPECT_EQ(info->rarityText->text(),
                  ServiceLocatorUtils::Localize(Tallowpine::Localization::LocalizationKeyHelper::ItemRarityNameKey(c.item->Rarity)));
        EXPECT_EQ(info->rarityText->color, c.item->ItemColor());
        EXPECT_EQ(info->itemLvText->text(), std::to_string(c.item->ItemLevel()));
        EXPECT_EQ(info->enhanceLvText->text(), c.enhance);
        EXPECT_EQ(info->levelRequirementText->text(), "1");
        EXPECT_EQ(info->levelRequirementText->color, Host::Color::white());
        EXPECT_EQ(info->baseStatText->text(), c.item->BaseStatDesc());
        EXPECT_EQ(info->ItemIconSlot()->_frameImage->sprite, c.frame);
        EXPECT_EQ(Texts(info->PrimaryAffixViews), c.primary);
        EXPECT_EQ(Texts(info->SocketAffixViews), c.sockets);
        EXPECT_EQ(info->setNameText->text(), c.item->SetName() + " " + c.pieces);
        // There is one line for each Iron row, reached or not: the costume has a single piece worn
        // and still lists both bonuses.
        EXPECT_EQ(info->SetAffixViews.size(), 2u);
        EXPECT_EQ(info->equipCharacterText->gameObject().activeSelf(), !c.heroes.empty());
        if (!c.heroes.empty()) {
            EXPECT_EQ(info->equipCharacterText->text(), c.heroes);
        }
        // Closed again so that the IsShowing check of the next round proves a new opening.
        bag.Hide();
    }

    // The worn panel shows the worn helm in its own info panel, with the same set count.
    inventory->SwitchViewTab(0);
    inventory->EquipView()->HelmSlot->inventorySlot->Click();
    auto& worn = *inventory->Children().wornItemPanel;
    ASSERT_TRUE(worn.IsShowing());
    ItemInfoPanel* wornInfo = worn.View()->itemInfoPanel.get();
    // The worn panel must have an info panel of its own; with a shared one, opening it would
    // overwrite what the bag panel shows.
    ASSERT_TRUE(wornInfo && wornInfo != bag.View()->itemInfoPanel.get());
    EXPECT_EQ(wornInfo->Item.get(), helm.get());
    EXPECT_EQ(wornInfo->setNameText->text(), helm->SetName() + " (2/4)");
    worn.Hide();

    // A rune has a panel of its own: its tap leaves both item panels closed.
    inventory->SwitchViewTab(2);
    ASSERT_NE(inventory->View()->CellAt(0), nullptr);
    inventory->View()->CellAt(0)->Click();
    // The costume from the last case is still there, which shows that the rune's tap didn't refill
    // the item panel.
    EXPECT_EQ(bag.View()->itemInfoPanel->Item.get(), costume.get());
    EXPECT_FALSE(bag.IsShowing());
    EXPECT_FALSE(worn.IsShowing());
}

// The worn ring through its panel: the Rune button opens the socketing panel on its two empty
// rows, a tap on the rune fills the first and adds exactly its bonus, and the row's remove button
// takes it out for its price (225 gold at level 3), bonus and all.
TEST_F(InventoryPanelsTest, TheSocketingRowsPutARuneInAndTakeItOutAgain) {
    // A ring without a set, so no set bonus can mix into the stat compared below.
    auto ring = Make(ItemType::Ring, SlotType::Ring, ItemRarity::Normal, nullptr, 5);
    ring->AddSocket();
    ring->AddSocket();
    player().CurrentEquipmentHandler().Equip(ring);
    // The stats are recalculated with the ring on and its sockets empty, which makes the value
    // read into before the true baseline.
    player().RefreshEquipmentStatAndPassiveStat();
    auto& rune = Rune(Data::RuneType::Power, 3, 1);
    player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 1000.f);
    // Cast to a stat affix because the test needs the stat's name and its amount, which it
    // compares with the player's stat. The affix is the one the rune gives to this ring.
    const auto affix = std::dynamic_pointer_cast<Items::StatAffix>(rune.Effect()->GetAffix(*ring));
    ASSERT_TRUE(affix);
    const std::string stat = affix->StatName();
    const float before = player().Stat()->GetValue(stat, 0.f);
    OpenMenu();
    inventory->Show();

    inventory->EquipView()->RingSlot->inventorySlot->Click();
    auto& worn = *inventory->Children().wornItemPanel;
    ASSERT_TRUE(worn.IsShowing() && worn.View()->equipRuneButton);
    Host::UI::Pointer::Click(worn.View()->equipRuneButton->gameObject());
    auto& socketing = *inventory->Children().runeSocketing;
    ASSERT_TRUE(socketing.IsShowing());
    // Opening the socketing panel also moves the list to the rune tab, so the cells clicked from
    // here on are runes.
    EXPECT_EQ(inventory->CurrentTab(), 2);
    RuneView& panel = *socketing.View();
    EXPECT_EQ(panel.nameText->text(), ring->Name());
    EXPECT_EQ(panel.levelRequirementText->text(), "1");
    // Looks the rows up again at each use, so a check made after a rune goes in or out doesn't
    // rely on row pointers from before the change.
    const auto rows = [&panel] { return panel.socketRoot->gameObject().GetComponentsInChildren<SocketControlView>(false); };
    ASSERT_EQ(rows().size(), 2u);
    // An empty row reads the info panel's empty-socket text, looked up the same way.
    const std::string empty = ServiceLocatorUtils::Localize("EmptySocket");
    for (SocketControlView* row : rows()) {
        EXPECT_EQ(row->_affixText->text(), empty);
        EXPECT_FALSE(row->_removeImage->gameObject().activeSelf());
        EXPECT_FALSE(row->_runeIcon->gameObject().activeSelf());
    }

    // The socketing list holds the rune that fits; a tap puts it into the first socket.
    ASSERT_NE(inventory->View()->CellAt(0), nullptr);
    inventory->View()->CellAt(0)->Click();
    // The only rune of this level has left the bag and sits in the socket; a count of 1 here would
    // mean it had been duplicated.
    EXPECT_EQ(Held(Data::RuneType::Power, 3), 0);
    EXPECT_EQ(ring->Sockets()[0]->Socketable(), rune.Effect());
    // The difference must equal the affix value once. Applying the rune twice would double it, and
    // skipping the stat refresh would leave it at zero.
    EXPECT_FLOAT_EQ(player().Stat()->GetValue(stat, 0.f) - before, affix->Value());
    EXPECT_FALSE(worn.IsShowing());
    SocketControlView& first = *rows()[0];
    EXPECT_EQ(first._affixText->text(), affix->AffixDescription());
    EXPECT_EQ(first._runeIcon->sprite, rune.Effect()->Icon());
    // A rune may have no icon key. The image is then expected to be hidden, so this check holds
    // with or without an icon.
    EXPECT_EQ(first._runeIcon->gameObject().activeSelf(), !rune.Effect()->Icon().empty());
    EXPECT_TRUE(first._removeImage->gameObject().activeSelf());
    // The empty row's remove area asks nothing.
    Host::UI::Pointer::Click(rows()[1]->_removeButton->gameObject());
    // With no rune to remove there must be no question, and the one found after the next click is
    // then sure to come from the filled row.
    EXPECT_EQ(Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>(), nullptr);

    Host::UI::Pointer::Click(first._removeButton->gameObject());
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    // The removal waits for the answer: the rune, the gold and the stat are checked only after
    // Yes.
    question->OnClickYes();
    EXPECT_EQ(Held(Data::RuneType::Power, 3), 1);
    // From 1000 gold the removal takes 225, which leaves 775.
    EXPECT_FLOAT_EQ(Gold(), 1000.f - 225.f);
    EXPECT_FALSE(ring->Sockets()[0]->IsUsed());
    // Back at the baseline exactly, so taking the rune out undoes all that putting it in had
    // added.
    EXPECT_FLOAT_EQ(player().Stat()->GetValue(stat, 0.f), before);
    EXPECT_EQ(rows()[0]->_affixText->text(), empty);
    EXPECT_FALSE(rows()[0]->_removeImage->gameObject().activeSelf());
}

// The rune tab's side panel on the shipped layout: the first rune is shown when the tab opens, a
// tap shows the tapped one with its amount, level and the three bonuses, the slider prices the sale,
// and the combine button opens the combine view on that rune.
TEST_F(InventoryPanelsTest, ATappedRuneFillsTheRunePanel) {
    Rune(Data::RuneType::Power, 2, 1);
    auto& tapped = Rune(Data::RuneType::Power, 3, 4);
    // Repeats the list the tab is expected to show, which is the runes with an amount above zero
    // in bag order, so the test needn't assume which of the two comes first.
    std::vector<const Items::RuneRuntime*> listed;
    for (const auto& rune : player().RuneBag.RuneItems())
        if (rune && rune->Amount() > 0) listed.push_back(rune.get());
    ASSERT_EQ(listed.size(), 2u);
    // With the level 2 rune listed first, the tapped one is in cell 1; the other way round it is
    // in cell 0.
    const std::size_t cell = listed[0] == &tapped ? 0 : 1;
    OpenMenu();
    auto panel = inventory->Children().runePanel;
    ASSERT_TRUE(panel);
    inventory->Show();
    inventory->SwitchViewTab(2);
    ASSERT_TRUE(panel->IsShowing());
    ASSERT_NE(panel->InfoView(), nullptr);
    // The first listed rune is selected without a tap. If that is the tapped one, the click below
    // just selects it again.
    EXPECT_EQ(panel->LastSelectedRune(), listed[0]);

    ASSERT_NE(inventory->View()->CellAt(cell), nullptr);
    inventory->View()->CellAt(cell)->Click();
    RuneStorageInfoView& view = *panel->InfoView();
    EXPECT_EQ(panel->LastSelectedRune(), &tapped);
    EXPECT_EQ(view.nameText->text(), tapped.Name());
    EXPECT_EQ(view.amountText->text(), "4");
    // The level is written in Roman numerals here, while the combine view further down appends it
    // as a plain 3.
    EXPECT_EQ(view.levelText->text(), "III");
    // The slider ends at the amount held, so no more than the 4 runes in the bag can be put up for
    // sale.
    EXPECT_FLOAT_EQ(view.sellSlider->maxValue(), 4.f);
    const Items::RuneEffect& effect = *tapped.Effect();
    EXPECT_EQ(view.weaponAffix->text->text(), effect.WeaponAffix()->AffixDescription());
    EXPECT_EQ(view.armorAffix->text->text(), effect.ArmorAffix()->AffixDescription());
    EXPECT_EQ(view.accessoryAffix->text->text(), effect.AccessoryAffix()->AffixDescription());
    // Nothing has been chosen on the slider yet, so there is nothing to sell and the button is off
    // until it moves.
    EXPECT_FALSE(view.sellButton->interactable());

    view.sellSlider->SetValue(2.f);
    // The price is multiplied first and rounded up afterwards: at 7.3 apiece, two runes would make
    // 14.6 and read 15, where rounding each one up would give 16.
    EXPECT_EQ(view.sellPriceText->text(), std::to_string(static_cast<int>(std::ceil(tapped.SellPrice() * 2.f))));
    EXPECT_TRUE(view.sellButton->interactable());

    Host::UI::Pointer::Click(view.combineButton->gameObject());
    ASSERT_NE(panel->DetailsView(), nullptr);
    EXPECT_TRUE(panel->DetailsView()->gameObject().activeSelf());
    // The combine view must take over the rune selected in the side panel, again checked by
    // address.
    EXPECT_EQ(panel->CombiningRune(), &tapped);
    EXPECT_EQ(panel->DetailsView()->currentRune->nameText->text(), tapped.Name() + " 3");
}

// A material the bag holds is listed on the material tab; its tap opens the material panel on it.
TEST_F(InventoryPanelsTest, ATappedMaterialOpensTheMaterialPanel) {
    // The bare hub knows no materials: its bag gets two.
    *hub->materials = Items::MaterialBag(ItemsTest::MaterialRows({{Data::MaterialType::Bone, {}}, {Data::MaterialType::Heart, {}}}));
    // The amounts differ, 5 and 2, so the text and the slider's end show which of the two
    // materials the panel is on.
    player().MaterialBag.SetMaterialAmount(Data::MaterialType::Bone, 5);
    player().MaterialBag.SetMaterialAmount(Data::MaterialType::Heart, 2);
    OpenMenu();
    auto panel = inventory->Children().materialPanel;
    ASSERT_TRUE(panel);
    inventory->Show();
    inventory->SwitchViewTab(3);
    ASSERT_NE(inventory->View()->CellAt(1), nullptr);
    // Cell 1 exists and cell 2 doesn't, so the tab lists exactly the two materials held.
    EXPECT_EQ(inventory->View()->CellAt(2), nullptr);
    // Hidden first, because the panel may already be open from switching to the tab. The check
    // after the click then shows that the tap opened it.
    panel->Hide();

    inventory->View()->CellAt(1)->Click();
    ASSERT_TRUE(panel->IsShowing());
    ASSERT_NE(panel->SelectedMaterial(), nullptr);
    // The second cell is the Heart, following the order in which the rows were given to the bag.
    EXPECT_EQ(panel->SelectedMaterial()->MaterialType, Data::MaterialType::Heart);
    MaterialInfoView& view = *panel->InfoView();
    EXPECT_EQ(view.nameText->text(), panel->SelectedMaterial()->Name());
    EXPECT_EQ(view.amountText->text(), "2");
    EXPECT_FLOAT_EQ(view.sellSlider->maxValue(), 2.f);
    EXPECT_FALSE(view.sellButton->interactable());
}

// Opening the inventory moves the menu camera onto the hero and zooms in; closing it brings the
// camera back to the home framing.
TEST_F(InventoryPanelsTest, TheMenuCameraFramesTheHeroWhileTheInventoryIsOpen) {
    // The camera is built before the menu, so that it is there for the menu to pick up; the check
    // after OpenMenu confirms the menu holds this camera's target script.
    BuildMenuCamera(Host::Scenes::Active());
    Host::Camera* camera = Host::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* fit = camera->gameObject().GetComponent<CameraScripts::CameraFit>();
    auto* target = camera->gameObject().GetComponent<CameraScripts::CameraTargetPlayerProfile>();
    auto* home = camera->gameObject().GetComponent<CameraScripts::CameraFitProfile>();
    ASSERT_TRUE(fit && target && home);
    // Puts the camera into its home framing first, so that the position and zoom noted next are
    // the ones it should return to.
    home->Fix();
    const Host::Vector3 start = camera->transform().position();
    const float homeUnits = fit->UnitsSize;
    OpenMenu();
    ASSERT_EQ(menu->CameraTargetPlayer(), target);

    inventory->Show();
    // Forty frames of a sixtieth of a second make about 0.67 seconds, and the camera must have
    // arrived by then, since the position is compared for equality.
    Host::Engine::StepFrames(40, 1.f / 60.f);
    const auto& hero = target->CurrentProfile();
    EXPECT_EQ(camera->transform().position(), hero.targetPosition);
    EXPECT_FLOAT_EQ(fit->UnitsSize, hero.unitSize);
    // Makes sure the two framings really differ; with equal sizes the zoom checks would pass
    // without the camera zooming at all.
    EXPECT_NE(hero.unitSize, homeUnits);

    // Hiding the screen is all that is done to send the camera back; the test doesn't call the
    // home script again.
    inventory->Hide();
    Host::Engine::StepFrames(40, 1.f / 60.f);
    EXPECT_EQ(camera->transform().position(), start);
    EXPECT_FLOAT_EQ(fit->UnitsSize, homeUnits);
}

}  // namespace
