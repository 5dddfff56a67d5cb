// The hub's side of the arena battle: the game's "Arena" scene lays out the settings panel's view
// and its screens build the real settings panel over the hub's records.

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/core/ServiceLocator.h"
#include "game/features/effects/DamageOverlay.h"
#include "game/features/menus/SettingsPresenter.h"
#include "game/features/scenes/arena/ArenaSceneHooks.h"
#include "game/features/scenes/arena/ArenaScreens.h"
#include "game/hub/scenes/ArenaScene.h"
#include "tests/support/BareHub.h"
#include "game/hub/GameScenes.h"
#include "game/hub/wiring/SceneHookFillers.h"
#include "game/hub/wiring/SettingsServices.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/log/Log.h"
#include "host/scenes/SceneLoader.h"

namespace {

using namespace Framework;

class ArenaSceneHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        Host::GameObject::Create("ServiceLocator").AddComponent<ServiceLocator>();
    }
    void TearDown() override {
        hub.reset();
        Tallowpine::EventSystem::Messenger::Reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The arena scene's screens, initialized on its controller.
    Stages::ArenaScenePresenter* ArenaScreens() {
        GameScenes::Register();
        // The bare hub never wakes to load scenes itself: the scene is built as the game's loading hub builds it.
        Host::SceneLoader::Register(Stages::kArenaScene, [this](Host::Scene& scene) {
            Stages::BuildArenaScene(scene, Stages::MakeArenaSceneHooks(*hub));
        });
        if (!Host::SceneLoader::LoadScene(Stages::kArenaScene)) return nullptr;
        auto* controller = Host::FindObjectOfType<Stages::ArenaSceneControllerGame>();
        auto* screens = controller ? dynamic_cast<Stages::ArenaScenePresenter*>(controller->ScenePresenter()) : nullptr;
        if (screens) static_cast<Tallowpine::UI::BaseScenePresenter*>(screens)->Initialize(*controller);
        return screens;
    }
    BareHubPtr hub;
};

// The panel is registered hidden and the pause menu's settings operation opens it.
TEST_F(ArenaSceneHooksTest, TheArenaScreensBuildTheSettingsPanelHiddenAndThePauseMenuOpensIt) {
    hub = MakeBareHub();
    ServiceLocator::RegisterSceneManager(hub.get());
    Stages::ArenaScenePresenter* screens = ArenaScreens();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(screens->Settings(), nullptr);
    EXPECT_TRUE(screens->HasViewPresenter<SettingsPresenter>());
    auto* settings = dynamic_cast<SettingsPresenter*>(screens->Settings());
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->View(), nullptr);
    EXPECT_FALSE(settings->IsShowing());
    ASSERT_NE(screens->DamageOverlay(), nullptr);
    EXPECT_TRUE(screens->DamageOverlay()->IsShowing());

    screens->Pause()->OnOpenSettings();
    EXPECT_TRUE(settings->IsShowing());
}

// Without the hub's settings record there is no panel, and opening it from the pause menu does nothing.
TEST_F(ArenaSceneHooksTest, WithoutTheSettingsRecordTheArenaScreensHaveNoSettingsPanel) {
    hub = MakeBareHub();
    hub->SettingSave.reset();
    Stages::ArenaScenePresenter* screens = ArenaScreens();
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->Settings(), nullptr);
    EXPECT_FALSE(screens->HasViewPresenter<SettingsPresenter>());
    screens->Pause()->OnOpenSettings();
    EXPECT_TRUE(screens->DamageOverlay()->IsShowing());
}

}  // namespace
