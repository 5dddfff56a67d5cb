// The menu scene's entry: the first screen, the scene memories, the patch code, the VIP
// compensation and the back key's close-game question.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/pooling/PoolManager.h"
#include "framework/scenes/BaseSceneManager.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/AsyncViewLoader.h"
#include "framework/ui/ModalDialogManager.h"
#include "framework/ui/StockDialogTemplates.h"
#include "framework/ui/StockDialogs.h"
#include "framework/ui/TransitionMap.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/menus/adventure/MapSelectionPresenter.h"
#include "game/features/menus/adventure/StageDetailPresenter.h"
#include "game/core/GameModeManager.h"
#include "game/features/items/Boosters.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/progression/WeaponMastery.h"
#include "game/features/shop/screens/ShopScreen.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/input/Input.h"
#include "host/log/Log.h"
#include "host/core/Scene.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/actors/animation/AnimationTestKit.h"
#include "tests/game/features/menus/MenuTestSupport.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"
#include "game/features/shop/chests/ChestShops.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;
using Tallowpine::UI::TransitionMap;

// Enters the menu scene the way the hub does and checks what the player meets first: the main
// page, the hero screen, a tutorial walk or a remembered screen. Enter builds a small scene, lets
// layOut extend it, passes the services on and then runs the controller's Initialize and Enter.
// View loads wait in the fake assets until a test completes them, so it decides when one succeeds
// or fails. Tests may call Enter repeatedly: the memories, tutorial record and player data carry
// over, which makes the second call a later visit.
class MenuSceneSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        memoryHub = &MenuTest::StartMenuWorld(assets);
        hub = MakeBareHub();
        // The stock templates are registered before their table is handed to the dialog manager,
        // and the manager has its table before it is initialized.
        Tallowpine::UI::StockDialogTemplates::Register();
        dialogs = &Host::GameObject::Create("Dialogs").AddComponent<Tallowpine::UI::ModalDialogManager>();
        dialogs->modalDialogData = Tallowpine::UI::StockDialogTemplates::Table();
        dialogs->Initialize();
        Tallowpine::EventSystem::Messenger::AddListener("mainmenu", Host::Callback(*this, &MenuSceneSetupTest::OnMainMenu));
    }
    void TearDown() override {
        hub.reset();
        Tallowpine::UI::ViewAssets::Reset();
        // The transition map is static, and a test that stops in the middle of a walk leaves it
        // disabled. Without this the next test would start with back navigation off.
        TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Input::Reset();
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::Reset();
    }
    // Called with the scene's UI root before the scene starts.
    std::function<void(Host::GameObject& ui, Menus::MenuSceneServices& services)> layOut;
    // Builds a fresh controller and UI root on every call and does not remove those of an earlier
    // call. The controller field then points at the latest one, which is also the one Escape
    // drives.
    Menus::MenuScenePresenter& Enter(DeviceClass device = DeviceClass::HighEnd) {
        controller = &Host::GameObject::Create("MenuSceneController").AddComponent<MenuSceneController>();
        Host::GameObject& ui = Host::GameObject::CreateWithRect("MenuUI");
        Host::GameObject& main = Host::GameObject::CreateWithRect("Main", &ui.transform());
        main.AddComponent<Menus::MainView>();
        auto& menu = ui.AddComponent<Menus::MenuScenePresenter>();
        auto& shopLoader = Host::GameObject::CreateWithRect("ShopLoader", &ui.transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        // The shop loader only carries a reference. The request shows up in assets->pending under
        // this name, and no screen exists until the test delivers one.
        shopLoader._viewAssetReference = "ui/Shop";
        menu._shopLoader = &shopLoader;
        auto& panel = Host::GameObject::CreateWithRect("Loading", &ui.transform());
        // The loading panel starts hidden, because while it is up the back key asks nothing.
        panel.SetActive(false);
        menu._loadingPanel = &panel;
        controller->_scenePresenter = &menu;
        Menus::MenuSceneServices services;
        services.playerData = hub->PlayerData.get();
        services.tutorialSave = &tutorial;
        services.vipManager = hub->VipManager.get();
        services.dialogManager = dialogs;
        services.deviceClass = device;
        // Saving and quitting go into the same list as the shop action, so a test can check their
        // order too.
        services.saveGame = [this] { events.push_back("save"); };
        services.quit = [this] { events.push_back("quit"); };
        // Runs when the presenter exists and the default services are filled in, but before they
        // are handed over. A layout can therefore add views, set loaders on the presenter and
        // replace or add hooks.
        if (layOut) layOut(ui, services);
        menu.SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        // The services are already set at this point. Initialize takes the memory hub, and Enter
        // then decides on the first screen from the tutorial record and the memories.
        controller->Initialize(*memoryHub);
        controller->Enter();
        return menu;
    }
    // Notes the page's own count at each event, so the list shows how often the main page opened
    // and what it counted at that moment.
    void OnMainMenu(Menus::MainMenuPresenter* page) { openTimes.push_back(page->OpenTimes); }
    // The world map and its stage detail over the adventure sheet, which the stage-selection walk
    // points into, and the built-in overlay of that walk.
    struct WorldMap {
        // Must stay declared before maps: members are initialized in order of declaration, and
        // maps is built from this sheet.
        Data::RSDAsset core = AdventureScreens::AdventureCoreSheet();
        Stages::AdventureMapDatabase maps{core};
        GameModeManager modes;
        AdventureScreens::FakeAds ads;
    };
    std::unique_ptr<WorldMap> worldMap;
    void LayOutWorldMap(Host::GameObject& ui, Menus::MenuSceneServices& services) {
        Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
        // Created once and kept for the whole test, since the presenters of an earlier entry may
        // still refer to its maps, modes and ads when the scene is entered again.
        if (!worldMap) worldMap = std::make_unique<WorldMap>();
        // The builder below dereferences the booster database, so a hub that comes without one is
        // given an empty one first.
        if (!hub->BoosterDatabase) hub->BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
        AdventureScreens::BuildWorldMapViews(ui);
        AdventureScreens::BuildStageDetailView(ui);
        // The hook is stored here and called later by the scene, so it reads the hub and the world
        // map as they are at that time. The fixture must outlive it.
        services.buildMapSelection = [this](Menus::MenuScenePresenter& scene) {
            // The stage detail is made first because the map selection takes it as an argument.
            auto detail = std::make_shared<StageDetailPresenter>(
                scene, scene.transform(), *hub->PlayerData, *hub->BoosterDatabase, worldMap->maps,
                hub->PlayerData->AdventureProgression, *hub->EnergyController, *hub->ItemDatabase,
                *hub->VipManager, Memory(), TestHooks::StubUnsetHooks(StageDetailServices{}));
            return std::make_shared<MapSelectionPresenter>(
                scene, scene.transform(), detail, nullptr, *hub->PlayerData, worldMap->maps,
                hub->PlayerData->AdventureProgression, nullptr, *hub->LootHandler, *hub->Storage,
                worldMap->modes, worldMap->ads, TestHooks::StubUnsetHooks(MapSelectionServices{}));
        };
    }
    Tallowpine::SceneManagement::ShortTermMemory& Memory() { return *memoryHub->GetShortTermMemory(); }
    static void Frame() { Host::Engine::Step(0.05f); }
    // The scene's frame with Escape down, as the hub runs it for the current scene.
    void Escape() {
        Host::Input::TapBackKey();
        Frame();  // the key is down from this frame's start
        // Nothing in this fixture runs the scene's own frame, so the presenter is executed by hand
        // after the engine step.
        controller->ScenePresenter()->Execute();
    }

    BareHubPtr hub;
    MenuTest::MemoryHub* memoryHub = nullptr;
    Tallowpine::UI::ModalDialogManager* dialogs = nullptr;
    MenuSceneController* controller = nullptr;
    // The services point at this very object, so a change made between two entries is seen by the
    // next one.
    Save::TutorialSave tutorial;
    std::vector<int> openTimes;
    std::vector<std::string> events;
    // Shared with the fake world set up in SetUp. Its pending list keeps a path and a callback per
    // request and is not emptied on a new entry.
    std::shared_ptr<MenuTest::FakeViewAssets> assets = std::make_shared<MenuTest::FakeViewAssets>();
};

TEST_F(MenuSceneSetupTest, TheBackgroundFollowsTheDeviceClassAndHoldsBothMarkers) {
    // Only the low-end class has a background of its own. The middle and high classes share the
    // plain path.
    EXPECT_STREQ(Menus::MenuScenePresenter::HomeBackgroundPath(DeviceClass::LowEnd), "UI/UI_Menu_Background_LowEnd");
    EXPECT_STREQ(Menus::MenuScenePresenter::HomeBackgroundPath(DeviceClass::MidEnd), "UI/UI_Menu_Background");
    EXPECT_STREQ(Menus::MenuScenePresenter::HomeBackgroundPath(DeviceClass::HighEnd), "UI/UI_Menu_Background");
    // Both flags are needed for a plain main page: the first keeps the hero screen away, the
    // second the stage-selection walk.
    tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
    Enter(DeviceClass::LowEnd);
    EXPECT_NE(Host::FindObjectOfType<Menus::MainView>(), nullptr);
}

TEST_F(MenuSceneSetupTest, AHeroAlreadyMadeSeesTheMainPageWhileAFirstRunSeesNothingYet) {
    tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
    Menus::MenuScenePresenter& menu = Enter();
    ASSERT_TRUE(menu.MainMenu());
    EXPECT_TRUE(menu.MainMenu()->IsShowing());
    // One event with count 1 means that the page opened exactly once during the entry. Hiding and
    // showing it by hand then adds the 2.
    EXPECT_EQ(openTimes, std::vector<int>{1});
    menu.MainMenu()->Hide();
    menu.MainMenu()->Show();
    EXPECT_EQ(openTimes, (std::vector<int>{1, 2}));

    // A blank record clears both flags in place, which makes the next entry a first run.
    tutorial = Save::TutorialSave{};
    Menus::MenuScenePresenter& firstRun = Enter();
    // This scene has no hero screen loader, so a first run leaves no presenter active, not even
    // the main page.
    EXPECT_TRUE(firstRun.ActivePresenter().empty());
}

TEST_F(MenuSceneSetupTest, PendingMemoriesRunInOrderAndAShopMemoryWaitsForTheShopToShow) {
    tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
    // Three records for three outcomes: the main page can be shown at once, the shop has to be
    // loaded first, and the inventory has no loader in this scene.
    Memory().Remember(Menus::MainShowViewMemory(typeid(Menus::MainMenuPresenter)));
    Memory().Remember(Menus::MemoryOpenShop([this](ShopPresenter&) { events.push_back("shop action"); }));
    Memory().Remember(Menus::MemoryOpenInventory());
    Menus::MenuScenePresenter& menu = Enter();
    EXPECT_FALSE(Memory().HasMemory<Menus::MainShowViewMemory>());
    EXPECT_FALSE(Memory().HasMemory<Menus::MemoryOpenInventory>());  // forgotten at once, though no loader
    EXPECT_TRUE(Memory().HasMemory<Menus::MemoryOpenShop>());
    // The inventory record made no request, so the shop's is the only one waiting.
    ASSERT_EQ(assets->pending.size(), 1u);
    EXPECT_EQ(assets->pending[0].first, "ui/Shop");

    // A failed load leaves the record for the next entry.
    assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Failed, nullptr);
    EXPECT_TRUE(Memory().HasMemory<Menus::MemoryOpenShop>());
    EXPECT_TRUE(events.empty());

    // The unfinished record is still there when a new one is remembered. The single "shop action"
    // at the end shows that the new record took its place and was not added to it.
    Memory().Remember(Menus::MemoryOpenShop([this](ShopPresenter&) { events.push_back("shop action"); }));
    (void)menu;
    Enter();
    // The failed request still holds index 0, so the request of the second entry is index 1.
    ASSERT_EQ(assets->pending.size(), 2u);
    // The screen is created under the assets scene, as a loaded template would be, and not as a
    // part of the running menu.
    Host::GameObject& screen = Host::GameObject::CreateWithRect("Screen", Host::Scenes::Assets());
    // No frame is stepped after this call, so showing the shop, running the action and forgetting
    // the record all have to happen within it.
    assets->pending[1].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, &screen);
    EXPECT_EQ(events, std::vector<std::string>{"shop action"});
    EXPECT_FALSE(Memory().HasMemory<Menus::MemoryOpenShop>());
}

// The VIP compensation is the hub's after-load business: the menu leaves it alone.
TEST_F(MenuSceneSetupTest, ThePatchCodeWaitsForEveryWalkAndTheMenuPaysNoVipCompensation) {
    // These two are only some of the walks. With the rest open, the patch code has to stay "old".
    tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
    hub->PlayerData->PlayerInfo.PatchCode = "old";
    // Sets up a payment that would be visible: 40 points outstanding and the flag raised. Neither
    // the points nor the flag may change when the menu is entered.
    hub->VipManager->TotalPointCompensatedForOldPlayer = 40;
    hub->VipManager->CompensatedVipPointsForOldPlayer = true;
    const int points = hub->VipManager->VipPoints();
    Enter();
    EXPECT_EQ(hub->PlayerData->PlayerInfo.PatchCode, "old");
    EXPECT_EQ(hub->VipManager->VipPoints(), points);
    EXPECT_TRUE(hub->VipManager->CompensatedVipPointsForOldPlayer);

    // Marks the remaining walks as done too, which is the only change between this entry and the
    // one before.
    tutorial.FinishTut();
    Enter();
    EXPECT_EQ(hub->PlayerData->PlayerInfo.PatchCode, "PatchCode");  // no table loaded: the key itself
}

TEST_F(MenuSceneSetupTest, EscapeAsksToCloseTheGameUnlessTheLoadingPanelIsUp) {
    tutorial.CompleteCharacterCreation = tutorial.CompleteSelectStage = true;
    Menus::MenuScenePresenter& menu = Enter();
    menu.SetActiveLoadingPanel(true);
    // The key press is swallowed while the panel is up, so no question may appear, neither now nor
    // once the panel is gone.
    Escape();
    EXPECT_EQ(Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>(), nullptr);
    menu.SetActiveLoadingPanel(false);

    Escape();
    auto* dialog = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    // The page is hidden by hand, so the check after the second press can tell that closing the
    // question brought it back.
    menu.MainMenu()->Hide();
    Escape();  // the second one closes the question, and the page comes back
    EXPECT_TRUE(menu.MainMenu()->IsShowing());
    // Closing the question with the back key counts as a no: nothing was saved and the game did
    // not quit.
    EXPECT_TRUE(events.empty());
    // Twenty frames of 0.05 make one second, enough for the dialog to close and be put away.
    // Otherwise the next search could find the old one.
    for (int frame = 0; frame < 20; ++frame) Frame();  // the closed question goes back to its pool
    EXPECT_EQ(Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>(), nullptr);

    Escape();
    dialog = Host::FindObjectOfType<Tallowpine::UI::YesNoDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->OnClickYes();
    // The order matters: the game has to be saved before it quits.
    EXPECT_EQ(events, (std::vector<std::string>{"save", "quit"}));
}

// The stage-selection walk opens over the main page (from the built-in overlay) while the hero is made
// and the stage selection is not, and stays away once it is.
TEST_F(MenuSceneSetupTest, TheStageSelectionWalkOpensOverTheMainPageUntilItIsDone) {
    // The walk needs the map views to point at, so this entry lays out the world map on top of the
    // basic scene.
    layOut = [this](Host::GameObject& ui, Menus::MenuSceneServices& services) { LayOutWorldMap(ui, services); };
    tutorial.CompleteCharacterCreation = true;
    Menus::MenuScenePresenter& menu = Enter();
    // The walk does not have to be there as soon as Enter returns, so a few frames are allowed for
    // it to open.
    for (int frame = 0; frame < 5; ++frame) Frame();
    ASSERT_TRUE(menu.HasViewPresenter<SelectStageTutorialPresenter>());
    EXPECT_TRUE(menu.MainMenu()->IsShowing());
    // While the walk runs, back navigation is off and the walk itself is on the blacklist, so the
    // back key cannot step out of it or return to it.
    EXPECT_FALSE(TransitionMap::IsEnable());
    EXPECT_TRUE(TransitionMap::IsBlacklisted(typeid(SelectStageTutorialPresenter)));

    tutorial.CompleteSelectStage = true;
    Menus::MenuScenePresenter& later = Enter();
    for (int frame = 0; frame < 5; ++frame) Frame();
    // The same wait is used as before, so a walk that opens late would be noticed here as well.
    EXPECT_FALSE(later.HasViewPresenter<SelectStageTutorialPresenter>());
    // The first visit left back navigation off, so the second entry has to end with it on.
    EXPECT_TRUE(TransitionMap::IsEnable());
}

// A first run: the hero figure loads, the hero screen opens in its tutorial mode with back navigation
// and the top bar off; each of its hidings in this visit brings both back, and the first one starts
// the stage-selection walk.
TEST_F(MenuSceneSetupTest, AFirstRunOpensTheHeroScreenAndEveryHidingBringsBackNavigation) {
    Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
    // A skeleton without slots is enough here, because this test checks that the figure loads and
    // not what it wears. The animations still have to match the weapon's prefix: "GS/" plus
    // "idle".
    const SkeletonDataHandle skeleton = AnimationTestKit::Parse(
        R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default", "attachments": {}}],
            "animations": [{"name": "GS/idle", "duration": 1}, {"name": "idle", "duration": 1}]})",
        "figure");
    auto mastery = std::make_shared<Progression::WeaponMasteryRuntime>();
    mastery->MasteryType = Data::ItemType::GreatSword;
    mastery->AnimationPrefix = "GS/";
    // The skeleton is captured by value, so the loader does not depend on this test's local
    // variable.
    mastery->SkeletonLoader = [skeleton]() -> Host::Task<SkeletonDataHandle> { co_return skeleton; };
    hub->PlayerData->MasteryDatabase.AddMastery(mastery);
    Host::TemplateRegistry::Register("menu-hero", [skeleton](Host::GameObject& root) {
        Host::GameObject& graphic = Host::GameObject::Create("Graphic", &root.transform());
        AnimationTestKit::AddSkeleton(graphic, skeleton);
        root.AddComponent<Character::PlayerAnimationEngine>()._graphicTransform = Host::Handle<Host::Transform>(graphic.transform());
        root.AddComponent<Character::Actor>();
    });
    // Replaces the fixture's layout hook before Enter runs it: the world map for the later walk, a
    // top bar to watch, and the figure template and hero screen loader that a first run needs.
    layOut = [this](Host::GameObject& ui, Menus::MenuSceneServices& services) {
        LayOutWorldMap(ui, services);
        services.buildTopBar = [](Menus::MenuScenePresenter& scene, std::shared_ptr<Tallowpine::UI::BaseViewPresenter>) {
            return std::make_shared<Menus::TopBarPresenter>(scene, scene.transform());
        };
        // The presenter can be fetched here because Enter adds it to the UI root before it calls
        // the layout.
        auto& menu = *ui.GetComponent<Menus::MenuScenePresenter>();
        menu.playerFigureTemplate = Host::TemplateRegistry::Get("menu-hero");
        auto& loader = Host::GameObject::CreateWithRect("HeroLoader", &ui.transform()).AddComponent<Tallowpine::UI::AsyncViewLoader>();
        loader._viewAssetReference = "ui/CharacterSelection";
        menu.characterSelectionLoader = &loader;
    };
    Menus::MenuScenePresenter& menu = Enter();
    // One frame is given to the figure's loading.
    Frame();
    EXPECT_NE(menu.PlayerUI(), nullptr);
    // Until the hero screen arrives nothing is active, so the main page does not flash up in
    // between.
    EXPECT_TRUE(menu.ActivePresenter().empty());
    ASSERT_EQ(assets->pending.size(), 1u);
    EXPECT_EQ(assets->pending[0].first, "ui/CharacterSelection");
    Host::GameObject& screen = Host::GameObject::CreateWithRect("Screen", Host::Scenes::Assets());
    // Completing the load is enough to show the screen: the checks that follow run without another
    // frame.
    assets->pending[0].second(Tallowpine::UI::AsyncOperationStatus::Succeeded, &screen);
    auto heroes = menu.GetViewPresenter<Menus::CharacterSelectionPresenter>();
    ASSERT_TRUE(heroes);
    EXPECT_TRUE(heroes->IsShowing());
    EXPECT_TRUE(heroes->IsTutorialMode);
    // In tutorial mode the player must not leave the hero screen, so back navigation, the top bar
    // and the main page are all expected to be away.
    EXPECT_FALSE(TransitionMap::IsEnable());
    ASSERT_TRUE(menu.TopBar());
    EXPECT_FALSE(menu.TopBar()->IsShowing());
    EXPECT_FALSE(menu.MainMenu()->IsShowing());

    // Round 0 is the first hiding, which also starts the walk. Round 1 shows and hides the screen
    // again within the same visit.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round > 0) {
            heroes->Show();
            // Switched off by hand, so the check after the hiding shows that the hiding itself
            // switched it on again.
            TransitionMap::Disable();
        }
        heroes->Hide();
        for (int frame = 0; frame < 5; ++frame) Frame();
        EXPECT_TRUE(menu.TopBar()->IsShowing());
        if (round == 0) {
            // The walk comes up over the page and keeps back navigation off itself.
            EXPECT_TRUE(menu.HasViewPresenter<SelectStageTutorialPresenter>());
            EXPECT_FALSE(TransitionMap::IsEnable());
        } else {
            // No new walk holds back navigation off after the second hiding, so it has to be on.
            EXPECT_TRUE(TransitionMap::IsEnable());
        }
    }
}

// The built-in backgrounds, one per device class, each with the hero's marker first and the pet's second.
TEST(MenuHomeBackgroundTest, BothBuiltInBackgroundsHoldTheFigureMarkersInOrder) {
    // This test uses no fixture, so it clears the engine itself, once before and once after.
    Host::Engine::Reset();
    Host::TemplateRegistry::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "templates");
    // The middle class is left out because it has the same path as the high class.
    for (const DeviceClass device : {DeviceClass::LowEnd, DeviceClass::HighEnd}) {
        SCOPED_TRACE(Menus::MenuScenePresenter::HomeBackgroundPath(device));
        const Host::Handle<Host::GameObject> background = Host::TemplateRegistry::Get(Menus::MenuScenePresenter::HomeBackgroundPath(device));
        ASSERT_TRUE(background);
        // Exactly two children are asserted before they are read by index. A child added to the
        // background, even after the markers, fails here.
        ASSERT_EQ(background->transform().childCount(), 2);
        EXPECT_EQ(background->transform().GetChild(0).gameObject().name(), "PlayerPosition");
        EXPECT_EQ(background->transform().GetChild(1).gameObject().name(), "PetPosition");
    }
    Host::Engine::Reset();
}

}  // namespace
