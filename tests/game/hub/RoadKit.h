#pragma once
// The start-up kit of the road tests, which run the whole game headless on the built-in data and
// the shipped layouts through the game's own boot: a new process on in-memory save and preference
// files, the boot to tap-to-play, the tap to the main page, and frames stepped until a condition.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/scenes/BaseSceneManager.h"
#include "game/data/tables/EnumCollection.h"
#include "game/features/menus/MainMenuPresenter.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/menus/MenuScenePresenter.h"
#include "game/features/profile/PlayerData.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/save/SaveContracts.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/prefs/Preferences.h"
#include "host/ui/Selectable.h"
#include "host/ui/Pointer.h"
#include "host/save/SaveGameStore.h"
#include "tests/game/hub/FreshProcess.h"

namespace BootTest {

inline constexpr float kRoadFrame = 1.f / 60.f;
// Start-up, a scene load or a lazily loaded screen takes a few hundred frames at most.
inline constexpr int kRoadFrameBound = 600;

inline std::filesystem::path BuiltInData() { return std::filesystem::path(RPG_SOURCE_DIR) / "data"; }

// Steps frames until `done` holds or `frames` have gone; whether it holds.
template <class F>
bool StepUntil(F&& done, int frames = kRoadFrameBound, float frame = kRoadFrame) {
    for (int i = 0; i < frames && !done(); ++i) Host::Engine::Step(frame);
    return static_cast<bool>(done());
}

// The current scene's controller once it has entered, if it is a `Controller`.
template <class Controller>
Controller* Entered() {
    auto* manager = Tallowpine::SceneManagement::BaseSceneManager::Instance();
    auto* current = manager ? manager->CurrentSceneController() : nullptr;
    return current && current->IsEnter() ? dynamic_cast<Controller*>(current) : nullptr;
}

inline Framework::Menus::MenuScenePresenter* MenuPresenter() {
    auto* controller = Entered<Framework::MenuSceneController>();
    return controller ? dynamic_cast<Framework::Menus::MenuScenePresenter*>(controller->ScenePresenter()) : nullptr;
}

// The menu has loaded and shows its main page.
inline bool MainPageShowing() {
    auto* menu = MenuPresenter();
    return menu && !menu->IsLoadingPanelActive() && menu->MainMenu() && menu->MainMenu()->IsShowing();
}

inline Framework::StartupSceneController* Startup() { return Host::FindObjectOfType<Framework::StartupSceneController>(); }
inline bool AtTapToPlay() { return Startup() && Startup()->IsReady(); }

// Loads the start-up scene and steps to tap-to-play; null when start-up does not get there.
inline Framework::GameSceneManager* BootToTapToPlay() {
    Framework::GameSceneManager* hub = Framework::GameScenes::LoadStartupScene();
    return hub && StepUntil(AtTapToPlay) ? hub : nullptr;
}

// The tap at tap-to-play, and the frames until the menu shows its main page.
inline bool TapToMainPage() {
    Startup()->ChangeScene();
    return StepUntil(MainPageShowing);
}

// Starts the game on the saves so far and taps through to the main page; null when it does not get there.
inline Framework::GameSceneManager* BootToMainPage() {
    Framework::GameSceneManager* hub = BootToTapToPlay();
    return hub && TapToMainPage() ? hub : nullptr;
}

// What a player who has played the tutorial and named the hero "Hero" has done.
inline void TutorialPlayedAndHeroNamed(Framework::GameSceneManager& hub) {
    hub.TutorialSave->CompleteTutorialStage = true;
    hub.TutorialSave->CompleteCharacterCreation = true;
    hub.PlayerData->PlayerInfo.PreventNullCharacter(Framework::Data::Constant::CurrentCharacter);
    hub.PlayerData->PlayerInfo.SetName(Framework::Data::Constant::CurrentCharacter, "Hero");
}

// What a returning player has done besides: the stage-selection and enhance walks.
inline void FirstWalksDone(Framework::GameSceneManager& hub) {
    TutorialPlayedAndHeroNamed(hub);
    hub.TutorialSave->CompleteSelectStage = true;
    hub.TutorialSave->CompleteEnhanceItem = true;
}

// A returning player with a named hero and the first walks done, on the main page; none when the
// boot or the tap did not get there.
inline Framework::GameSceneManager* BootReturningPlayer() {
    Framework::GameSceneManager* hub = BootToTapToPlay();
    if (!hub) return nullptr;
    FirstWalksDone(*hub);
    return TapToMainPage() ? hub : nullptr;
}

// A touch on the button, then one frame for what it opens.
inline void Tap(Host::UI::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Host::UI::Pointer::Click(button->gameObject())) << button->gameObject().name();
    Host::Engine::Step(kRoadFrame);
}

// What a road test leaves for the next: a fresh process with no save or preference files set,
// the data root on the built-in data and the log as it was.
inline void EndRoad() {
    ResetToFreshProcess();
    Host::SaveGame::SaveStore::Reset();
    Host::Preferences::Reset();
    Host::Files::SetDataRoot(BuiltInData());
    Host::Log::Reset();
}

// A road test's program starts: each on the same in-memory save and preference files, which a
// new test begins empty.
class RoadFixture : public ::testing::Test {
protected:
    void SetUp() override { NewProcess(); }
    void TearDown() override { EndRoad(); }
    // A new start of the program on the files so far.
    void NewProcess() {
        ResetToFreshProcess();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::SaveGame::SaveStore::SetSource(saves);
        Host::Preferences::SetSource(prefs);
        Host::Files::SetDataRoot(BuiltInData());
        Framework::GameScenes::Register();
    }

    std::shared_ptr<Host::MemoryFileSource> saves = std::make_shared<Host::MemoryFileSource>();
    std::shared_ptr<Host::MemoryFileSource> prefs = std::make_shared<Host::MemoryFileSource>();
};

}  // namespace BootTest
