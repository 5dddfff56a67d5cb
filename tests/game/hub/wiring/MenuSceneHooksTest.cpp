// The hub's side of the menu: its services, the pet screen it builds, the mastery screens' services
// and the price slider they open.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/FrameworkDialogs.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/TransitionMap.h"
#include "framework/ui/UISlider.h"
#include "game/features/effects/ScreenEffects.h"
#include "game/core/ServiceLocator.h"
#include "game/core/TryStageMemories.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MasteryScreenServices.h"
#include "game/features/items/Affixes.h"
#include "game/features/items/CurrencyBag.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/items/EquipmentHandler.h"
#include "game/features/menus/InventoryScreen.h"
#include "game/features/menus/ItemDetailPanels.h"
#include "game/features/progression/CostumeScreens.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "game/features/progression/costume/CostumeHandler.h"
#include "game/features/scenes/TutorialOverlay.h"
#include "game/hub/presentation/DialogHelper.h"
#include "game/features/items/ui/IconDatabase.h"
#include "game/hub/save/SaveContracts.h"
#include "host/ui/Selectable.h"
#include "tests/game/features/progression/costume/CostumeTestSupport.h"
#include "game/features/menus/PetScreen.h"
#include "game/features/menus/StorageScreen.h"
#include "game/features/profile/PlayerData.h"
#include "framework/ui/StockDialogs.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/shop/PriceSliderDialog.h"
#include "game/hub/scenes/MenuScene.h"
#include "tests/support/BareHub.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/progression/WeaponMastery.h"
#include "host/audio/Audio.h"
#include "host/audio/HeadlessAudio.h"
#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "game/features/items/ItemDatabase.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"
#include "tests/game/features/items/ui/SlotTestSupport.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/save/SaveGameStore.h"
#include "host/templates/TemplateRegistry.h"
#include "host/ui/Pointer.h"
#include "host/ui/Widgets.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;

// Shared setup for the tests below: a bare hub registered in an emptied engine, with the price
// slider added to its dialogs. Each test makes the hub's menu services itself with
// MakeMenuSceneServices and then builds just the screen it needs.
class MenuSceneHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Console output is limited to exceptions for the length of a test; Log::Reset in TearDown
        // puts the logging state back.
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // The ServiceLocator object is created after the engine reset, which would otherwise
        // discard it, and before the hub and the RegisterSceneManager calls that the tests make.
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        // The bare hub's table has the stock dialogs only; the real hub's has the price slider too.
        PriceSliderDialog::RegisterTemplate();
        hub->DialogManager()->modalDialogData.push_back(PriceSliderDialog::DialogData());
        // Initialize comes after the push_back, so the dialog manager starts with the slider's
        // entry already in modalDialogData, next to the stock dialogs.
        hub->DialogManager()->Initialize();
    }
    void TearDown() override {
        // The hub goes first, while the messenger and the engine it was built on still exist.
        // Resetting them earlier would leave the hub's destructor to run against state that is
        // already gone.
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    BareHubPtr hub;
};

// Checks that the mastery services point at the hub's own objects rather than copies, then drives
// one of the callbacks, openPriceSlider, through a whole purchase: open, move the slider, confirm.
TEST_F(MenuSceneHooksTest, TheHubFillsTheServicesAndItsSliderShowsTheContentForEachValue) {
    Menus::MasteryScreenServices services;
    ServiceLocator::RegisterSceneManager(hub.get());
    // masteryServices fills the struct passed to it and returns whether it could, so the result is
    // asserted before any field is read. The comparisons that follow are by address.
    ASSERT_TRUE(MakeMenuSceneServices(*hub).masteryServices(services));
    EXPECT_EQ(services.playerData, hub->PlayerData.get());
    EXPECT_EQ(services.weaponMasteries, hub->WeaponMasteryDatabase.get());
    EXPECT_EQ(services.chargeMasteries, hub->ChargeMasteryDatabase.get());
    EXPECT_EQ(services.tutorialSave, hub->TutorialSave.get());
    ASSERT_TRUE(services.openPriceSlider && services.showYesNo && services.saveGame && services.openChargeTutorial);

    float bought = 0;
    // The range is 1 to 5 and the price 20. The first lambda turns a slider value into the text on
    // the dialog, the second receives the value once the player confirms. It writes to bought by
    // reference, so bought has to outlive the dialog's Yes click.
    ASSERT_TRUE(services.openPriceSlider(
        1.f, 5.f, 20.f, "Buy 1", [](float v) { return "Buy " + std::to_string(static_cast<int>(v)); }, [&](float v) { bought = v; }));
    auto dialogs = Host::FindObjectsOfType<PriceSliderDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    PriceSliderDialog& dialog = *dialogs.front();
    EXPECT_EQ(dialog.Price, 20);
    EXPECT_EQ(dialog._richContentText->text(), "Buy 1");
    // Moving the slider to 3 runs the text lambda again: 3.f is cast to the int 3 and gives "Buy
    // 3". The starting text "Buy 1" came from the separate string argument.
    dialog._slider->SetValue(3.f);
    EXPECT_EQ(dialog._richContentText->text(), "Buy 3");
    auto* yes = Host::UI::FindWidget<Host::UI::Button>(dialog.gameObject(), "YesButton");
    ASSERT_NE(yes, nullptr);
    // The click goes through the pointer rather than a direct call, so the button's own wiring is
    // tested too. The value reported is the slider's current 3, not the initial 1.
    Host::UI::Pointer::Click(yes->gameObject());
    EXPECT_FLOAT_EQ(bought, 3.f);
}

// An empty behaviour that stands in for the scene: BaseScenePresenter::Initialize wants a
// Behaviour, and these tests need nothing from it.
class ChargeBookMenu : public Host::Behaviour {};

// Checks the services of the menu scene itself, the one-time hand-over of the try record, and that
// the builder stored for the pet screen registers a working PetPresenter with the menu.
TEST_F(MenuSceneHooksTest, TheMenuServicesComeFromTheHubAndItBuildsThePetScreen) {
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
    ASSERT_TRUE(services.playerData);
    EXPECT_EQ(services.playerData, hub->PlayerData.get());
    EXPECT_EQ(services.petManager, hub->PetManager.get());
    EXPECT_EQ(services.tutorialSave, hub->TutorialSave.get());
    ASSERT_TRUE(services.masteryServices);
    EXPECT_EQ(services.characterSelection.storeManager, hub->StoreManager.get());
    EXPECT_EQ(services.characterSelection.weaponMasteries, hub->WeaponMasteryDatabase.get());
    // The hero's try record is the main page's to take, once.
    ASSERT_TRUE(services.mainMenu.takeTryCharacterMemory);
    // The block is skipped when the hub has no short-term memory. With one, a record is stored,
    // the first take succeeds, and the memory no longer holds it afterwards.
    if (auto* memory = hub->GetShortTermMemory()) {
        memory->Remember(std::make_shared<Stages::TryCharacterMemory>("Set11", std::vector<Data::ItemType>{}, true, Data::ItemType::Orb,
                                                                      std::vector<int>{0, 1, 3}));
        EXPECT_TRUE(services.mainMenu.takeTryCharacterMemory());
        EXPECT_FALSE(memory->HasMemory<Stages::TryCharacterMemory>());
    }
    // Placed outside the block because it holds either way: with a memory the record has been
    // taken by now, and without one there was never a record to take.
    EXPECT_FALSE(services.mainMenu.takeTryCharacterMemory());
    // screenBuilders is indexed by the MenuScreen value, so the enum's order and the array's must
    // stay in step. The reference points into services, which therefore has to stay alive and
    // unmoved while build is used.
    const auto& build = services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Pet)];
    ASSERT_TRUE(build);

    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    // Calling through a base reference makes the compiler look up Initialize in
    // BaseScenePresenter, whatever the derived presenter declares under the same name.
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    // The builder gets a bare rect with no layout under it, so this covers the creation and
    // registration of the presenter, not the look of the screen. The menu is initialised first,
    // since the builder adds its presenter to it.
    build(menu, Host::GameObject::CreateWithRect("PetScreen", &root.transform()).transform());
    const auto pets = menu.GetViewPresenter<PetPresenter>();
    ASSERT_TRUE(pets);
    EXPECT_TRUE(pets->registerTransition());
}

// Sells a worn ring through the whole path: the presenter asks, the Yes/No dialog answers, and the
// sale must clear the equipment slot, empty the bag and pay the price.
TEST_F(MenuSceneHooksTest, TheHubBuildsTheInventoryWhoseSaleAsksThroughTheDialogFacade) {
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
    ASSERT_TRUE(services.playerData);
    const auto& build = services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)];
    ASSERT_TRUE(build);
    // The current character is static state, and TearDown does not touch it, so each test that
    // sets it ends with Data::Constant::Reset.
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
    // The ring is put in the bag and then equipped. Wearing an item does not take it out of the
    // bag, which is why both the slot and the bag are checked after the sale.
    player.EquipmentBag.AddItemToInventory(ring, false);
    player.CurrentEquipmentHandler().Equip(ring);
    // Starting from zero gold makes the total after the sale equal to the ring's price, with
    // nothing to subtract.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);
    inventory->AskSellItem(ring);
    // AskSellItem opens the stock Yes/No dialog, which is found here by type. The sale's results
    // are read only after OnClickYes has run.
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    EXPECT_FALSE(player.CurrentEquipmentHandler().HasEquippedItem(Data::SlotType::Ring));
    EXPECT_TRUE(player.EquipmentBag.Inventory().empty());
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), ring->Price());
    menu.Exit();
    Data::Constant::Reset();
}

// A Rare costume piece as the factory makes them (maximum enhance level 30).
Items::ItemPtr MenuHooksCostume(Data::ItemType type) {
    // The piece belongs to a set of its own, so SetName has something to show on the level-up
    // panel. The slot is derived from the item type, so a Helm ends up in the CostumeHelm slot.
    auto set = std::make_shared<EquipmentSetData>();
    set->Id = "S";
    set->SuffixName = "PartySet";
    auto item = Items::EquipableItem::Create(type, Data::EnumCollection::ToCostumeSlotType(type), "PartyIcon", "b", std::move(set), "PartyRobe", "Costume", 1,
                                             1, 1, Data::ItemRarity::Rare, {}, 0.f, 0.f, Progression::CostumeFactory::kMaxEnhanceLevel,
                                             Data::CharacterType::All);
    // Tier 1 is the tier of the CostumeEatExp row that the level-up test installs, so a piece made
    // here is worth that row's 100 exp and 30 gold.
    item->ItemTier = 1;
    return item;
}

// Another empty scene behaviour, used by the flourish test to initialise its menu.
class FlourishMenu : public Host::Behaviour {};

// What the track of the menu hero's body plays now.
std::string MenuHooksPlaying(const Character::Actor& figure) {
    const auto* body = figure.GetComponentInChildren<Host::Skeleton::SkeletonAnimation>(true);
    const Host::Skeleton::TrackEntry* entry = body ? body->state()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() + (entry->loop ? " (loop)" : "") : "<none>";
}

// The hub's sounds and flourish on the shipped inventory: equipping runs "attack1", "attack2" and
// "attack-to-idle" once on the menu hero, then "idle" looping, and an unequip during the flourish
// starts it again; a worn costume's widget switches whether the hero shows it; the sale and the
// enhancement play their groups of the built-in sound table.
TEST_F(MenuSceneHooksTest, TheHubsInventoryPlaysItsSoundsTheEquipFlourishAndTogglesWornCostumes) {
    // The shipped "ui/InventoryView" layout is loaded from this folder further down, so the folder
    // is set before anything asks the registry for a template.
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
    ASSERT_TRUE(services.playerData);
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    DialogHelper::SetUp({.dialogManager = hub->DialogManager(), .currencyBag = &hub->PlayerData->CurrencyBag});
    // A pool manager is made only if the scene has none yet, and it gets a separate root object to
    // hold what it pools.
    if (!Host::FindObjectOfType<Tallowpine::Pooling::PoolManager>())
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>().SetRoot(&Host::GameObject::Create("PoolRoot").transform());
    std::ifstream table(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "audio" / "SoundGroups.json");
    // Stream buffer iterators copy the file byte for byte, whitespace included. The assertion
    // after it requires that at least one sound group was defined, since the end of the test
    // compares group names from this table.
    const std::string groups((std::istreambuf_iterator<char>(table)), std::istreambuf_iterator<char>());
    ASSERT_GT(Host::Audio::DefineGroupsFromJson(Host::Audio::Current(), groups, "audio/SoundGroups.json"), 0);
    // The cast is needed because only the headless implementation gives the test its list of
    // played sounds, with group and volume.
    auto* audio = dynamic_cast<Host::Audio::HeadlessAudio*>(&Host::Audio::Current());
    ASSERT_NE(audio, nullptr);

    // The menu hero: a figure whose greatsword mastery prefixes its animations with "GS/".
    const auto skeleton = AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default"}],
        "animations": [{"name": "GS/idle", "duration": 1}, {"name": "GS/attack1", "duration": 0.1},
                       {"name": "GS/attack2", "duration": 0.1}, {"name": "GS/attack-to-idle", "duration": 0.1}]})", "figure");
    // The mastery links the three parts: its type, the "GS/" prefix put before clip names, and the
    // skeleton. The loader is a coroutine that has nothing to wait for and returns the skeleton
    // parsed above.
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = Data::ItemType::GreatSword;
    mastery->AnimationPrefix = "GS/";
    mastery->SkeletonLoader = [skeleton]() -> Host::Task<SkeletonDataHandle> { co_return skeleton; };
    hub->PlayerData->MasteryDatabase.AddMastery(mastery);
    // The hero template is built in code: a child with the skeleton, then the animation engine
    // pointed at that child, and the Actor last, when the engine and its graphic are already in
    // place.
    Host::TemplateRegistry::Register("flourish-hero", [skeleton](Host::GameObject& root) {
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &root.transform());
        AnimationTestKit::AddSkeleton(graphic, skeleton);
        root.AddComponent<Character::PlayerAnimationEngine>()._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        root.AddComponent<Character::Actor>();
    });
    Host::GameObject& background = Host::GameObject::Create("Background");
    Host::GameObject::Create("PlayerMarker", &background.transform());

    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    // The figure template, the home background and the services are all given to the menu before
    // LoadPlayerUI runs below.
    menu.playerFigureTemplate = Host::TemplateRegistry::Get("flourish-hero");
    menu.SetHomeBackground(&background);
    // Copied by value, unlike the references in the other tests, because the next statement moves
    // services into the menu and would leave a reference pointing at a moved-from builder.
    const auto buildInventory = services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)];
    // StubUnsetHooks takes the hub's services and returns the set that the menu receives.
    menu.SetServices(TestHooks::StubUnsetHooks(std::move(services)));
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<FlourishMenu>());
    const auto layout = Host::TemplateRegistry::Get("ui/InventoryView");
    ASSERT_TRUE(layout);
    Host::GameObject& view = Host::Instantiate(*layout, root.transform());
    buildInventory(menu, view.transform());
    const auto inventory = menu.GetViewPresenter<Menus::InventoryPresenter>();
    ASSERT_TRUE(inventory);
    // The load is a task, so the hero does not have to exist when Run returns. Two frames are
    // stepped before PlayerUI is read, and the task is held in a local until the test ends.
    auto loading = Host::TaskLoop::Run(menu.LoadPlayerUI());
    Host::Engine::StepFrames(2, 1.f / 60.f);
    Character::Actor* hero = menu.PlayerUI();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(MenuHooksPlaying(*hero), "GS/idle (loop)");

    PlayerData& player = *hub->PlayerData;
    const auto piece = [](Data::ItemType type, Data::SlotType slot) {
        return Items::EquipableItem::Create(type, slot, "I", "I", nullptr, "I", "Item", 1, 1, 1, Data::ItemRarity::Normal, {}, 10.f, 25.f, 20,
                                            Data::CharacterType::All);
    };
    auto helm = piece(Data::ItemType::Helm, Data::SlotType::Helm);
    auto ring = piece(Data::ItemType::Ring, Data::SlotType::Ring);
    for (const auto& item : {helm, ring}) player.EquipmentBag.AddItemToInventory(item, false);
    // Records the order of animation states over 90 frames, or 1.5 s at 60 frames a second. The
    // three clips of 0.1 s take about 0.3 s of that, so the rest would show a flourish that
    // wrongly ran a second time.
    const auto flourish = [&] {
        std::vector<std::string> seen;
        for (int frame = 0; frame < 90; ++frame) {
            // The state is sampled before the frame is stepped, so the very first entry is what
            // the equip started at once. A name is added only when it differs from the last one,
            // and the empty check comes first because back() needs an element.
            if (const std::string now = MenuHooksPlaying(*hero); seen.empty() || seen.back() != now) seen.push_back(now);
            Host::Engine::StepFrames(1, 1.f / 60.f);
        }
        return seen;
    };
    inventory->EquipItem(helm);
    EXPECT_EQ(flourish(), (std::vector<std::string>{"GS/attack1", "GS/attack2", "GS/attack-to-idle", "GS/idle (loop)"}));
    // Another equip, then an unequip during "attack2": the flourish starts over and plays through once.
    inventory->EquipItem(ring);
    // Nine frames are 0.15 s: "attack1" ends at 0.1 s and "attack2" would run until 0.2 s, so the
    // unequip falls in the middle of the second clip.
    Host::Engine::StepFrames(9, 1.f / 60.f);
    ASSERT_EQ(MenuHooksPlaying(*hero), "GS/attack2");
    inventory->UnequipItem(ring);
    // The list opens with "GS/attack1" and not "GS/attack2", which shows that the unequip started
    // the sequence over instead of letting the old one finish or queuing another behind it.
    EXPECT_EQ(flourish(), (std::vector<std::string>{"GS/attack1", "GS/attack2", "GS/attack-to-idle", "GS/idle (loop)"}));

    // A worn costume's widget: its toggle shows whether the hero shows it; the player's switch
    // hides it (its stats stay), and a redraw sets the toggle from the handler without raising it.
    auto hat = MenuHooksCostume(Data::ItemType::Helm);
    player.EquipmentBag.AddItemToInventory(hat, false);
    // Equipping the hat fills the costume slot beside the real helm's slot, so the helm equipped
    // earlier does not have to come off.
    inventory->EquipItem(hat);
    inventory->SelectTab(1);  // the costume tab shows the worn costumes
    Menus::EquipItemView* equip = inventory->EquipView();
    ASSERT_TRUE(equip && equip->HelmCostumeSlot && equip->HelmCostumeSlot->activeToggle);
    CostumeEquipableSlot& hatSlot = *equip->HelmCostumeSlot;
    EXPECT_EQ(hatSlot.Item.get(), hat.get());
    EXPECT_TRUE(hatSlot.activeToggle->isOn());
    // SetIsOn raises the toggle's change event, as a tap would, and that reaches the costume
    // handler. The hat is then hidden but still counts as equipped.
    hatSlot.activeToggle->SetIsOn(false);  // the player's switch
    Progression::CostumeHandler& costumes = player.CurrentCostumeHandler();
    EXPECT_FALSE(costumes.IsCostumeActive(Data::SlotType::CostumeHelm));
    EXPECT_TRUE(costumes.IsEquipped(*hat));
    // The handler is changed directly here, behind the widget's back, so the toggle is out of date
    // until RefreshEquipsItemView copies the handler's state into it.
    costumes.SetActiveCostume(Data::SlotType::CostumeHelm, true);
    inventory->RefreshEquipsItemView();
    EXPECT_TRUE(hatSlot.activeToggle->isOn());
    EXPECT_TRUE(costumes.IsCostumeActive(Data::SlotType::CostumeHelm));
    hatSlot.activeToggle->SetIsOn(false);  // the player's switch
    // The same redraw in the other direction: with the costume switched off, refreshing must leave
    // both the toggle and the handler off.
    inventory->RefreshEquipsItemView();
    EXPECT_FALSE(hatSlot.activeToggle->isOn());
    EXPECT_FALSE(costumes.IsCostumeActive(Data::SlotType::CostumeHelm));

    // The sale and the enhancement play the view's groups, defined by the built-in table.
    audio->ClearPlayed();
    // The played list is cleared just before this, so sounds from the equips above cannot mix with
    // the two groups expected. The ring was unequipped earlier, so this sells an item that is only
    // in the bag.
    inventory->AskSellItem(ring);
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    inventory->EnhanceItem(helm, nullptr);
    std::vector<std::string> played;
    for (const auto& record : audio->played()) played.push_back(record.group);
    EXPECT_EQ(played, (std::vector<std::string>{"Sell", "Crafting"}));
    for (const auto& record : audio->played()) EXPECT_FLOAT_EQ(record.volume, 1.f);

    menu.Exit();
    // Sound groups, templates and the current character are global and not covered by TearDown, so
    // the test clears them itself. The menu exits first, while they are still there.
    Host::Audio::Reset();
    Host::TemplateRegistry::Reset();
    Data::Constant::Reset();
}

// The shipped inventory view built by the hub: the enhance walk starts over it and the worn
// weapon's tap steps it on, the bag panel's button opens the costume level-up panel, whose cells
// and buttons feed two costumes to the levelled one; hiding the inventory ends the walk.
TEST_F(MenuSceneHooksTest, TheHubsInventoryRunsTheEnhanceWalkAndLevelsACostumeOnItsPanel) {
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing save files.
    const auto saves = std::filesystem::temp_directory_path() / ("inventory-walk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    Host::SaveGame::SaveStore::SetFolder(saves);
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MenuSceneServices services = MakeMenuSceneServices(*hub);
    ASSERT_TRUE(services.playerData);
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
    // With no gold to begin with, the wallet after the walk has started holds exactly what the
    // walk handed over.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 0.f);

    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    const auto layout = Host::TemplateRegistry::Get("ui/InventoryView");
    ASSERT_TRUE(layout);
    Host::GameObject& view = Host::Instantiate(*layout, root.transform());
    services.screenBuilders[static_cast<std::size_t>(Menus::MenuScreen::Inventory)](menu, view.transform());
    const auto inventory = menu.GetViewPresenter<Menus::InventoryPresenter>();
    ASSERT_TRUE(inventory);
    const auto upgrade = std::dynamic_pointer_cast<Progression::CostumeUpgradePresenter>(inventory->Children().costumeUpgrade);
    ASSERT_TRUE(upgrade);

    // The walk: the gold for one enhancement is handed over and the overlay waits on the weapon.
    inventory->Show();
    // A few frames are stepped so that the overlay has been created and has reached its first step
    // before it is looked up.
    Host::Engine::StepFrames(3, 1.f / 60.f);
    Menus::PlayerInfoView* info = inventory->PlayerInfo();
    ASSERT_TRUE(info && info->playerNameText && info->playerLevelText && info->hpText && info->hpText->text && info->playerXpBar);
    EXPECT_EQ(info->playerNameText->text(), "");  // the bare profile has no hero entry
    EXPECT_EQ(info->playerLevelText->text(), "Lv " + std::to_string(player.PlayerLevel()));
    // The stat is a float and the panel shows a whole number, rounded up: 100.2 would read 101.
    EXPECT_EQ(info->CurrentHp, static_cast<int>(std::ceil(player.Stat()->GetValue("Hp", 0.f))));
    EXPECT_EQ(info->hpText->text->text(), std::to_string(info->CurrentHp));
    auto* walk = view.GetComponentInChildren<Stages::TutorialController>(true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->currentTutorialIndex.get(), 0);
    EXPECT_TRUE(inventory->TutorialRunning());
    EXPECT_TRUE(hub->TutorialSave->JustShowInventoryEnhanceTut);
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), sword->EnhancePrice());
    auto* equip = inventory->EquipView();
    ASSERT_TRUE(equip && equip->WeaponSlot && equip->WeaponSlot->inventorySlot);
    // Tapping the worn weapon does double duty here: it is an ordinary slot click, and it is also
    // the input the first step waits for, so the index goes from 0 to 1.
    equip->WeaponSlot->inventorySlot->Click();
    EXPECT_EQ(walk->currentTutorialIndex.get(), 1);

    // Once the profile has an entry for the current character, a refresh is enough to show its
    // name; the view is not rebuilt.
    player.PlayerInfo.CreateCharacter(Data::CharacterType::Warrior, Save::CharacterInfo("Ari"));
    inventory->RefreshPlayerInfo();
    EXPECT_EQ(inventory->PlayerInfo()->playerNameText->text(), "Ari");

    // The tab strip: headers in capitals, a tap on the costume tab switches the list.
    Menus::InventoryView& list = *inventory->View();
    // The presenter's language handler is called directly to fill in the tab headers.
    inventory->OnLocalizing(Tallowpine::Localization::SystemLanguage::English);
    EXPECT_EQ(list.itemTabText->text(), "ITEM_BAG");
    EXPECT_EQ(list.materialTabText->text(), "MATERIAL");
    ASSERT_TRUE(list._tabs && list._tabs->tabCount() == 4);
    // The tap lands on the tab's "off" graphic, the one belonging to a tab that is not selected.
    // Costumes are tab 1 and items tab 0.
    Host::UI::Pointer::Click(list.costumeTabOff->gameObject());
    EXPECT_EQ(inventory->CurrentTab(), 1);
    Host::UI::Pointer::Click(list.itemTabOff->gameObject());
    EXPECT_EQ(inventory->CurrentTab(), 0);

    // The bag panel's costume button opens the level-up panel for that costume.
    auto levelled = MenuHooksCostume(Data::ItemType::Helm);
    player.EquipmentBag.AddItemToInventory(levelled, false);
    // Starting with 50 exp lets the level-up below show that earlier exp is kept and that the
    // surplus carries over into the next level.
    levelled->Exp = 50;
    // The two pieces to feed are chests while the levelled one is a helm, so the panel has to
    // accept costumes of another type.
    for (int i = 0; i < 2; ++i) player.EquipmentBag.AddItemToInventory(MenuHooksCostume(Data::ItemType::Chest), false);
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gold, 100.f);
    auto& panel = *inventory->Children().bagItemPanel;
    panel.Show();
    panel.RefreshItemInfo(levelled);
    ASSERT_TRUE(panel.View() && panel.View()->costumeUpgradeButton);
    Host::UI::Pointer::Click(panel.View()->costumeUpgradeButton->gameObject());
    ASSERT_TRUE(upgrade->IsShowing());
    EXPECT_EQ(upgrade->CostumeItem(), levelled);
    auto* upgradeView = view.GetComponentInChildren<Progression::CostumeUpgradeView>(true);
    ASSERT_NE(upgradeView, nullptr);
    EXPECT_TRUE(upgradeView->gameObject().activeSelf());
    // The costume's panel: its cell in its rarity's costume frame, its name and rarity in the
    // rarity's colour, its set and its level cap; not worn, no mark.
    EXPECT_EQ(upgrade->IconSource, static_cast<Items::ISlotIconSource*>(&hub->IconDatabase()));
    ItemsUiTest::NamedSlotIcons icons;
    // Swapping in a source with readable names lets the icon and the frame be checked as text. The
    // presenter keeps the raw pointer and uses it on later redraws, so icons is declared in the
    // test's own scope and not in a smaller block.
    upgrade->IconSource = &icons;
    // The panel has already been drawn with the database's icons, so it must be drawn again to
    // pick up the new source.
    upgrade->RefreshInfoView(levelled);
    ASSERT_TRUE(upgradeView->itemSlot && upgradeView->nameText && upgradeView->rarityText && upgradeView->setNameText);
    EXPECT_EQ(upgradeView->itemSlot->Item.get(), levelled.get());
    EXPECT_EQ(upgradeView->itemSlot->Icon(), "T/" + levelled->IconId());
    EXPECT_EQ(upgradeView->itemSlot->_frameImage->sprite, "T/CostumeFrame2");
    const Host::Color rare = Items::ItemDatabase::GetRarityColor(Data::ItemRarity::Rare);
    EXPECT_EQ(upgradeView->nameText->text(), levelled->Name());
    EXPECT_EQ(upgradeView->nameText->color, rare);
    EXPECT_EQ(upgradeView->rarityText->color, rare);
    EXPECT_EQ(upgradeView->setNameText->text(), levelled->SetName());
    EXPECT_EQ(upgradeView->maxLevelText->text(), "30");
    EXPECT_FALSE(upgradeView->equippedMark->activeSelf());
    // The bag holds four items, but only the two chests are offered: the sword is no costume, and
    // the levelled helm cannot be fed to itself.
    ASSERT_EQ(upgradeView->bagCells.size(), 2u);
    EXPECT_FALSE(upgradeView->buyMoreButton->gameObject().activeSelf());
    // The loop runs over a copy of the handles, so it stays valid even if a click makes the panel
    // change bagCells.
    for (const auto& cell : std::vector<Host::Handle<InventorySlot>>(upgradeView->bagCells)) cell->Click();
    EXPECT_EQ(upgradeView->levelText->text(), "Lvl 1");
    // Two pieces add 200 to the 50 exp already there, giving 250. Level 1 costs 120, which leaves
    // 130 towards the 150 of the next level. The price is 2 times 30, or 60 gold. All this is a
    // preview; the costume changes only on the upgrade button.
    EXPECT_EQ(upgradeView->progressText->text(), "130/150");
    EXPECT_EQ(upgradeView->priceText->text(), "60");
    ASSERT_EQ(upgradeView->selectedCells.size(), 2u);
    // A picked copy deselects; its bag cell picks it again.
    upgradeView->selectedCells[1]->Click();
    EXPECT_EQ(upgrade->SelectedList().size(), 1u);
    // Deselecting hides the cell but keeps it in the list, so index 1 can still be read here.
    EXPECT_FALSE(upgradeView->selectedCells[1]->gameObject().activeSelf());
    upgradeView->bagCells[1]->Click();
    Host::UI::Pointer::Click(upgradeView->upgradeButton->gameObject());
    // The upgrade now applies what the preview showed: level 1 with 130 exp left, 100 - 60 = 40
    // gold, and both chests gone from the bag.
    EXPECT_EQ(levelled->EnhanceLevel(), 1);
    EXPECT_FLOAT_EQ(levelled->Exp, 130.f);
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 40.f);
    EXPECT_EQ(player.EquipmentBag.Inventory().size(), 2u);  // the sword and the levelled helm
    // The button was hidden while there were pieces to feed. With both eaten the bag has none
    // left, so the panel offers to buy more.
    EXPECT_TRUE(upgradeView->buyMoreButton->gameObject().activeSelf());
    Host::UI::Pointer::Click(upgradeView->closeButton->gameObject());
    EXPECT_FALSE(upgrade->IsShowing());
    // Closing also drops the panel's costume, so the presenter does not hold on to an item that
    // may be sold later.
    EXPECT_FALSE(upgrade->CostumeItem());

    // The costume reforge on the bag panel: the Rare price in gems, taken once the roll is done.
    player.CurrencyBag.SetAmount(Data::CurrencyType::Gem, 80.f);
    panel.Show();
    panel.RefreshItemInfo(levelled);
    Host::UI::Pointer::Click(panel.View()->costumeReforgeButton->gameObject());
    ASSERT_TRUE(panel.View()->reforgeButton);
    Host::UI::Pointer::Click(panel.View()->reforgeButton->gameObject());
    // The ReforgeCost row prices a Rare costume at 50, so 80 gems become 30.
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
    // The bag now holds the worn sword, the Rare costume and the spare sword. Only the spare is
    // preselected, so neither the worn weapon nor the levelled costume is at risk.
    EXPECT_EQ(sellAll->Selection(), std::vector<Items::ItemPtr>{spare});
    Host::UI::Pointer::Click(sellAll->View()->sellButton->gameObject());
    auto* question = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(question, nullptr);
    question->OnClickYes();
    EXPECT_EQ(player.EquipmentBag.Inventory().size(), 2u);
    // The 40 gold left from the upgrade plus the spare's price of 15 make 55.
    EXPECT_FLOAT_EQ(player.CurrencyBag.GetCurrency(Data::CurrencyType::Gold).TotalAmountFloat(), 55.f);
    EXPECT_TRUE(player.CurrentEquipmentHandler().HasEquippedItem(Data::SlotType::Weapon));

    // Leaving the inventory ends the walk for good.
    inventory->Hide();
    EXPECT_TRUE(hub->TutorialSave->CompleteEnhanceItem);
    EXPECT_FALSE(inventory->TutorialRunning());
    // The flags change as soon as Hide returns, but the overlay's controller is looked for only
    // after another frame, which gives its removal time to take effect.
    Host::Engine::StepFrames(1, 1.f / 60.f);
    EXPECT_EQ(view.GetComponentInChildren<Stages::TutorialController>(true), nullptr);
    menu.Exit();
    Host::TemplateRegistry::Reset();
    Host::SaveGame::SaveStore::Reset();
    Data::Constant::Reset();
    // The folder is deleted last, after the save store has been reset and no longer points to it.
    std::filesystem::remove_all(saves);
}

// Opens the charge tutorial twice through the hub's service: once where its template cannot be
// loaded, and once through to its last page. The callback must report each outcome, and the
// tutorial must block scene transitions only while it is up.
TEST_F(MenuSceneHooksTest, TheChargeOverlayIsTheBuiltInTutorialOverTheBookAndReportsAFailedLoadAndItsExit) {
    const auto saves = std::filesystem::temp_directory_path() / ("charge-overlay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(saves);
    Host::SaveGame::SaveStore::SetFolder(saves);
    ServiceLocator::RegisterSceneManager(hub.get());
    Menus::MasteryScreenServices services;
    ASSERT_TRUE(MakeMenuSceneServices(*hub).masteryServices(services));
    hub->TutorialSave->CompleteWeaponMastery = true;
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;  // the save writes the hero's costumes
    Host::GameObject& root = Host::GameObject::CreateWithRect("MenuUI");
    root.AddComponent<Host::UI::Canvas>();
    auto& menu = root.AddComponent<Menus::MenuScenePresenter>();
    Tallowpine::UI::BaseScenePresenter& base = menu;
    base.Initialize(root.AddComponent<ChargeBookMenu>());
    auto& book = Host::GameObject::CreateWithRect("Book", &root.transform()).AddComponent<ChargeMasteryView>();

    std::vector<bool> ends;
    // Both attempts share this lambda, so ends collects one result per opening in order. It
    // captures the menu, the book and ends by reference, and all three outlive the callbacks.
    const auto open = [&] { services.openChargeTutorial(menu, book, [&](bool shown) { ends.push_back(shown); }); };
    // A template that cannot be read is reported as not shown, so the menu can ask again.
    Host::TemplateRegistry::SetFolder(saves);
    // The template folder is the empty save folder at this point, so the load fails. The callback
    // gets false and no tutorial presenter is left on the menu, which is what makes a second
    // attempt possible.
    open();
    Host::Engine::StepFrames(3, 1.f / 60.f);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(menu.HasViewPresenter<ChargeMasteryTutorialPresenter>());
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    open();
    // The load is not awaited here, so frames are stepped until the overlay is up and its
    // presenter can be found.
    Host::Engine::StepFrames(3, 1.f / 60.f);
    ASSERT_TRUE(menu.HasViewPresenter<ChargeMasteryTutorialPresenter>());
    // Transitions are switched off while the tutorial covers the book, and the check after the
    // last page confirms that they are switched back on.
    EXPECT_FALSE(Tallowpine::UI::TransitionMap::IsEnable());
    auto* overlay = Host::FindObjectsOfType<ChargeMasteryTutorialView>().front();
    Host::UI::PointerEventData press{};
    // Each click turns one page. The fourth one finishes the tutorial, which records it as
    // complete in the save, removes the presenter and reports true.
    for (int page = 0; page < 4; ++page) overlay->OnPointerClick(press);
    EXPECT_TRUE(hub->TutorialSave->CompleteChargeMastery);
    EXPECT_FALSE(menu.HasViewPresenter<ChargeMasteryTutorialPresenter>());
    EXPECT_TRUE(Tallowpine::UI::TransitionMap::IsEnable());
    EXPECT_EQ(ends, (std::vector<bool>{false, true}));
    Host::TemplateRegistry::Reset();
    Host::SaveGame::SaveStore::Reset();
    Data::Constant::Reset();
    std::filesystem::remove_all(saves);
}

}  // namespace
