/*
 * Builds enough of the menu for tests to run the real inventory presenters without loaded layouts.
 * SetUp goes from the hub to the views and then to the presenters, each step needing the one
 * before, and TearDown lets go of them in the opposite direction. The presenters reach the outside
 * through a set of service callbacks, which here write to counters and lists in the fixture or
 * answer from the player's purse. Derived fixtures change that behaviour by overriding Services().
 * Small helpers put items and runes in the bag and read back stats and currency.
 */
#pragma once
// The inventory screen on a bare hub: its views built in code under a menu scene, the two detail
// panels and the rune socketing panel as its children, and the dialogs recorded (a yes/no waits
// for the test to answer it).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/PoolManager.h"
#include "framework/stat/Stat.h"
#include "game/core/ServiceLocator.h"
#include "game/data/rows/ItemRows.h"
#include "game/data/tables/Config.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Runes.h"
#include "game/features/items/ui/ItemSlotFactory.h"
#include "game/features/menus/EquipRunePresenter.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/blacksmith/BlacksmithDatabase.h"
#include "game/features/progression/WeaponMastery.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/ui/Canvas.h"
#include "tests/game/features/items/ItemTestSupport.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "tests/game/core/HookStubs.h"

namespace InventoryTest {

using namespace Framework;
using Data::CharacterType;
using Data::ItemRarity;
using Data::ItemType;
using Data::SlotType;
using Menus::ItemDetailView;

// An empty behaviour, there because the menu presenter has to be initialized with a controller
// component.
class InventoryMenuController : public Host::Behaviour {};

// A list cell: the icon slot with its embedded equipment cell.
inline Host::GameObject& MakeListCell(const char* name, Host::Transform* parent) {
    // A null parent gives a loose cell, which the inventory view uses as its template; the worn
    // slots pass the equipment view's transform instead.
    Host::GameObject& cell = Host::GameObject::CreateWithRect(name, parent);
    cell.AddComponent<GeneralItemIconSlot>();
    Host::GameObject& inner = Host::GameObject::CreateWithRect("Cell", &cell.transform());
    Items::ItemSlotTemplates::BuildInventorySlot(inner);
    return cell;
}

// Fills the button and text handles that both detail panels share, then those of the concrete
// panel type. Tests identify a button by its member pointer, so the same object name for all of
// them does no harm.
inline void AddDetailButtons(ItemDetailView& view) {
    Host::Transform& t = view.transform();
    using Ptr = Host::Handle<Host::UI::Button> ItemDetailView::*;
    for (Ptr button : {&ItemDetailView::sellButton, &ItemDetailView::costumeReforgeButton,
                       &ItemDetailView::costumeUpgradeButton, &ItemDetailView::enhanceButton,
                       &ItemDetailView::closeButton})
        view.*button = &ItemsUiTest::Part<Host::UI::Button>(t, "Button");
    // The cast gives null for the worn panel's view, so this block is skipped there; the next
    // block does the reverse.
    if (auto* bag = dynamic_cast<Menus::InventoryItemDetailView*>(&view))
        for (auto button : {&Menus::InventoryItemDetailView::equipButton,
                            &Menus::InventoryItemDetailView::inventoryRuneButton,
                            &Menus::InventoryItemDetailView::inventoryBlacksmithButton,
                            &Menus::InventoryItemDetailView::unlockMasteryButton})
            bag->*button = &ItemsUiTest::Part<Host::UI::Button>(t, "Button");
    if (auto* worn = dynamic_cast<Menus::EquipItemDetailView*>(&view))
        for (auto button :
             {&Menus::EquipItemDetailView::unequipButton, &Menus::EquipItemDetailView::equipRuneButton,
              &Menus::EquipItemDetailView::blacksmithButton})
            worn->*button = &ItemsUiTest::Part<Host::UI::Button>(t, "Button");
    view.enhanceTitleText = &ItemsUiTest::Part<Host::UI::Text>(t, "EnhanceTitle");
    view.enhancePriceText = &ItemsUiTest::Part<Host::UI::RichText>(t, "EnhancePrice");
    view.lockToggle = &ItemsUiTest::Part<Host::UI::Toggle>(t, "Lock");
}

// Sets how many runes of a kind the bag holds and returns the bag's entry.
inline Items::RuneRuntime& HoldRunes(PlayerData& player, Data::RuneType type, int level, int amount) {
    // The amount is set before the lookup, since a kind the bag has no entry for could not be
    // found.
    player.RuneBag.SetRuneAmount(type, level, amount);
    Items::RuneRuntime* rune = nullptr;
    EXPECT_TRUE(player.RuneBag.TryGetRuneItem(type, level, rune));
    return *rune;
}
// How many runes of a kind the bag holds; -1 without an entry.
inline int RunesHeld(const PlayerData& player, Data::RuneType type, int level) {
    Items::RuneRuntime* rune = nullptr;
    // The -1 keeps a missing entry apart from an entry whose runes have all been used, which reads
    // 0.
    return player.RuneBag.TryGetRuneItem(type, level, rune) ? rune->Amount() : -1;
}

// Base of the inventory tests. It owns the hub and shares ownership of the presenters, so a test
// can call a panel directly as well as through the screen.
class InventoryFixture : public ::testing::Test {
protected:
    // The order matters: the engine is reset before any object is made, the hub exists before the
    // presenters that refer to its player, and the views exist before the presenters built on
    // their roots.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // A fixed seed makes random draws the same in each run.
        Host::Random::InitState(7);
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        // Looks for an existing locator first, so that a second one is not added beside it.
        if (!Host::FindObjectOfType<ServiceLocator>()) Host::GameObject::Create("Services").AddComponent<ServiceLocator>();
        // The text table is empty, so tests that look at messages compare keys such as
        // "Noti_CannotExpand".
        ServiceLocator::RegisterLocalizationManager(texts);
        // Settles whose equipment worn() returns; tests that need another hero name that hero
        // explicitly.
        Data::Constant::CurrentCharacter = CharacterType::Warrior;
        // Both currencies are zeroed so that a test can state the full balance it expects after a
        // sale, a purchase or a top-up.
        player().CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);
        player().CurrencyBag.SetAmount(Data::CurrencyType::Gem, 0.f);

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        menu = &root->AddComponent<Menus::MenuScenePresenter>();
        Host::Transform& screenRoot = Host::GameObject::CreateWithRect("Inventory", &root->transform()).transform();
        BuildInventoryViews(screenRoot);
        Host::Transform& bagRoot = Host::GameObject::CreateWithRect("BagPanel", &root->transform()).transform();
        AddDetailButtons(ItemsUiTest::ViewPart<Menus::InventoryItemDetailView>(bagRoot, "BagPanelView"));
        Host::Transform& wornRoot = Host::GameObject::CreateWithRect("WornPanel", &root->transform()).transform();
        AddDetailButtons(ItemsUiTest::ViewPart<Menus::EquipItemDetailView>(wornRoot, "WornPanelView"));
        Host::Transform& runeRoot = Host::GameObject::CreateWithRect("Socketing", &root->transform()).transform();
        auto& runeView = ItemsUiTest::ViewPart<RuneView>(runeRoot, "RuneView");
        // The row has no parent because it serves as the template for the socket rows, which
        // belong under the separate "Rows" transform.
        Host::GameObject& row = Host::GameObject::CreateWithRect("SocketRow");
        auto& control = row.AddComponent<SocketControlView>();
        control._affixText = &ItemsUiTest::Part<Host::UI::RichText>(row.transform(), "Affix");
        control._runeIcon = &ItemsUiTest::Part<Host::UI::Image>(row.transform(), "Icon");
        control._removeImage = &ItemsUiTest::Part<Host::UI::Image>(row.transform(), "Remove");
        runeView.socketTemplate = &row;
        runeView.socketRoot = &Host::GameObject::CreateWithRect("Rows", &runeView.transform()).transform();

        // The menu gets its controller before any presenter is built on it.
        menu->Initialize(root->AddComponent<InventoryMenuController>());
        Menus::InventoryChildren children;
        // The panels are made first and handed to the screen as its children. The fixture keeps
        // pointers to the same objects, so what a test does to a panel happens to the one the
        // screen uses.
        children.bagItemPanel = std::make_shared<Menus::InventoryItemDetailPresenter>(*menu, bagRoot, icons, player(), *hub->SetBonusManager);
        children.wornItemPanel = std::make_shared<Menus::EquipItemDetailPresenter>(*menu, wornRoot, icons, player(), *hub->SetBonusManager);
        children.runeSocketing = std::make_shared<Menus::EquipRunePresenter>(*menu, runeRoot, player().RuneBag, player().CurrencyBag,
                                                                             *player().Stat(), nullptr, &tutorial);
        bagPanel = children.bagItemPanel;
        wornPanel = children.wornItemPanel;
        socketing = children.runeSocketing;
        // Marks the enhance tutorial as done, so that showing the screen in an ordinary test
        // neither starts it nor adds gold.
        tutorial.CompleteEnhanceItem = true;
        // Services() is virtual and is called from SetUp, not from a constructor, so a derived
        // fixture's override is the one used. Hooks it leaves unset are filled with stubs.
        screen = std::make_shared<Menus::InventoryPresenter>(*menu, screenRoot, player(), *hub->ItemFactory, *hub->BlacksmithDatabase,
                                                             tutorial, nullptr, children, TestHooks::StubUnsetHooks(Services()));
        menu->AddViewPresenter(screen);
    }
    // The menu leaves while its presenters and the hub are still alive. The presenters hold
    // references into the hub, so the fixture drops its pointers to them before the hub goes. The
    // check on `menu` covers a SetUp that stopped early.
    void TearDown() override {
        if (menu) menu->Exit();
        screen.reset();
        bagPanel.reset();
        wornPanel.reset();
        socketing.reset();
        hub.reset();
        // Listeners, the current character and the config values are global. Without these resets
        // a test that lowers the bag limit, for example, would change the ones after it.
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Data::Config::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // Builds the three views the inventory presenter works on, all under `screenRoot`: the list,
    // the worn slots and the auto-equip dialog. It has to run before the presenter is created.
    void BuildInventoryViews(Host::Transform& screenRoot) {
        auto& view = ItemsUiTest::ViewPart<Menus::InventoryView>(screenRoot, "InventoryView");
        Host::GameObject& list = Host::GameObject::CreateWithRect("List", &view.transform());
        list.AddComponent<Host::UI::Canvas>();
        view.rootIcons = &list.transform();
        // The list gets one loose cell as its template, made the same way as the worn cells, so
        // both kinds have an icon slot with an equipment cell inside.
        view.iconSlotTemplate = &MakeListCell("ListCell", nullptr);
        view._highlightEquipSlotEffect = &Host::GameObject::CreateWithRect("Highlight", &view.transform());
        view._addMoreButton = &ItemsUiTest::Part<Host::UI::Button>(view.transform(), "AddMore");
        view._capacityText = &ItemsUiTest::Part<Host::UI::Text>(view.transform(), "Capacity");
        view._powerText = &ItemsUiTest::Part<Host::UI::Text>(view.transform(), "Power");
        auto& equip = ItemsUiTest::ViewPart<Menus::EquipItemView>(screenRoot, "EquipView");
        using Ptr = Host::Handle<EquipableSlot> Menus::EquipItemView::*;
        // Pairs each of the seven slot members with a cell of its own. The cell is built first
        // because the widget takes its icon slot and inner equipment slot from it.
        for (Ptr slot : {&Menus::EquipItemView::HelmSlot, &Menus::EquipItemView::ChestSlot, &Menus::EquipItemView::GlovesSlot,
                         &Menus::EquipItemView::BootsSlot, &Menus::EquipItemView::WeaponSlot, &Menus::EquipItemView::RingSlot,
                         &Menus::EquipItemView::AmuletSlot}) {
            Host::GameObject& cell = MakeListCell("Worn", &equip.transform());
            auto& widget = cell.AddComponent<EquipableSlot>();
            widget.IconSlot = cell.GetComponent<GeneralItemIconSlot>();
            widget.inventorySlot = cell.GetComponentInChildren<InventorySlot>(true);
            equip.*slot = &widget;
        }
        auto& autoEquip = ItemsUiTest::ViewPart<Menus::AutoEquipView>(screenRoot, "AutoEquip");
        autoEquip._okButton = &ItemsUiTest::Part<Host::UI::Button>(autoEquip.transform(), "Ok");
        autoEquip._closeButton = &ItemsUiTest::Part<Host::UI::Button>(autoEquip.transform(), "Close");
        // Pairs each row member with its object name, so that the four rows are built alike, with
        // a text for the old value and one for the new.
        for (auto [row, name] :
             {std::pair{&Menus::AutoEquipView::Hp, "Hp"}, std::pair{&Menus::AutoEquipView::Damage, "Damage"},
              std::pair{&Menus::AutoEquipView::Armor, "Armor"},
              std::pair{&Menus::AutoEquipView::Power, "Power"}}) {
            auto& stat = Host::GameObject::CreateWithRect(name, &autoEquip.transform())
                             .AddComponent<Effects::StatUpgradeRow>();
            stat.previousStatText = &ItemsUiTest::Part<Host::UI::Text>(stat.transform(), "Previous");
            stat.currentStatText = &ItemsUiTest::Part<Host::UI::Text>(stat.transform(), "Current");
            autoEquip.*row = &stat;
        }
    }
    // The value before and the value now of one auto-equip row.
    static std::pair<std::string, std::string> RowTexts(const Menus::AutoEquipView::Row& row) {
        return {row->previousStatText->text(), row->currentStatText->text()};
    }

    // The callbacks given to the screen. They capture the fixture, so it must outlive the screen,
    // which TearDown ensures. An override should start from this result and replace what it needs.
    virtual Menus::InventoryScreenServices Services() {
        Menus::InventoryScreenServices s;
        // Answers from the real purse, so a test controls the outcome by setting the gold, and
        // counts the refusals.
        s.hasEnoughGold = [this](int amount) {
            const bool enough = player().CurrencyBag.HasEnough(Data::CurrencyType::Gold, static_cast<float>(amount));
            if (!enough) ++notEnough;
            return enough;
        };
        s.hasEnoughGem = [this](int amount) {
            const bool enough = player().CurrencyBag.HasEnough(Data::CurrencyType::Gem, static_cast<float>(amount));
            if (!enough) ++notEnough;
            return enough;
        };
        // Stores the yes action without running it, so a test can look at the state between
        // question and answer. A second question replaces the action still waiting, while the list
        // keeps both texts.
        s.showYesNo = [this](const std::string& content, const std::string&, std::function<void()> yes) {
            questions.push_back(content);
            pendingYes = std::move(yes);
            return true;
        };
        s.showOk = [this](const std::string& content) { oks.push_back(content); };
        s.autoHideNotice = [this](const std::string& content) { notices.push_back(content); };
        // The missing currency goes into the same list as the short notices, and the buy-more
        // action is dropped.
        s.showNotEnoughAndBuyMore = [this](const std::string& missing, std::function<void()>) { notices.push_back(missing); };
        // Keeps just the success flag, which is what tells the two forms of the result dialog
        // apart. The returned 0 adds no waiting time.
        s.showEnhanceResult = [this](bool success, const Items::ItemPtr&, const Items::ItemPtr&) {
            results.push_back(success);
            return 0.f;
        };
        s.saveGame = [this] { ++saves; };
        // The co_return makes this lambda a coroutine, as the task type needs; it ends without
        // waiting for anything once the reload is counted.
        s.reloadPlayerSkin = [this](Progression::WeaponMasteryRuntime&) -> Host::Task<void> {
            ++skinReloads;
            co_return;
        };
        return s;
    }

    // Goes through the hub each time, so it is valid from the hub's creation in SetUp until its
    // release in TearDown.
    PlayerData& player() const { return *hub->PlayerData; }
    Items::EquipmentHandler& worn() const { return player().CurrentEquipmentHandler(); }
    void Yes() {
        // The assertion returns from this helper but not from the test that called it, so the
        // checks after it still run.
        ASSERT_TRUE(pendingYes) << "no question is open";
        // The action is moved out and the member cleared before the call. Otherwise a question
        // opened by the action itself would be wiped afterwards. The explicit null is needed
        // because a moved-from std::function may still hold something.
        auto yes = std::move(pendingYes);
        pendingYes = nullptr;
        yes();
    }

    // An item of the bare sheet's rows, in the bag: its base stat on `stat`, its prices as given.
    Items::ItemPtr Own(ItemType type, SlotType slot, const std::string& base, ItemRarity rarity, float baseStat, int levelRequirement = 1,
                       int maxEnhance = 20, float enhancePrice = 100.f, const char* stat = "Damage") {
        // Makes a real item whose base, rarity, level requirement and enhance limits come from the
        // caller. A base without a row, such as "NoSuchBase", is accepted here and matters only
        // once the item factory is asked to enhance it.
        auto item = Items::EquipableItem::Create(type, slot, base, base, nullptr, base, base, 1, 1, levelRequirement, rarity, {}, 50.f,
                                                 enhancePrice, maxEnhance, CharacterType::All);
        // The base stat is a flat affix, so while the item is worn a value of 10 on "Armor" adds
        // 10 to that stat.
        item->SetBaseStat(Items::StatAffix::Create("Base", "Base", "Base", stat, Items::ModType::Flat, baseStat));
        // Items are added in the order of the calls, which the tests on list order and on the
        // front of the bag rely on.
        player().EquipmentBag.AddItemToInventory(item, false);
        return item;
    }
    Items::ItemPtr OwnSword(float baseStat, ItemRarity rarity = ItemRarity::Normal) {
        return Own(ItemType::GreatSword, SlotType::Weapon, "GS1", rarity, baseStat);
    }
    Items::ItemPtr OwnRing(float baseStat, ItemRarity rarity = ItemRarity::Normal) {
        // Rings put their base stat on "Armor" instead of the default "Damage", which keeps their
        // effect apart from that of a sword worn at the same time.
        return Own(ItemType::Ring, SlotType::Ring, "R1", rarity, baseStat, 1, 20, 100.f, "Armor");
    }
    // Equips through the handler and not through the screen, so the player's stats are refreshed
    // here by hand. Without that, a later Stat() could still show the values from before.
    void Wear(const Items::ItemPtr& item) {
        worn().Equip(item);
        player().RefreshEquipmentStatAndPassiveStat();
    }
    // A stat the player does not have reads as 0, so a misspelt name gives 0 and not an error.
    float Stat(const char* name) const { return player().Stat()->GetValue(name, 0.f); }
    float Gold() const { return player().CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(); }
    float Gems() const { return player().CurrencyBag.GetCurrency(Data::CurrencyType::Gem).TotalAmountFloat(); }

    std::shared_ptr<ItemsTest::TableTexts> texts = std::make_shared<ItemsTest::TableTexts>(std::map<std::string, std::string, std::less<>>{});
    ItemsUiTest::NamedSlotIcons icons;
    BareHubPtr hub;
    // The screen and the socketing panel work on this same object, so a flag changed after SetUp
    // is seen at the next Show.
    Save::TutorialSave tutorial;
    // Plain pointers to objects the engine owns; they are not valid after the engine reset in
    // TearDown.
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* menu = nullptr;
    std::shared_ptr<Menus::InventoryPresenter> screen;
    std::shared_ptr<Menus::InventoryItemDetailPresenter> bagPanel;
    std::shared_ptr<Menus::EquipItemDetailPresenter> wornPanel;
    std::shared_ptr<Menus::EquipRunePresenter> socketing;
    // Records of the service calls. GoogleTest makes a new fixture object for each test, so they
    // start empty, but a loop over cases inside one test has to clear them itself.
    std::vector<std::string> questions, oks, notices;
    std::vector<bool> results;
    // The answer still owed to the last question; empty when none is open.
    std::function<void()> pendingYes;
    int notEnough = 0, saves = 0, skinReloads = 0;
};

}  // namespace InventoryTest
