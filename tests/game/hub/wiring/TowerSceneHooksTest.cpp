// The hub's side of the tower: the tower screen it opens over the menu's screens when the menu
// finds the tower's marker, built from the hub's tower table and progress and the built-in tower.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/ui/BaseViewPresenter.h"
#include "game/core/ServiceLocator.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerScreens.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "game/features/stages/tower/TowerMemories.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameScenes.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/scenes/TowerScene.h"
#include "game/hub/wiring/MenuTowerScreen.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/scenes/SceneLoader.h"
#include "host/ui/Canvas.h"
#include "game/features/shop/chests/ChestShops.h"
#include "tests/game/core/HookStubs.h"

namespace {

using namespace Framework;

class TowerSceneHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
        hub = MakeBareHub();
        std::vector<std::shared_ptr<TowerFloorData>> rows;
        for (int id = 0; id < 4; ++id) {
            rows.push_back(std::make_shared<TowerFloorData>());
            rows.back()->FloorId = id;
            rows.back()->Usable = true;
        }
        hub->TowerDatabase = std::make_shared<TowerDatabase>(rows);
        *hub->towerProgress = Stages::TowerProgression(*hub->TowerDatabase);
        hub->towerProgress->SetFloorCompletion(0, true);
    }
    void TearDown() override {
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The menu scene's controller and its screens over the hub (the bare hub keeps no scene
    // memory, so the marker's road is the menu's own: the opener is called as it calls it).
    MenuSceneController& Menu() {
        auto& menu = Host::GameObject::Create("MenuSceneController").AddComponent<MenuSceneController>();
        auto& ui = Host::GameObject::CreateWithRect("MenuUI");
        ui.AddComponent<Host::UI::Canvas>().renderMode = Host::UI::RenderMode::ScreenSpaceCamera;
        menu._scenePresenter = &ui.AddComponent<Menus::MenuScenePresenter>();
        menu.Initialize(*hub);
        return menu;
    }
    // The game's scenes, the tower's built as the game's loading hub builds it (the bare hub never
    // wakes to load scenes itself).
    void RegisterTowerScene() {
        GameScenes::Register();
        Host::SceneLoader::Register(Stages::kTowerScene, [this](Host::Scene& scene) {
            Stages::BuildTowerScene(scene, Stages::MakeTowerSceneHooks(*hub));
        });
    }
    BareHubPtr hub;
};

TEST_F(TowerSceneHooksTest, TheTowerScreenOpensOverTheMenuOnTheCurrentFloorAndOpensAgainAsItWas) {
    MenuSceneController& menu = Menu();
    Stages::OpenTowerScreenOverMenu(menu, *hub);
    auto* screens = menu.ScenePresenter();
    ASSERT_TRUE(screens->HasViewPresenter<Stages::TowerSelectionPresenter>());
    auto selection = screens->GetViewPresenter<Stages::TowerSelectionPresenter>();
    EXPECT_TRUE(selection->IsShowing());
    ASSERT_NE(selection->Tower(), nullptr);  // the built-in tower template
    Stages::TowerBuildController* tower = selection->Tower();
    EXPECT_EQ(tower->Floors().size(), 4u);
    ASSERT_NE(selection->CurrentFloor(), nullptr);
    EXPECT_EQ(selection->CurrentFloor()->Id, 1);
    auto* canvas = screens->gameObject().GetComponent<Host::UI::Canvas>();
    EXPECT_EQ(canvas->renderMode, Host::UI::RenderMode::ScreenSpaceOverlay);

    selection->Hide();
    EXPECT_EQ(canvas->renderMode, Host::UI::RenderMode::ScreenSpaceCamera);
    Stages::OpenTowerScreenOverMenu(menu, *hub);
    EXPECT_TRUE(selection->IsShowing());
    EXPECT_EQ(selection->Tower(), tower);
}

// The game's "Tower" scene: the controller and its screens with the tower's views, in the game's
// scene table. (Its hero is the adventure's "Gameplay/Hero", which has no template yet.)
TEST_F(TowerSceneHooksTest, TheTowerSceneHoldsItsControllerAndScreens) {
    RegisterTowerScene();
    ASSERT_TRUE(Host::SceneLoader::LoadScene(Stages::kTowerScene));
    auto* controller = Host::FindObjectOfType<Stages::TowerSceneControllerGame>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->_scenePresenter);
    Host::GameObject& ui = controller->_scenePresenter->gameObject();
    EXPECT_NE(ui.GetComponentInChildren<Stages::FloorProgressView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Stages::TowerVictoryView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Stages::TowerLoseView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Stages::FloorDetailView>(true), nullptr);
    bool listed = false;
    for (const auto& entry : GameScenes::Table()) listed = listed || *entry->SceneType() == typeid(Stages::TowerSceneControllerGame);
    EXPECT_TRUE(listed);
}

// The hub-built tower screens: the settings panel over the hub's records, registered second (ahead
// of the HUD) and hidden, and the damage overlay registered last and shown with the HUD.
TEST_F(TowerSceneHooksTest, TheTowerScreensRegisterTheSettingsPanelSecondAndHiddenAndShowTheDamageOverlay) {
    RegisterTowerScene();
    ServiceLocator::RegisterSceneManager(hub.get());
    ASSERT_TRUE(Host::SceneLoader::LoadScene(Stages::kTowerScene));
    auto* controller = Host::FindObjectOfType<Stages::TowerSceneControllerGame>();
    ASSERT_NE(controller, nullptr);
    auto* screens = dynamic_cast<Stages::TowerScenePresenter*>(controller->ScenePresenter());
    ASSERT_NE(screens, nullptr);
    static_cast<Tallowpine::UI::BaseScenePresenter*>(screens)->Initialize(*controller);

    ASSERT_NE(screens->Settings(), nullptr);
    EXPECT_TRUE(screens->HasViewPresenter<SettingsPresenter>());
    EXPECT_FALSE(screens->Settings()->IsShowing());
    auto* settings = dynamic_cast<SettingsPresenter*>(screens->Settings());
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->View(), nullptr);  // laid out under the scene's UI root
    ASSERT_NE(screens->DamageOverlay(), nullptr);
    EXPECT_TRUE(screens->DamageOverlay()->IsShowing());

    // Registration order, read through what shows: the settings before the HUD, the overlay last.
    screens->Settings()->Show();
    EXPECT_TRUE(settings->IsShowing());
    const auto showing = screens->ActivePresenter();
    ASSERT_GE(showing.size(), 3u);
    EXPECT_EQ(showing[0].get(), screens->Settings());
    EXPECT_EQ(showing.back().get(), static_cast<Tallowpine::UI::BaseViewPresenter*>(screens->DamageOverlay()));
}

// A scene manager with its scene memory, and nothing else.
class MarkerHub : public Tallowpine::SceneManagement::BaseSceneManager {
public:
    void Prepare() { Initialize().Forget(); }
};

// The menu, entered with and without the tower's marker, asks its opener once and forgets the marker.
TEST_F(TowerSceneHooksTest, TheMenuOpensTheTowerScreenOnlyForTheMarkerAndForgetsIt) {
    auto& markerHub = Host::GameObject::Create("MarkerHub").AddComponent<MarkerHub>();
    markerHub.Prepare();
    ASSERT_NE(markerHub.GetShortTermMemory(), nullptr);
    int opens = 0;
    for (const bool marker : {true, false}) {
        SCOPED_TRACE(marker);
        if (marker) markerHub.GetShortTermMemory()->Remember(std::make_shared<Stages::OpenTowerMemory>());
        auto& menu = Host::GameObject::Create("MenuSceneController").AddComponent<MenuSceneController>();
        auto& presenter = Host::GameObject::CreateWithRect("MenuUI").AddComponent<Menus::MenuScenePresenter>();
        // No hub to fill the menu's services: the opener counts and the rest are stubbed.
        Menus::MenuSceneServices services;
        services.openTowerScreen = [&opens](MenuSceneController&) { ++opens; };
        presenter.SetServices(TestHooks::StubUnsetHooks(std::move(services)));
        menu._scenePresenter = &presenter;
        menu.Initialize(markerHub);
        menu.Enter();
        EXPECT_FALSE(markerHub.GetShortTermMemory()->HasMemory<Stages::OpenTowerMemory>());
    }
    EXPECT_EQ(opens, 1);
}

}  // namespace
