#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/FirebaseEventListener.h"
#include "game/features/services/GiftcodeDatabase.h"
#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/InternetChecker.h"
#include "game/features/services/PlatformServicesStartup.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/StoreServices.h"

namespace {

namespace P = Host::Platform;
using Framework::FirebaseConfig;
using Tallowpine::EventSystem::Messenger;

class PlatformServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    static void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
};

TEST_F(PlatformServicesTest, RemoteConfigurationDefaultsComeFromTheDataAsset) {
    // The built-in asset: the free great-sword experiment is off.
    FirebaseConfig::config().InitDefaultValue();
    EXPECT_TRUE(FirebaseConfig::config().Defaults().contains("test_auto_learn_basic_sword_skill"));
    EXPECT_FALSE(FirebaseConfig::TestAutoLearnBasicSwordSkill());

    auto files = std::make_shared<Host::MemoryFileSource>();
    files->Add("config/remote-config-defaults.json", R"({"test_auto_learn_basic_sword_skill": true, "gift": 5})");
    Host::Files::SetSource(files);
    FirebaseConfig::config().InitDefaultValue();
    EXPECT_TRUE(FirebaseConfig::TestAutoLearnBasicSwordSkill());
    EXPECT_EQ(P::Get<P::IRemoteConfig>().GetLong("gift"), 5);

    // An offline fetch changes nothing.
    Framework::PlatformServicesStartup::InitializeFirebase({});
    Frames(1);
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 1);
    EXPECT_TRUE(FirebaseConfig::TestAutoLearnBasicSwordSkill());

    // A broken asset is named in the error and leaves no defaults behind.
    files->Add("config/remote-config-defaults.json", R"({"test_auto_learn_basic_sword_skill": [true]})");
    Host::LogCapture log;
    FirebaseConfig::config().InitDefaultValue();
    ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(Host::LogLevel::Error)[0].find("config/remote-config-defaults.json"), std::string::npos);
    EXPECT_FALSE(FirebaseConfig::TestAutoLearnBasicSwordSkill());
}

TEST_F(PlatformServicesTest, TheAnalyticsBridgeStartsOnTheMainThreadAndStopsListening) {
    std::shared_ptr<Framework::FirebaseEventListener> bridge;
    Framework::PlatformServicesStartup::InitializeFirebase([&](auto made) { bridge = std::move(made); });
    EXPECT_EQ(bridge, nullptr);  // the check's answer is posted to the main thread
    Frames(1);
    ASSERT_NE(bridge, nullptr);
    auto* analytics = P::As<P::OfflineAnalytics>();
    EXPECT_TRUE(analytics->collectionEnabled());

    std::vector<int> wins{1, 0, 2};
    Framework::SnapshotData snapshot;
    snapshot.MaxStage = "1-03-007";
    snapshot.HeroNumber = 2;
    snapshot.PlayCountFirstWinNormal = &wins;
    Messenger::Broadcast("snapshpl", snapshot);
    Messenger::Broadcast("charLUp", 0, 7);
    ASSERT_EQ(analytics->events().size(), 2u);
    const auto& logged = analytics->events()[0];
    EXPECT_EQ(logged.name, Framework::FirebaseEventListener::kSnapshotEvent);
    auto parameter = [&](const std::string& name) {
        for (const auto& p : logged.parameters)
            if (p.name == name) return p.value;
        return decltype(logged.parameters[0].value){};
    };
    EXPECT_EQ(parameter("max_stage"), decltype(parameter("")){std::string("1-03-007")});
    EXPECT_EQ(parameter("hero_number"), decltype(parameter("")){std::int64_t{2}});
    EXPECT_EQ(parameter("play_count_first_win_normal"), decltype(parameter("")){std::string("1,0,2")});

    bridge->StopListeners();
    Messenger::Broadcast("snapshpl", snapshot);
    Messenger::Broadcast("open3times");
    EXPECT_EQ(analytics->events().size(), 2u);
}

TEST_F(PlatformServicesTest, AnUnavailableAnalyticsLibraryMakesNoBridge) {
    P::As<P::OfflineAnalytics>()->dependencyStatus = P::DependencyStatus::Unavailable;
    bool made = false;
    Host::LogCapture log;
    Framework::PlatformServicesStartup::InitializeFirebase([&](auto) { made = true; });
    Frames(1);
    EXPECT_FALSE(made);
    EXPECT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 0);
}

TEST_F(PlatformServicesTest, TheOtherStartUpStepsStartLocallyAndTheSignInFailsOffline) {
    Framework::PlatformServicesStartup::InitializeFacebook();
    Framework::PlatformServicesStartup::InitializeFacebook();  // a second start only activates
    Framework::PlatformServicesStartup::InitializeAdjust();
    Framework::PlatformServicesStartup::InitializeGooglePlayGameServices();
    EXPECT_TRUE(P::Get<P::ISocialLogin>().IsInitialized());
    EXPECT_EQ(P::As<P::OfflineSocialLogin>()->activations(), 2);
    EXPECT_EQ(P::As<P::OfflineAttribution>()->starts(), 1);
    EXPECT_EQ(P::As<P::OfflineAttribution>()->config().appToken, Framework::PlatformServicesStartup::kAttributionAppToken);
    EXPECT_TRUE(P::Get<P::IGamesServices>().IsActivated());
    EXPECT_EQ(P::As<P::OfflineGamesServices>()->authenticationAttempts(), 1);
    EXPECT_FALSE(P::Get<P::IGamesServices>().LocalUser().authenticated);
}

// Counts the questions, so a second loop left running would show.
class CountingConnectivity : public P::IConnectivity {
public:
    P::NetworkReachability reachability = P::NetworkReachability::NotReachable;
    mutable int asked = 0;
    P::NetworkReachability Reachability() const override {
        ++asked;
        return reachability;
    }
};

TEST_F(PlatformServicesTest, TheCheckerTellsEachChangeOnceAndARestartEndsTheOldLoop) {
    auto phone = std::make_shared<CountingConnectivity>();
    P::Set<P::IConnectivity>(phone);
    Framework::InternetChecker checker;
    std::vector<bool> told;
    auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    const int interval = static_cast<int>(Framework::InternetChecker::kCheckInterval * 60);

    // The offline phone: the first check is a change from the assumed connection.
    checker.MonitorInternetConnection().Forget();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_FALSE(checker.IsConnected());

    // Every scene load restarts the watch: one loop asks on, nothing is told twice.
    checker.MonitorInternetConnection().Forget();
    EXPECT_EQ(phone->asked, 2);
    Frames(interval + 2);
    EXPECT_EQ(phone->asked, 3);
    EXPECT_EQ(told, std::vector<bool>{false});

    phone->reachability = P::NetworkReachability::ViaCarrierDataNetwork;
    Frames(interval + 2);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    Frames(interval + 2);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(PlatformServicesTest, ACheckerThatDiesStopsItsLoop) {
    std::vector<bool> told;
    {
        Framework::InternetChecker checker;
        checker.MonitorInternetConnection().Forget();
        auto sub = checker.OnConnectionStatusChange.Subscribe([&](bool online) { told.push_back(online); });
    }
    P::As<P::OfflineConnectivity>()->reachability = P::NetworkReachability::ViaLocalAreaNetwork;
    Frames(static_cast<int>(Framework::InternetChecker::kCheckInterval * 60) * 2);  // under ASan: no use after free
    EXPECT_TRUE(told.empty());
}

TEST_F(PlatformServicesTest, TheUpdateManagerStartsAnImmediateUpdateOnlyWhenTheStoreOffersOne) {
    {
        Framework::InAppUpdateManager manager;
        std::optional<bool> available;
        manager.CheckUpdate([&](bool a) { available = a; });
        EXPECT_EQ(available, false);
        manager.StartImmediateUpdate(false);
        EXPECT_EQ(P::As<P::OfflineInAppUpdate>()->immediateUpdatesStarted(), 0);
    }
    P::As<P::OfflineInAppUpdate>()->answer = P::AppUpdateInfo{.updateAvailable = true, .immediateAllowed = true};
    Framework::InAppUpdateManager manager;
    manager.CheckUpdate([&](bool available) {
        if (available) manager.StartImmediateUpdate(false);
    });
    EXPECT_EQ(P::As<P::OfflineInAppUpdate>()->immediateUpdatesStarted(), 1);
    EXPECT_FALSE(P::As<P::OfflineInAppUpdate>()->lastAllowAssetPackDeletion());
}

TEST_F(PlatformServicesTest, GiftCodesAreFoundByIdAndAnUnknownOneGivesTheEmptyRow) {
    auto row = [](std::string id) {
        auto r = std::make_shared<Framework::GiftcodeRewardData>();
        r->Id = std::move(id);
        return r;
    };
    const auto welcome = row("WELCOME");
    Framework::GiftcodeDatabase database({welcome, row("SPRING")});
    EXPECT_EQ(&database.GetGiftcodeReward("WELCOME"), welcome.get());

    Host::LogCapture log;
    EXPECT_EQ(&database.GetGiftcodeReward("NOPE"), &Framework::GiftcodeRewardData::Empty());
    EXPECT_EQ(log.texts(Host::LogLevel::Error), std::vector<std::string>{"Giftcode reward Id does not exist NOPE"});

    EXPECT_THROW(Framework::GiftcodeDatabase({row("A"), row("A")}), std::invalid_argument);
}

}  // namespace
