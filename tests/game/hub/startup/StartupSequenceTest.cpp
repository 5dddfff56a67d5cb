// The whole start-up on the built-in data: the hub boots the start-up scene, the sequence runs to
// tap-to-play, and the tap goes on to the tutorial or the menu.

#include <gtest/gtest.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "framework/localization/ILocalizationManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/ui/StockDialogs.h"
#include "game/core/GameModeManager.h"
#include "game/core/ServiceLocator.h"
#include "game/data/save/QuestRecords.h"
#include "game/data/save/SaveSettings.h"
#include "game/data/tables/Config.h"
#include "game/features/menus/MenuSceneController.h"
#include "game/features/profile/PlayerData.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/NoInternetCanvas.h"
#include "game/features/shop/UserAnalyzer.h"
#include "game/features/shop/stamina/EnergyController.h"
#include "game/features/shop/store/StoreManager.h"
#include "game/features/shop/vip/VipManager.h"
#include "game/hub/rules/FirebaseEventListener.h"
#include "game/hub/GameSceneManager.h"
#include "game/hub/GameScenes.h"
#include "game/hub/startup/StartupSceneController.h"
#include "game/hub/startup/StartupToMenuLoadingScene.h"
#include "game/hub/scenes/TutorialScene.h"
#include "game/hub/save/SaveContracts.h"
#include "host/app/Application.h"
#include "host/core/Engine.h"
#include "host/core/Objects.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/prefs/Preferences.h"
#include "host/save/SaveGameStore.h"
#include "host/time/Time.h"
#include "tests/game/hub/RoadKit.h"

namespace Framework {
namespace StartupTesting {
void SetScreenSize(int width, int height);
void ResetScreen();
}  // namespace StartupTesting
namespace {

namespace fs = std::filesystem;
using Host::SaveGame::SaveStore;
using Tallowpine::Localization::SystemLanguage;

constexpr float kFrame = 1.f / 60.f;
// Start-up on the built-in data needs a handful of frames; far more means it is stuck.
constexpr int kFrameBound = 120;

using BootTest::BuiltInData;
using BootTest::Entered;

class StartupTest : public BootTest::RoadFixture {
protected:
    void TearDown() override {
        RoadFixture::TearDown();
        Host::Application::Reset();
        StartupTesting::ResetScreen();
    }
    void SetDeviceLanguage(const std::string& language) {
        Host::ApplicationSettings settings = Host::Application::Settings();
        settings.systemLanguage = language;
        Host::Application::Configure(settings);
    }

    GameSceneManager& Boot() {
        GameSceneManager* hub = GameScenes::LoadStartupScene();
        EXPECT_NE(hub, nullptr);
        Host::Log::SetEnabled(true);
        return *hub;
    }
    static StartupSceneController* Startup() { return BootTest::Startup(); }
    template <class F>
    static bool StepUntil(F&& done, int frames = kFrameBound) {
        return BootTest::StepUntil(done, frames, kFrame);
    }
    static bool Ready() { return BootTest::AtTapToPlay(); }
};

TEST_F(StartupTest, TheBootRunsEveryStageInOrderToTapToPlayWithinABoundedNumberOfFrames) {
    GameSceneManager& hub = Boot();
    ASSERT_NE(Startup(), nullptr);
    Startup()->ChangeScene();  // a tap during loading is lost
    ASSERT_TRUE(StepUntil(Ready)) << "stuck at " << StartupStageName(Startup()->CurrentStage()) << ": "
                                  << Startup()->FailureMessage();
    EXPECT_FALSE(hub.IsLoading());

    std::vector<StartupStage> stages;
    for (const auto& s : Startup()->Stages()) stages.push_back(s.stage);
    EXPECT_EQ(stages, (std::vector<StartupStage>{StartupStage::PlatformServices, StartupStage::ParseData,
                                                 StartupStage::BuildData, StartupStage::LoadSave, StartupStage::WaitFrame,
                                                 StartupStage::AfterLoad, StartupStage::TapToPlay}));
    // The after-load step waits one frame after the save load.
    EXPECT_EQ(Startup()->Stages()[5].frame, Startup()->Stages()[4].frame + 1);
    // The first five share frame 0: what each read, built or found tells them apart.
    const auto& records = Startup()->Stages();
    EXPECT_EQ(records[0].detail, "analytics, social login, attribution, games services");
    std::size_t sheets = 0, rows = 0;
    ASSERT_EQ(std::sscanf(records[1].detail.c_str(), "%zu sheets, %zu rows", &sheets, &rows), 2) << records[1].detail;
    EXPECT_EQ(sheets, hub.Sheets.size());
    EXPECT_GT(rows, sheets);
    int steps = 0;
    char last[64] = {};
    ASSERT_EQ(std::sscanf(records[2].detail.c_str(), "%d steps, the last %63s", &steps, last), 2) << records[2].detail;
    EXPECT_GT(steps, 50);
    EXPECT_STREQ(last, "XmasManager");
    EXPECT_EQ(records[3].detail, "no save yet: a new profile");
    EXPECT_EQ(records[4].detail, "");
    EXPECT_EQ(records[5].detail, "a first run: stamina 20, language English");
    EXPECT_LE(Host::Time::frameCount(), 10);
    EXPECT_TRUE(Startup()->CanChangeScene);
    EXPECT_TRUE(hub.DoneLoading);
    ASSERT_NE(hub.GameModeManager, nullptr);
    EXPECT_EQ(hub.GameModeManager->GameModes().size(), 9u);
    ASSERT_NE(hub.UserAnalyzer, nullptr);
    EXPECT_EQ(hub.PlayerData->PlayerInfo.UserType, Save::UserType::Minnow);
    EXPECT_EQ(hub.PlayerData->PlayerInfo.SessionCount, 1);

    // The title screen: the circle gone, the version, the buttons and the pulsing prompt.
    StartupScenePresenter& screen = *Startup()->ScenePresenter();
    EXPECT_FALSE(screen._loading->activeSelf());
    EXPECT_TRUE(screen._tapToPlay->activeSelf());
    EXPECT_TRUE(screen._settingButton->gameObject().activeSelf());
    EXPECT_TRUE(screen._saveloadButton->gameObject().activeSelf());
    EXPECT_EQ(screen._versionText->text(), "Version " + Host::Application::version());
    EXPECT_TRUE(screen.TapToPlayPulse().IsActive());
}

TEST_F(StartupTest, AFirstRunsTapGoesToTheTutorialWithAStaminaCapacityOf20AndCountsOnce) {
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready));
    hub.EnergyController->SetCapacity(35);
    StartupTesting::SetScreenSize(2520, 1080);
    Startup()->ChangeScene();
    Startup()->ChangeScene();  // the same frame: ignored
    EXPECT_FALSE(Startup()->CanChangeScene);
    EXPECT_EQ(Startup()->Stages().back().stage, StartupStage::Leaving);
    EXPECT_EQ(Startup()->Stages().back().detail, "to the tutorial");
    EXPECT_EQ(Startup()->Stages().size(), 8u);
    EXPECT_EQ(hub.EnergyController->CapacityStat().BaseValue(), 20.f);
    EXPECT_TRUE(hub.IsLoading());
    // The start-up scene's loading screen covers the load (on a 21:9 screen, its art shrunk)...
    ASSERT_TRUE(StepUntil([] { return Host::FindObjectOfType<StartupToMenuLoadingScene>() != nullptr; }));
    const auto* screen = Host::FindObjectOfType<StartupToMenuLoadingScene>();
    ASSERT_NE(screen->_skeletonGraphic.get(), nullptr);
    EXPECT_FLOAT_EQ(screen->_skeletonGraphic->transform().localScale().x, 0.95f);
    ASSERT_TRUE(StepUntil(Entered<TutorialSceneController>));
    EXPECT_EQ(Startup(), nullptr);  // the start-up scene is gone, the hub stays
    Host::Engine::StepFrames(3, kFrame);
    EXPECT_EQ(Host::FindObjectOfType<StartupToMenuLoadingScene>(), nullptr);  // ...and goes after the entry
    EXPECT_EQ(Tallowpine::SceneManagement::BaseSceneManager::Instance(), &hub);
}

TEST_F(StartupTest, WithTheTutorialStageDoneTheTapGoesToTheMenuAndLeavesTheCapacity) {
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready));
    hub.TutorialSave->CompleteTutorialStage = true;
    hub.EnergyController->SetCapacity(35);
    Startup()->ChangeScene();
    EXPECT_EQ(Startup()->Stages().back().detail, "to the menu");
    ASSERT_TRUE(StepUntil(Entered<MenuSceneController>));
    EXPECT_EQ(hub.EnergyController->CapacityStat().BaseValue(), 35.f);
}

TEST_F(StartupTest, ALoadThatRaisesShowsTheRecoveryNoticeAndThePlayersFileSurvives) {
    {
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready));
        hub.PlayerData->PlayerInfo.SetName(Data::CharacterType::Warrior, "Veteran");
        hub.SaveLoadManager->Save();
    }
    ASSERT_TRUE(SaveStore::Exists("Save-2"));
    SaveStore::Copy("Save-2", "Save-2-Recovery");  // as an interrupted save leaves it
    std::string progress = SaveStore::ReadRaw("Save-2");
    progress[40] = static_cast<char>(progress[40] ^ 0x04);  // and a main file that does not read
    saves->WriteAtomic("Save-2", progress);

    NewProcess();
    SaveStore::FailNext(Host::SaveGame::StoreOp::Move, EIO);  // the restore of that copy fails
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready)) << Startup()->FailureMessage();  // start-up goes on
    EXPECT_EQ(Startup()->Stages()[3].detail, "the save could not be read: kept aside, no saving this run");

    auto* notice = Host::FindObjectOfType<Tallowpine::UI::NotificationOkDialog>();
    ASSERT_NE(notice, nullptr);
    const auto texts = ServiceLocator::LocalizationManager();
    EXPECT_EQ(notice->_contentText->text(), texts->GetLocalizedString("Noti_ServerSaveRecovery"));
    EXPECT_EQ(notice->_buttonText->text(), texts->GetLocalizedString("Load"));

    hub.SaveLoadManager->Save();  // a pause now must not put the fresh profile over the file
    EXPECT_TRUE(SaveStore::ReadRaw("Save-2") == progress);
    ASSERT_TRUE(SaveStore::Exists("Damaged-Save-2"));
    EXPECT_TRUE(SaveStore::ReadRaw("Damaged-Save-2") == progress);

    NewProcess();  // the next start reads the player's file again
    GameSceneManager& again = Boot();
    ASSERT_TRUE(StepUntil(Ready));
    EXPECT_EQ(again.PlayerData->PlayerInfo.Name(), "Veteran");
    EXPECT_EQ(Startup()->Stages()[3].detail, "loaded Save-2");
    EXPECT_EQ(Host::FindObjectOfType<Tallowpine::UI::NotificationOkDialog>(), nullptr);
}

TEST_F(StartupTest, TheSaveLoadsWarningsAreWrittenWithoutTheDebugPreference) {
    {
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready));
        hub.SaveLoadManager->Save();
    }
    std::string damaged = SaveStore::ReadRaw("Save-2");
    damaged[40] = static_cast<char>(damaged[40] ^ 0x04);
    saves->WriteAtomic("Save-2", damaged);

    NewProcess();
    Host::LogCapture log;
    Boot();
    ASSERT_TRUE(StepUntil(Ready));
    const auto errors = log.texts(Host::LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& text) {
        return text.find("Save-2 is kept as Damaged-Save-2") != std::string::npos;
    }));
    // Only the chatter follows the preference.
    EXPECT_FALSE(Host::Log::DebugChatter());
    Host::Log::Info("chatter");
    Host::Log::Warning("warning");
    EXPECT_FALSE(log.Contains("chatter"));
    EXPECT_TRUE(log.Contains("warning"));
}

// The report says which file the profile came from, and a fallback is no failed conversion.
TEST_F(StartupTest, TheSaveStageNamesTheFileItLoadedFromAfterAFallback) {
    {
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready));
        hub.PlayerData->PlayerInfo.SetName(Data::CharacterType::Warrior, "Veteran");
        hub.SaveLoadManager->Save();
        hub.SaveLoadManager->Save();  // the first becomes the last-good copy
    }
    std::string damaged = SaveStore::ReadRaw("Save-2");
    damaged[40] = static_cast<char>(damaged[40] ^ 0x04);
    saves->WriteAtomic("Save-2", damaged);
    struct Case {
        bool lastGoodLeft;
        std::string detail, name;
    };
    for (const Case& c : {Case{true, "loaded LastGood-2: Save-2 could not be read", "Veteran"},
                          Case{false, "Save-2 could not be read: kept aside, a new profile", "Nameless"}}) {
        SCOPED_TRACE(c.detail);
        if (!c.lastGoodLeft) SaveStore::Delete("LastGood-2");
        saves->WriteAtomic("Save-2", damaged);
        NewProcess();
        Host::LogCapture log;
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready)) << Startup()->FailureMessage();
        EXPECT_EQ(Startup()->Stages()[3].detail, c.detail);
        EXPECT_EQ(hub.PlayerData->PlayerInfo.Name(), c.name);
        EXPECT_FALSE(log.Contains("Failed to upgrade old save game 0 and 1 to ver 2"));
        EXPECT_FALSE(log.Contains("Failed to create save game version 2"));
    }
}

// A tower record far past the top, as a damaged or hand-edited file holds it: the load walks the
// floors, not the ids below it, so start-up is as quick as ever and the record is named.
TEST_F(StartupTest, ATowerRecordTwoBillionFloorsUpLoadsAtOnceWithAWarningThatNamesIt) {
    {
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready));
        hub.SaveLoadManager->Save();
    }
    const auto settings = Save::SettingsForVersion(2);
    nlohmann::ordered_json root = SaveStore::Read("Save-2", settings);
    root["TowerSave"]["CurrentFloorId"] = 2000000000;
    root["TowerSave"]["FloorSaves"] = nlohmann::ordered_json::array();
    SaveStore::Write("Save-2", root, settings);

    NewProcess();
    Host::LogCapture log;
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready)) << Startup()->FailureMessage();
    EXPECT_EQ(Startup()->Stages()[3].detail, "loaded Save-2");
    const Stages::TowerProgression& tower = hub.PlayerData->TowerProgression;
    ASSERT_FALSE(tower.FloorProgressions().empty());
    const int top = tower.FloorProgressions().back().FloorId + 1;
    EXPECT_TRUE(log.Contains("TowerSave: CurrentFloorId 2000000000 is outside the tower's floors 0 to " +
                             std::to_string(top) + "; read as " + std::to_string(top)));
    EXPECT_EQ(tower.CurrentFloor(), nullptr);  // every floor complete, as a climbed tower saves it
}

// The built-in texts are English only: a copy of the data with a Vietnamese column.
fs::path DataWithVietnamese() {
    const fs::path dir = fs::temp_directory_path() / ("startup-data-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(BuiltInData(), dir, fs::copy_options::recursive);
    const fs::path sheet = dir / "sheets" / "Localize.json";
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(std::ifstream(sheet));
    for (auto& row : doc["Localize"]) row["Vietnamese"] = "vi " + row["English"].get<std::string>();
    std::ofstream(sheet, std::ios::trunc) << doc.dump();
    return dir;
}

TEST_F(StartupTest, AFirstRunTakesTheDeviceLanguageWhenTheTextsHaveItElseEnglish) {
    const fs::path data = DataWithVietnamese();
    struct Case {
        const char* device;
        SystemLanguage applied;
    };
    for (const Case c : {Case{"Vietnamese", SystemLanguage::Vietnamese}, Case{"German", SystemLanguage::English},
                         Case{"Unknown", SystemLanguage::English}}) {
        NewProcess();
        Host::Files::SetDataRoot(data);
        SetDeviceLanguage(c.device);
        GameSceneManager& hub = Boot();
        ASSERT_TRUE(StepUntil(Ready)) << c.device << ": " << Startup()->FailureMessage();
        EXPECT_EQ(ServiceLocator::LocalizationManager()->CurrentLanguage(), c.applied) << c.device;
        EXPECT_EQ(static_cast<int>(hub.SettingSave->CurrentLanguage), static_cast<int>(c.applied)) << c.device;
        EXPECT_EQ(hub.EnergyController->CurrentEnergy(), 20) << c.device;
    }
    fs::remove_all(data);
}

TEST_F(StartupTest, AReturningPlayerKeepsTheStoredLanguageAndStamina) {
    SetDeviceLanguage("Vietnamese");
    GameSceneManager& hub = Boot();
    // The save load is done and the after-load step waits one frame: what a returning player's
    // save would hold goes in now.
    ASSERT_TRUE(StepUntil([] { return Startup() && Startup()->CurrentStage() == StartupStage::WaitFrame; }));
    hub.TutorialSave->CompleteCharacterCreation = true;
    hub.SettingSave->CurrentLanguage = Save::SystemLanguage::Thai;
    hub.EnergyController->SetEnergy(7);
    hub.NewGameStaminaPending = false;  // a returning player's load asks no new-game fill
    ASSERT_TRUE(StepUntil(Ready));
    EXPECT_EQ(hub.SettingSave->CurrentLanguage, Save::SystemLanguage::Thai);
    EXPECT_EQ(hub.EnergyController->CurrentEnergy(), 7);
    EXPECT_EQ(Startup()->Stages()[5].detail, "session 1");
    EXPECT_EQ(ServiceLocator::LocalizationManager()->CurrentLanguage(), SystemLanguage::English);
}


// An old buyer's owed VIP points are paid by the after-load step together with the pack's flag,
// so a save taken before the menu opens keeps both.
TEST_F(StartupTest, AnOldBuyersVipPointsArePaidInTheAfterLoadStep) {
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil([] { return Startup() && Startup()->CurrentStage() == StartupStage::WaitFrame; }));
    Shop::IStoreItem* pack = hub.StoreManager->GetStoreItem("gem100");
    ASSERT_NE(pack, nullptr);
    pack->ReadSave("True");  // bought before packs paid VIP points
    const int points = hub.VipManager->VipPoints();
    ASSERT_TRUE(StepUntil(Ready));
    EXPECT_EQ(hub.VipManager->VipPoints(), points + 100);
    EXPECT_FALSE(hub.VipManager->CompensatedVipPointsForOldPlayer);
    EXPECT_EQ(pack->WriteSave(), "True;True");
}


// Answers its start-up check only when the test says so, from a thread of its own.
class AnalyticsAnsweringLate : public Host::Platform::OfflineAnalytics {
public:
    std::function<void(Host::Platform::DependencyStatus)> pending;
    void CheckAndFixDependencies(std::function<void(Host::Platform::DependencyStatus)> done) override {
        pending = std::move(done);
    }
};

TEST_F(StartupTest, AFailingAnalyticsCheckLeavesNoBridgeAndNoFetchAndTheGameStarts) {
    namespace P = Host::Platform;
    P::As<P::OfflineAnalytics>()->dependencyStatus = P::DependencyStatus::Unavailable;
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready)) << Startup()->FailureMessage();
    EXPECT_EQ(hub._firebaseEventListener, nullptr);
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 0);
    EXPECT_TRUE(P::As<P::OfflineRemoteConfig>()->defaults().empty());
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(Data::CharacterType::None, std::string()));
    EXPECT_NE(hub.RateManager, nullptr);  // the after-load steps ran all the same
}

TEST_F(StartupTest, AnAnalyticsCheckAnsweredAfterTheSaveHasLoadedStillMakesTheBridge) {
    namespace P = Host::Platform;
    auto library = std::make_shared<AnalyticsAnsweringLate>();
    P::Set<P::IAnalytics>(library);
    GameSceneManager& hub = Boot();
    ASSERT_TRUE(StepUntil(Ready)) << Startup()->FailureMessage();
    ASSERT_TRUE(library->pending);
    EXPECT_EQ(hub._firebaseEventListener, nullptr);

    std::thread([&] { library->pending(P::DependencyStatus::Available); }).join();
    Host::Engine::Step(kFrame);
    ASSERT_NE(hub._firebaseEventListener, nullptr);
    EXPECT_TRUE(hub._firebaseEventListener->Listening());
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->defaults().size(), 7u);
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 1);
    Tallowpine::EventSystem::Messenger::Broadcast("open3times");
    ASSERT_EQ(library->events().size(), 1u);
    EXPECT_EQ(library->events()[0].name, FirebaseEventListener::kOpenThreeTimesEvent);
}

// The phone without a network: the reconnecting overlay holds the game in the start-up scene; a
// scene change takes it with it, and the next scene shows none until the state flips twice.
class AnsweringEcho : public Host::Platform::IEcho {
public:
    std::shared_ptr<const Host::Platform::EchoRequest> Send(std::string_view) override {
        return std::make_shared<const Host::Platform::EchoRequest>(Host::Platform::EchoRequest{.done = true, .roundTripMilliseconds = 3});
    }
};

TEST_F(StartupTest, OfflineTheOverlayHoldsTheTimeScaleAndAFollowingSceneShowsNoneUntilTheStateFlipsTwice) {
    namespace P = Host::Platform;
    const auto overlay = [] { return Host::FindObjectOfType<NoInternetCanvas>(); };
    const auto setOnline = [](bool online) {
        P::As<P::OfflineConnectivity>()->reachability = online ? P::NetworkReachability::ViaLocalAreaNetwork
                                                               : P::NetworkReachability::NotReachable;
    };
    P::Set<P::IEcho>(std::make_shared<AnsweringEcho>());
    Boot();
    ASSERT_TRUE(StepUntil(Ready));
    ASSERT_TRUE(StepUntil([&] { return overlay() != nullptr; }));
    Host::Engine::StepFrames(2, kFrame);
    EXPECT_EQ(Host::Time::timeScale(), 0.f);

    // The network comes back: within one check interval of real time the overlay goes.
    setOnline(true);
    ASSERT_TRUE(StepUntil([&] { return overlay() == nullptr; }, 6 * 60));
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
    setOnline(false);
    ASSERT_TRUE(StepUntil([&] { return overlay() != nullptr; }, 6 * 60));

    // Offline into the next scene: the overlay and its hold go with the start-up scene.
    Startup()->ChangeScene();
    ASSERT_TRUE(StepUntil(Entered<TutorialSceneController>, 20 * 60));
    Host::Engine::StepFrames(7 * 60, kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(Host::Time::timeScale(), 1.f);
    setOnline(true);
    Host::Engine::StepFrames(6 * 60, kFrame);
    setOnline(false);
    ASSERT_TRUE(StepUntil([&] { return overlay() != nullptr; }, 6 * 60));
}

}  // namespace
}  // namespace Framework
