/*
 * Runs the start-up steps of the platform services against offline services and checks what each
 * step asks of its service, what it logs and what the game can read afterwards. The tests install
 * or look up services through the platform registry, call a step, then advance the engine by hand,
 * because work that follows the dependency check or a fetch finishes on a later frame. For the
 * remote configuration the order matters: defaults first, then the fetch, then activation, and the
 * FirebaseConfig readers show which of these got through. Matching of muted accounts and the gift
 * code lookup are plain calls that need no frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

#include "framework/events/Messenger.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/GiftcodeDatabase.h"
#include "game/features/services/PlatformServicesStartup.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/platform/AdRevenue.h"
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

// Services and their counters live outside the fixture, so the engine is reset on both sides of a
// test. Without that, an exact count such as one initialization could include calls made by an
// earlier test.
class PlatformServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
    // Simulated time: the frames run back to back with a fixed step, so no test waits in real
    // time. One frame is enough to deliver a continuation that is already due.
    static void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
};

// An analytics library whose start-up check answers when the test says, from another thread.
class LateAnalytics : public P::OfflineAnalytics {
public:
    std::function<void(P::DependencyStatus)> pending;
    // Keeps the callback instead of calling it, so the start-up call returns while its check is
    // still open.
    void CheckAndFixDependencies(std::function<void(P::DependencyStatus)> done) override { pending = std::move(done); }
    void AnswerFromAnotherThread(P::DependencyStatus status) {
        // The join makes the callback finish before this returns, so the test can read its result
        // without a race, and whatever runs later cannot have run on this thread.
        std::thread([this, status] { pending(status); }).join();
    }
};

class ThrowingAdRevenue : public P::OfflineAdRevenueAnalytics {
public:
    void Initialize() override { throw std::runtime_error("no mediation"); }
};

TEST_F(PlatformServicesTest, TheRemoteConfigurationGetsTheDefaultsThenAFetchThatAlwaysAsks) {
    // Fills the table of defaults that start-up hands to the service once the dependency check has
    // passed.
    FirebaseConfig::config().InitDefaultValue();
    Host::LogCapture log;
    bool made = false;
    Framework::PlatformServicesStartup::InitializeFirebase([&] { made = true; });
    Frames(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(P::As<P::OfflineAdRevenueAnalytics>()->initializations(), 1);
    EXPECT_EQ(P::As<P::OfflineAdRevenueAnalytics>()->subscriptions(), 1);
    auto* remote = P::As<P::OfflineRemoteConfig>();
    EXPECT_EQ(remote->defaults().size(), 7u);
    EXPECT_EQ(remote->fetchAttempts(), 1);
    // A lifetime of zero means that no cached values count as fresh, so each start asks the server
    // again.
    EXPECT_EQ(remote->lastCacheLifetime(), std::chrono::seconds(0));
    // Offline the fetch fails: said at info (no server is no fault), no activation, the defaults stay.
    EXPECT_TRUE(log.ContainsSubstring(std::string(P::OfflineRemoteConfig::kUnreachable)));
    for (const Host::LogLevel level : {Host::LogLevel::Warning, Host::LogLevel::Error})
        EXPECT_TRUE(log.texts(level).empty()) << log.texts(level).front();
    EXPECT_FALSE(log.ContainsSubstring("Log::: Active fetched"));
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(Framework::Data::CharacterType::Warrior, std::string("Set6")));

    // A server that answers with what is already in force: nothing new to activate.
    remote->served = std::map<std::string, std::string, std::less<>>{};
    // Forget lets the task run on without anyone awaiting it; the frame after it gives the task
    // the chance to finish and write its log line.
    Framework::PlatformServicesStartup::InitializeFirebaseConfig().Forget();
    Frames(1);
    EXPECT_TRUE(log.Contains("Log::: Active fetched False"));
    EXPECT_EQ(FirebaseConfig::SkipInterstitialAdsPackage(), 1);

    // One key is served with a value that differs from its default, \"1\", so this time there is
    // something to activate.
    remote->served = std::map<std::string, std::string, std::less<>>{{"skip_interstitial_ads_package", "2"}};
    Framework::PlatformServicesStartup::InitializeFirebaseConfig().Forget();
    Frames(1);
    EXPECT_TRUE(log.Contains("Log::: Active fetched True"));
    EXPECT_EQ(FirebaseConfig::SkipInterstitialAdsPackage(), 2);
    // Activation leaves the table of defaults alone: the reader answers 2 from the service while
    // the table still holds \"1\".
    EXPECT_EQ(*FirebaseConfig::config().currentConfigs.Find("skip_interstitial_ads_package"), "1");
}

// Two things can go wrong here, an ad revenue service that throws and an answer from a foreign
// thread, and neither may keep the bridge from being made on the main thread.
TEST_F(PlatformServicesTest, ACheckThatAnswersLateFromAnotherThreadStillMakesTheBridgeOnTheMainThread) {
    auto analytics = std::make_shared<LateAnalytics>();
    P::Set<P::IAnalytics>(analytics);
    P::Set<P::IAdRevenueAnalytics>(std::make_shared<ThrowingAdRevenue>());  // ignored: the check still runs
    const std::thread::id mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> madeOn;
    Framework::PlatformServicesStartup::InitializeFirebase([&] { madeOn = std::this_thread::get_id(); });
    // This must stop the test on failure: calling an empty std::function on the second thread
    // would throw there and end the whole process.
    ASSERT_TRUE(analytics->pending);
    Frames(5);  // the game plays on meanwhile
    EXPECT_FALSE(madeOn);

    analytics->AnswerFromAnotherThread(P::DependencyStatus::Available);
    EXPECT_FALSE(madeOn);  // nothing of the game ran on the other thread
    Frames(1);
    // An unset optional compares unequal to any thread id, so this also fails if the bridge was
    // never made.
    EXPECT_EQ(madeOn, mainThread);
}

TEST_F(PlatformServicesTest, AnAccountContainingAListedIdIsMutedAndAnEmptyOneConsultsNothing) {
    // The empty entry is there on purpose. Every string contains the empty one, so unless such
    // entries are skipped \"qa-8\" would be muted too.
    const std::vector<std::string_view> listed{"qa-7", ""};
    struct Case {
        const char* userId;
        bool muted;
    };
    // The match is by substring: \"g-qa-77-x\" contains \"qa-7\" and is muted, while \"qa-8\"
    // contains no listed id.
    for (const Case c : {Case{"qa-7", true}, Case{"g-qa-77-x", true}, Case{"qa-8", false}, Case{"", false}}) {
        SCOPED_TRACE(c.userId);
        EXPECT_EQ(Framework::PlatformServicesStartup::IsAnalyticsMuted(c.userId, listed), c.muted);
    }
    // A development build lists nobody.
    EXPECT_TRUE(Framework::PlatformServicesStartup::AnalyticsMutedAccounts().empty());
}

TEST_F(PlatformServicesTest, AnUnavailableAnalyticsLibraryMakesNoBridge) {
    P::As<P::OfflineAnalytics>()->dependencyStatus = P::DependencyStatus::Unavailable;
    bool made = false;
    Host::LogCapture log;
    Framework::PlatformServicesStartup::InitializeFirebase([&] { made = true; });
    Frames(1);
    EXPECT_FALSE(made);
    ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(Host::LogLevel::Error)[0].find("Unavailable"), std::string::npos);
    // The status is checked before the remote configuration is touched, so no fetch is tried.
    EXPECT_EQ(P::As<P::OfflineRemoteConfig>()->fetchAttempts(), 0);
    // The service never got the defaults: the readers answer as for empty text.
    EXPECT_TRUE(P::As<P::OfflineRemoteConfig>()->defaults().empty());
    EXPECT_FALSE(FirebaseConfig::XmasEventEnabled());
    // Empty text parses to the None character and an empty set name; callers have to cope with
    // that pair.
    EXPECT_EQ(FirebaseConfig::GetTutorialCharacter(), std::make_pair(Framework::Data::CharacterType::None, std::string()));
}

// A games-services client that fails its set-up.
class BrokenGamesServices : public P::OfflineGamesServices {
public:
    void InitializeInstance(const P::GamesClientConfiguration&) override { throw std::runtime_error("no client"); }
};

TEST_F(PlatformServicesTest, TheOtherStartUpStepsStartLocallyWithoutSigningIn) {
    Framework::PlatformServicesStartup::InitializeFacebook();
    Framework::PlatformServicesStartup::InitializeFacebook();  // each start reports the app start
    Framework::PlatformServicesStartup::InitializeAdjust();
    Framework::PlatformServicesStartup::InitializeGooglePlayGameServices();
    EXPECT_TRUE(P::Get<P::ISocialLogin>().IsInitialized());
    EXPECT_EQ(P::As<P::OfflineSocialLogin>()->activations(), 2);
    EXPECT_EQ(P::As<P::OfflineAttribution>()->starts(), 0);  // a development build has no app token
    auto* games = P::As<P::OfflineGamesServices>();
    EXPECT_EQ(games->initializations(), 1);
    EXPECT_TRUE(games->debugLogEnabled());
    EXPECT_TRUE(games->IsActivated());
    EXPECT_EQ(games->authenticationAttempts(), 0);  // the account signs in, not the start-up

    P::Set<P::IGamesServices>(std::make_shared<BrokenGamesServices>());
    Host::LogCapture log;
    Framework::PlatformServicesStartup::InitializeGooglePlayGameServices();
    ASSERT_EQ(log.texts(Host::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.texts(Host::LogLevel::Error)[0].find("no client"), std::string::npos);
    // The exception is caught and logged inside the step, and activation is not reached after a
    // failed set-up.
    EXPECT_FALSE(P::Get<P::IGamesServices>().IsActivated());
}

TEST_F(PlatformServicesTest, GiftCodesAreFoundByIdAndAnUnknownOneGivesTheEmptyRow) {
    auto row = [](std::string id) {
        auto r = std::make_shared<Framework::GiftcodeRewardData>();
        r->Id = std::move(id);
        return r;
    };
    const auto welcome = row("WELCOME");
    Framework::GiftcodeDatabase database({welcome, row("SPRING")});
    // Compares addresses, not contents: the database hands out the very row it was given, not a
    // copy.
    EXPECT_EQ(&database.GetRewardData("WELCOME"), welcome.get());

    Host::LogCapture log;
    // An unknown id gives a reference to one shared empty row, so a caller tells a miss by
    // comparing with NullInstance, not by testing for null.
    EXPECT_EQ(&database.GetRewardData("NOPE"), &Framework::GiftcodeDatabase::NullInstance());
    EXPECT_EQ(log.texts(Host::LogLevel::Error), std::vector<std::string>{"Giftcode reward Id does not exist NOPE"});

    // Ids are the lookup key, so a duplicate is refused when the database is built instead of one
    // row hiding the other.
    EXPECT_THROW(Framework::GiftcodeDatabase({row("A"), row("A")}), std::invalid_argument);
}

}  // namespace
