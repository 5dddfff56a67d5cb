// The adventure road from a new profile: the menu's adventure button, the world map, stage 1-1 and
// Play, with the select-stage overlay stepping along; and the charge-mastery overlay's pages.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/scenes/ShortTermMemory.h"
#include "framework/ui/TransitionMap.h"
#include "game/core/GameModeManager.h"
#include "game/core/MapSelectionMemory.h"
#include "game/data/save/QuestRecords.h"
#include "game/features/items/Boosters.h"
#include "game/features/menus/ChargeMasteryPresenter.h"
#include "game/features/menus/MainView.h"
#include "game/features/menus/MenuMemories.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/adventure/AdventureMenu.h"
#include "game/features/menus/adventure/FeatureTutorials.h"
#include "game/features/profile/SceneMemories.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/features/stages/AdventureSceneController.h"
#include "game/features/stages/adventure/AdventureMapDatabase.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/ui/Selectable.h"
#include "game/features/profile/PlayerGameplayData.h"
#include "tests/game/core/HookStubs.h"
#include "tests/game/features/menus/adventure/AdventureScreenSupport.h"

namespace {

using namespace Framework;
using namespace AdventureScreens;
using Data::Difficulty;
using Tallowpine::UI::TransitionMap;

// Runs the adventure menu as a new player would meet it, with real presenters and views built by
// hand, and follows the two tutorial overlays that lie over it. Clicks are made by invoking the
// buttons or the view's pointer handler. Results are read from the views, the tutorial record, the
// count of saves and the short-term memory that is handed to the next scene. The overlays also
// switch the global transition map off while they run. The hub and the profile are built before
// the presenters that use them and dropped after them.
InstructionView& Box(Host::GameObject& parent, const char* name) { return ChildWith<InstructionView>(parent, name); }

class MenuController : public Host::Behaviour {};

class AdventureRoadTest : public ::testing::Test {
protected:
    // Builds from the bottom up: hub, profile and map data, then the views, then the stage detail,
    // and last the world map that is given the detail presenter.
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
        hub = MakeBareHub();
        Data::Constant::CurrentCharacter = Data::CharacterType::Warrior;
        profile = std::make_unique<RoomyProfile>(*hub);
        // The sheet is a member declared before the map database made from it, so it is destroyed
        // after the database.
        core = AdventureCoreSheet();
        maps = std::make_unique<Stages::AdventureMapDatabase>(core);
        hub->BoosterDatabase = std::make_shared<Items::BoosterDatabase>();
        // Exactly what the first stage costs: pressing Play takes the energy from 4 to 0.
        hub->EnergyController->SetEnergy(4);

        root = &Host::GameObject::CreateWithRect("MenuUI");
        root->AddComponent<Host::UI::Canvas>();
        scene = &root->AddComponent<Menus::MenuScenePresenter>();
        controller = &root->AddComponent<MenuController>();
        // Requests for another scene are recorded in loads, where the test can read which
        // controller was asked for.
        InstallSceneLoads(*controller, loads);
        Host::GameObject& mainObject = Child(*root, "Main");
        // Stays inactive until its button is in place, so the view is complete when it becomes
        // active.
        mainObject.SetActive(false);
        mainView = &mainObject.AddComponent<Menus::MainView>();
        Host::GameObject& adventure = Child(mainObject, "AdventureGroup");
        mainView->_adventureButton = &adventure.AddComponent<Tallowpine::UI::MenuButton>();
        mainView->_adventureButton->_button = &adventure.AddComponent<Host::UI::Button>();
        mainObject.SetActive(true);
        views = BuildWorldMapViews(*root);
        BuildStageDetailView(*root);
        scene->Initialize(*controller);

        StageDetailServices detailServices;
        // Supplies the player data for the stage; the hooks not set here are filled by
        // StubUnsetHooks.
        detailServices.CreateLocalPlayerData = [] { return PlayerGameplayData(); };
        auto detail = std::make_shared<StageDetailPresenter>(
            *scene, root->transform(), profile->player, *hub->BoosterDatabase, *maps,
            profile->player.AdventureProgression, *hub->EnergyController, *hub->ItemDatabase,
            *hub->VipManager, memory, TestHooks::StubUnsetHooks(detailServices));
        worldMap = std::make_shared<MapSelectionPresenter>(
            *scene, root->transform(), detail, nullptr, profile->player, *maps,
            profile->player.AdventureProgression, nullptr, *hub->LootHandler, profile->storage, modes, ads,
            TestHooks::StubUnsetHooks(MapSelectionServices{}));
        scene->AddViewPresenter(worldMap);

        // The overlay's view template, as the asset "Tutorial_SelectStageView" lays it out.
        overlayTemplate = &Host::GameObject::CreateWithRect("Tutorial_SelectStageView");
        overlayTemplate->SetActive(false);
        auto& overlayView = overlayTemplate->AddComponent<SelectStageTutorialView>();
        overlayView.panel = &overlayTemplate->AddComponent<Host::UI::Canvas>();
        overlayView.clickAdventureTut = &Box(*overlayTemplate, "ClickAdventure");
        overlayView.clickStageTut = &Box(*overlayTemplate, "ClickStage");
        overlayView.clickFightTut = &Box(*overlayTemplate, "ClickFight");
    }
    // The overlay was started on the main view and the world map, so it goes first, and the hub
    // goes last because the profile is built on it. The transition map is a global switch that an
    // overlay turns off; turning it on here keeps a test that ends midway from affecting the next.
    void TearDown() override {
        overlay.reset();
        worldMap.reset();
        profile.reset();
        hub.reset();
        TransitionMap::Enable();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Constant::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // Returns null when the overlay has no reason to start. Each call uses the fixture's record,
    // so setting a flag there changes the outcome of the next call, and each save adds one to
    // saves.
    std::shared_ptr<SelectStageTutorialPresenter> StartOverlay() {
        return StartSelectStageTutorial(*scene, *overlayTemplate, tutorial, true, [this] { ++saves; }, *mainView, *worldMap);
    }
    // Valid only once overlay holds a started presenter. Tests look at the running view through
    // this, not at the template.
    SelectStageTutorialView& Overlay() { return *overlay->View(); }

    BareHubPtr hub;
    std::unique_ptr<RoomyProfile> profile;
    Data::RSDAsset core;
    std::unique_ptr<Stages::AdventureMapDatabase> maps;
    Host::GameObject* root = nullptr;
    Menus::MenuScenePresenter* scene = nullptr;
    MenuController* controller = nullptr;
    Menus::MainView* mainView = nullptr;
    SceneLoads loads;
    WorldMapViews views;
    Tallowpine::SceneManagement::ShortTermMemory memory;
    GameModeManager modes;
    FakeAds ads;
    std::shared_ptr<MapSelectionPresenter> worldMap;
    Host::GameObject* overlayTemplate = nullptr;
    std::shared_ptr<SelectStageTutorialPresenter> overlay;
    Save::TutorialSave tutorial;
    int saves = 0;
};

TEST_F(AdventureRoadTest, ANewPlayerGoesFromTheMenuIntoStageOneOne) {
    // Connects the adventure button to the world map. Without this the click below would open
    // nothing.
    SetUpAdventureEntry(*mainView, worldMap, memory);
    overlay = StartOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(TransitionMap::IsEnable());
    EXPECT_TRUE(Overlay().clickAdventureTut->IsActive());
    EXPECT_TRUE(Overlay().panel->overrideSorting);
    // The overlay puts this canvas on the button's group to lift it above the panel. It is removed
    // later, so the pointer must not be used after the world map opens.
    Host::UI::Canvas* raised = mainView->AdventureButtonGroup()->GetComponent<Host::UI::Canvas>();
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->sortingOrder, 50);

    mainView->_adventureButton->_button->onClick.Invoke();
    ASSERT_TRUE(worldMap->IsShowing());
    EXPECT_FALSE(Overlay().clickAdventureTut->IsActive());
    EXPECT_TRUE(Overlay().clickStageTut->IsActive());
    // A step of zero seconds lets the removal take effect without moving time on.
    Host::Engine::Step(0.f);
    EXPECT_EQ(mainView->AdventureButtonGroup()->GetComponent<Host::UI::Canvas>(), nullptr);  // the added canvas is gone

    // Slot 0 is stage 1-1, the same level that the selection is compared with at the end as
    // difficulty Normal and indexes 0, 0.
    views.map->stageSlots[0]->button->onClick.Invoke();
    ASSERT_TRUE(worldMap->StageDetail()->IsShowing());
    EXPECT_TRUE(Overlay().clickFightTut->IsActive());
    // The fight group draws above the panel while its box is shown.
    EXPECT_TRUE(worldMap->StageDetail()->View()->fightButtonGroup->GetComponent<Host::UI::Canvas>()->overrideSorting);

    // One press does everything checked below: it ends the overlay, saves once, fills the memory,
    // takes the energy and asks for the adventure scene.
    worldMap->StageDetail()->View()->playButton->onClick.Invoke();
    EXPECT_TRUE(tutorial.CompleteSelectStage);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(Overlay().clickFightTut->IsActive());
    EXPECT_FALSE(worldMap->StageDetail()->View()->fightButtonGroup->GetComponent<Host::UI::Canvas>()->overrideSorting);
    // The scene has let go of the overlay, but the fixture's own pointer keeps it alive, so its
    // boxes can still be examined.
    EXPECT_FALSE(scene->HasViewPresenter<SelectStageTutorialPresenter>());
    for (auto* box : {Overlay().clickAdventureTut.get(), Overlay().clickStageTut.get(), Overlay().clickFightTut.get()})
        EXPECT_EQ(box->transform().parent(), overlay->Transform());

    const auto selection = memory.RetrieveMemory<Stages::MapSelectionMemory>();
    ASSERT_TRUE(selection);
    // Compares addresses: the selection must hold the map database's own level, not an equal copy.
    EXPECT_EQ(selection->Level().get(), maps->GetLevelData(Difficulty::Normal, 0, 0));
    EXPECT_TRUE(memory.HasMemory<UseBoosterMemory>());
    EXPECT_TRUE(memory.HasMemory<Stages::LocalPlayerMemory>());
    EXPECT_EQ(hub->EnergyController->CurrentEnergy(), 0);
    EXPECT_EQ(loads.asked, std::vector<std::type_index>{typeid(Stages::AdventureSceneController)});
}

TEST_F(AdventureRoadTest, TheOverlayStaysAwayOnceItsFlagIsSetAndTheWorldMapReopensWhenNamed) {
    tutorial.CompleteSelectStage = true;
    // Two separate reasons keep the overlay away: here the finished flag, and below, with a fresh
    // record, the false passed in place of true. As neither call starts anything, the transition
    // map stays on.
    EXPECT_FALSE(StartOverlay());
    Save::TutorialSave noHero;
    EXPECT_FALSE(StartSelectStageTutorial(*scene, *overlayTemplate, noHero, false, {}, *mainView, *worldMap));
    EXPECT_TRUE(TransitionMap::IsEnable());

    // The memory names the view to open by its type. Setting up the entry shows the world map
    // without a click and uses the memory up, so it will not open again the next time.
    memory.Remember(Menus::MainShowViewMemory(typeid(MapSelectionPresenter)));
    SetUpAdventureEntry(*mainView, worldMap, memory);
    EXPECT_TRUE(worldMap->IsShowing());
    EXPECT_FALSE(memory.HasMemory<Menus::MainShowViewMemory>());
}

TEST_F(AdventureRoadTest, TheChargeMasteryOverlayFollowsTheWeaponMasteryOneAndSavesAtItsLastPage) {
    Host::GameObject& book = Child(*root, "ChargeBook");
    book.SetActive(false);
    auto& chargeView = book.AddComponent<ChargeMasteryView>();
    chargeView.bookGroup = &Child(book, "Book");
    chargeView.rightPageGroup = &Child(book, "RightPage");
    Host::GameObject& chargeTemplate = Host::GameObject::CreateWithRect("Tutorial_ChargeMastery");
    chargeTemplate.SetActive(false);
    auto& view = chargeTemplate.AddComponent<ChargeMasteryTutorialView>();
    view.panel = &chargeTemplate.AddComponent<Host::UI::Canvas>();
    view.introTut = &Box(chargeTemplate, "Intro");
    view.bonusInfoTut = &Box(chargeTemplate, "BonusInfo");
    view.bookTut = &Box(chargeTemplate, "Book");
    view.changePageTut = &Box(chargeTemplate, "ChangePage");
    view.endTut = &Box(chargeTemplate, "End");
    // Every call reads the same record, so the three calls below differ only by the flags set in
    // between.
    const auto start = [&] { return StartChargeMasteryTutorial(*scene, chargeTemplate, tutorial, [this] { ++saves; }, chargeView); };

    EXPECT_FALSE(start());  // the weapon-mastery overlay is not finished
    // This flag is what was holding the overlay back; the next call starts it.
    tutorial.CompleteWeaponMastery = true;
    auto charge = start();
    ASSERT_TRUE(charge);
    EXPECT_FALSE(TransitionMap::IsEnable());
    ChargeMasteryTutorialView& shown = *charge->View();
    EXPECT_TRUE(shown.introTut->IsActive());
    Host::UI::PointerEventData press{};
    // The first press goes from the intro straight to the book page. The box moves under the
    // book's group, which is raised above the panel for as long as that page shows.
    shown.OnPointerClick(press);
    EXPECT_TRUE(shown.bookTut->IsActive());
    EXPECT_TRUE(chargeView.bookGroup->GetComponent<Host::UI::Canvas>()->overrideSorting);
    EXPECT_EQ(shown.bookTut->transform().parent(), &chargeView.bookGroup->transform());
    shown.OnPointerClick(press);
    EXPECT_FALSE(chargeView.bookGroup->GetComponent<Host::UI::Canvas>()->overrideSorting);  // hidden box, control back behind
    EXPECT_TRUE(shown.changePageTut->IsActive());
    // Nothing is saved while pages remain. The next press opens the last page, and opening it sets
    // the flag and saves, before the player has dismissed it.
    EXPECT_EQ(saves, 0);
    shown.OnPointerClick(press);
    EXPECT_TRUE(shown.endTut->IsActive());
    EXPECT_TRUE(tutorial.CompleteChargeMastery);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(shown.bonusInfoTut->IsActive());
    // The closing press only takes the overlay out of the scene and turns the transition map back
    // on. The flag set earlier then makes a further start return null.
    shown.OnPointerClick(press);
    EXPECT_FALSE(scene->HasViewPresenter<ChargeMasteryTutorialPresenter>());
    EXPECT_TRUE(TransitionMap::IsEnable());
    EXPECT_FALSE(start());
}

}  // namespace
