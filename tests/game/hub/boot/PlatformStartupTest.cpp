// The platform services in the real start-up on the built-in data: nothing waits for them, and a
// failing or late analytics library changes nothing of the game's start.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "framework/events/Messenger.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/data/tables/Config.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/FirebaseEventListener.h"
#include "game/hub/boot/GameSceneManager.h"
#include "game/hub/boot/GameScenes.h"
#include "game/hub/boot/StartupSceneController.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"

namespace Framework {
namespace {

namespace P = Host::Platform;
using Host::SaveGame::SaveStore;

// Answers its start-up check only when the test says so, from a thread of its own.
class LibraryAnsweringLate : public P::OfflineAnalytics {
public:
    // Empty until the game asks for the check; afterwards it holds the game's callback for the
    // test to call when it likes.
    std::function<void(P::DependencyStatus)> pending;
    // Returns without answering, so a start-up that waited for the answer would never become
    // ready.
    void CheckAndFixDependencies(std::function<void(P::DependencyStatus)> done) override { pending = std::move(done); }
};

// Runs the real start-up scene on the project's data folder, with saves and preferences held in
// memory so that no test leaves files behind or sees those of another.
class PlatformStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
        // Cleaning before as well as after a test protects it from singletons and listeners that
        // other tests in the same process left behind.
        Clean();
        SaveStore::SetSource(std::make_shared<Host::MemoryFileSource>());
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        GameScenes::Register();
    }
    void TearDown() override {
        Clean();
        SaveStore::Reset();
        Host::Preferences::Reset();
        Host::Application::Reset();
        Host::Log::Reset();
    }
    static void Clean() {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Tallowpine::EventSystem::Messenger::Reset();
        Data::Config::Reset();
    }
    // Boots to tap-to-play; false when the start-up did not get there.
    static GameSceneManager* BootToTapToPlay() {
        GameSceneManager* hub = GameScenes::LoadStartupScene();
        // At most 120 steps of 1/60 s, about two simulated seconds. The loop ends early once the
        // controller reports ready.
        for (int i = 0; i < 120 && !Ready(); ++i) Host::Engine::Step(1.f / 60.f);
        // A timeout gives null even though a hub exists, so callers check the pointer before they
        // use it.
        return Ready() ? hub : nullptr;
    }
    static bool Ready() {
        // A missing controller counts as not ready, which covers the steps before the scene has
        // made one.
        auto* startup = Host::FindObjectOfType<StartupSceneController>();
        return startup && startup->IsReady();
    }
};

TEST_F(PlatformStartupTest, AFailingDependencyCheckLeavesNoBridgeAndNoFetchAndTheGameStarts) {
    // Set before the boot, because the check is made during it.
    P::As<P::OfflineAnalytics>()->dependencyStatus = P::DependencyStatus::Unavailable;
    GameSceneManager* hub = BootToTapToPlay();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->_firebaseEventListener, nullptr);
    // A failed check stops the remote configuration too: no defaults are set and no fetch is
    // tried, so the tutorial character below reads as None with an empty name.
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 0);
    EXPECT_TRUE(P::As<P::OfflineRemoteConfig>()->defaults().empty());
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(Data::CharacterType::None, std::string()));
    EXPECT_NE(hub->DailyQuestManager, nullptr);
    EXPECT_NE(hub->RateManager, nullptr);  // the after-load steps ran all the same
}

TEST_F(PlatformStartupTest, ACheckAnsweredAfterTheSaveHasLoadedStillMakesTheBridge) {
    auto library = std::make_shared<LibraryAnsweringLate>();
    // The library is swapped in before the boot, so the start-up asks this one.
    P::Set<P::IAnalytics>(library);
    GameSceneManager* hub = BootToTapToPlay();
    ASSERT_NE(hub, nullptr);
    // Shows that the check was asked for and was still open when the game became ready.
    ASSERT_TRUE(library->pending);
    EXPECT_EQ(hub->_firebaseEventListener, nullptr);

    // The answer comes from another thread, and join makes sure the callback has returned before
    // the engine steps. The bridge is looked for only after that step.
    std::thread([&] { library->pending(P::DependencyStatus::Available); }).join();
    Host::Engine::Step(1.f / 60.f);
    ASSERT_NE(hub->_firebaseEventListener, nullptr);
    EXPECT_TRUE(hub->_firebaseEventListener->Listening());
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->defaults().size(), 7u);
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 1);
    // A message sent inside the game has to come out as exactly one library event, which shows the
    // late bridge really is connected.
    Tallowpine::EventSystem::Messenger::Broadcast("open3times");
    ASSERT_EQ(library->events().size(), 1u);
    EXPECT_EQ(library->events()[0].name, FirebaseEventListener::kOpenThreeTimesEvent);
}

}  // namespace
}  // namespace Framework
