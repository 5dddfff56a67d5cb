// The hub's side of the raid: the game's "Raid" scene with its controller and screens, in the
// game's scene table, and the raid dialog's road into it.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/core/ServiceLocator.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/scenes/AdventureDefeatScreen.h"
#include "game/features/scenes/BattleHud.h"
#include "game/features/scenes/RaidSceneHooks.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameScenes.h"
#include "game/hub/HubHandle.h"
#include "game/hub/scenes/RaidScene.h"
#include "game/hub/wiring/RaidSceneHooks.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/scenes/SceneLoader.h"

namespace {

using namespace Framework;

class RaidSceneHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    }
    void TearDown() override {
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
};

TEST_F(RaidSceneHooksTest, TheRaidSceneHoldsItsControllerAndScreensAndTheDialogLoadsIt) {
    BareHubPtr hub = MakeBareHub();
    GameScenes::Register();
    // The bare hub never wakes to load scenes itself: the scene is built as the game's loading hub builds it.
    Host::SceneLoader::Register(Stages::kRaidScene, [&hub](Host::Scene& scene) {
        Stages::BuildRaidScene(scene, Stages::MakeRaidSceneHooks(*hub));
    });
    ASSERT_TRUE(Host::SceneLoader::LoadScene(Stages::kRaidScene));
    auto* controller = Host::FindObjectOfType<Stages::RaidSceneController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->_scenePresenter);
    ASSERT_NE(controller->ScenePresenter(), nullptr);
    EXPECT_TRUE(controller->ScenePresenter()->monsterCountText);
    Host::GameObject& ui = controller->_scenePresenter->gameObject();
    EXPECT_NE(ui.GetComponentInChildren<Stages::TimerView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Stages::RaidDungeonResultView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<Stages::AdventureLoseView>(true), nullptr);
    EXPECT_NE(ui.GetComponentInChildren<SettingsView>(true), nullptr);
    EXPECT_TRUE(controller->SceneHooks()->makeSettings);
    EXPECT_TRUE(controller->SceneHooks()->loadMenu);
    bool listed = false;
    for (const auto& entry : GameScenes::Table()) listed = listed || *entry->SceneType() == typeid(Stages::RaidSceneController);
    EXPECT_TRUE(listed);

    EXPECT_TRUE(MakeRaidDialogHooks(*hub).LoadRaidScene);
}

// The hooks outlive the hub that filled them: once the engine's reset has destroyed it, a late
// call finds no hub.
TEST_F(RaidSceneHooksTest, AHookCalledAfterTheHubIsGoneFindsNoHub) {
    BareHubPtr hub = MakeBareHub();
    const Stages::RaidDialogServices services = MakeRaidDialogHooks(*hub);
    hub.reset();
    Host::Engine::Reset();
    EXPECT_THROW(services.LoadRaidScene(), HubGoneError);
    EXPECT_THROW(services.CreateLocalPlayerData(), HubGoneError);
}

}  // namespace
