/*
 * Checks that the platform services behave sensibly with no network, and that their slots can be
 * refilled and reset. Get reaches whatever fills a service's slot through its interface, As
 * reaches the concrete offline class to inspect what it recorded or to feed it data, and Set swaps
 * the occupant. Callback services are expected to answer before the call returns, while remote
 * configuration returns tasks that TaskLoop runs to their end. The slots outlive a single test, so
 * the fixture resets the engine around each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "host/core/Engine.h"
#include "host/deferred/TaskLoop.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/Device.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/SocialLogin.h"
#include "host/platform/StoreServices.h"
#include "host/platform/Toasts.h"

namespace {

namespace P = Host::Platform;

// Resetting on both sides means a test neither inherits a double or recorded events from an
// earlier one nor leaves its own behind.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { Host::Engine::Reset(); }
    void TearDown() override { Host::Engine::Reset(); }
};

TEST_F(PlatformTest, EveryServiceAnswersAsAnOfflinePhone) {
    // Local work succeeds: the analytics check, the login library, attribution, the games platform.
    std::optional<P::DependencyStatus> status;
    // The optional starts empty and is compared right after the call, so the check fails both on a
    // wrong status and on a callback that has not run yet.
    P::Get<P::IAnalytics>().CheckAndFixDependencies([&](P::DependencyStatus s) { status = s; });
    EXPECT_EQ(status, P::DependencyStatus::Available);
    P::Get<P::IAnalytics>().LogEvent("level_up", {{"level", std::int64_t{3}}});
    EXPECT_EQ(P::As<P::OfflineAnalytics>()->events(),
              (std::vector<P::AnalyticsEvent>{{"level_up", {{"level", std::int64_t{3}}}}}));

    bool initialised = false;
    P::Get<P::ISocialLogin>().Initialize([&] { initialised = true; });
    EXPECT_TRUE(initialised && P::Get<P::ISocialLogin>().IsInitialized());

    // Whatever needs the network fails, and says so through its answer.
    std::optional<P::LoginResult> login;
    P::Get<P::ISocialLogin>().LogInWithReadPermissions({"public_profile"}, [&](const P::LoginResult& r) { login = r; });
    // Stops the test here if no answer came, because the next lines dereference the optional.
    ASSERT_TRUE(login);
    EXPECT_EQ(login->error, P::kOfflineError);
    EXPECT_FALSE(login->accessToken);
    EXPECT_FALSE(P::Get<P::ISocialLogin>().IsLoggedIn());

    std::optional<bool> signedIn;
    P::Get<P::IGamesServices>().Authenticate([&](bool ok) { signedIn = ok; });
    // An empty optional is not equal to false, so this demands an actual refusal and not mere
    // silence.
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(P::Get<P::IGamesServices>().LocalUser().authenticated);

    auto fetch = Host::TaskLoop::Run(P::Get<P::IRemoteConfig>().Fetch(std::chrono::seconds(0)));
    // A failed fetch still counts as done. The task holds its exception until Result() is called,
    // which throws it.
    ASSERT_TRUE(fetch.IsDone());
    EXPECT_THROW(fetch.Result(), std::runtime_error);

    std::optional<P::StoreErrorCode> updateError;
    // The answer carries both an optional value and an error code; offline the value must be empty
    // and the code must say why.
    P::Get<P::IInAppUpdate>().GetAppUpdateInfo([&](std::optional<P::AppUpdateInfo> info, P::StoreErrorCode error) {
        updateError = error;
        EXPECT_FALSE(info);
    });
    EXPECT_EQ(updateError, P::StoreErrorCode::ErrorApiNotAvailable);

    std::optional<P::StoreErrorCode> reviewError;
    P::Get<P::IStoreReview>().RequestReviewFlow([&](std::optional<P::ReviewFlowToken> token, P::StoreErrorCode error) {
        reviewError = error;
        EXPECT_FALSE(token);
    });
    EXPECT_EQ(reviewError, P::StoreErrorCode::ErrorApiNotAvailable);
    std::optional<P::StoreErrorCode> launchError;
    // The empty braces stand for a token that no request produced. The launch is refused for that
    // reason, with a different code from the request above, and is not counted as a launch.
    P::Get<P::IStoreReview>().LaunchReviewFlow({}, [&](P::StoreErrorCode error) { launchError = error; });
    EXPECT_EQ(launchError, P::StoreErrorCode::ErrorInvalidRequest);  // no token was handed out
    EXPECT_EQ(P::As<P::OfflineStoreReview>()->launches(), 0);

    EXPECT_FALSE(P::Get<P::IConnectivity>().IsReachable());
    // The identifier is a fixed text, so runs on different machines see the same one.
    EXPECT_EQ(P::Get<P::IDeviceIdentifier>().UniqueIdentifier(), "headless-device-0001");
}

TEST_F(PlatformTest, NoAdIsAvailableOfflineAndAShowFailsWithItsNotice) {
    auto& ads = P::Get<P::IAdMediation>();
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.IsInterstitialReady());
    std::vector<std::string> failures;
    // Failures are collected in a list and not in a flag, so the comparison below also catches a
    // notice that arrives twice.
    auto sub = ads.RewardedVideoShowFailed.Subscribe([&](const P::AdError& why) { failures.push_back(why.description); });
    bool rewarded = false;
    auto sub2 = ads.RewardedVideoRewarded.Subscribe([&](const P::AdReward&) { rewarded = true; });
    ads.ShowRewardedVideo("need_gem");
    EXPECT_EQ(failures, std::vector<std::string>{std::string(P::OfflineAdMediation::kNoFill)});
    EXPECT_FALSE(rewarded);
    // A show that failed leaves no trace in the list of shown videos.
    EXPECT_TRUE(P::As<P::OfflineAdMediation>()->rewardedShown().empty());
}

TEST_F(PlatformTest, RemoteConfigurationKeepsItsDefaultsUntilAFetchSucceeds) {
    auto& config = P::Get<P::IRemoteConfig>();
    // Values are kept as text and converted on reading, so any key can be asked for as any type.
    config.SetDefaults({{"flag", "TRUE"}, {"one", "1"}, {"count", "12"}, {"rate", "0.25"}, {"name", "blue"}});
    struct Case {
        const char* key;
        bool asBool;
        std::int64_t asLong;
        double asDouble;
    };
    // As a bool, "TRUE" and "1" are true but "12" is not, so a nonzero number is not enough. As a
    // long, "0.25" gives 0 and is not rounded or parsed in part to anything else. Text that is no
    // number and an absent key both read as 0 and false, without an error.
    for (const Case& c : {Case{"flag", true, 0, 0.0}, Case{"one", true, 1, 1.0}, Case{"count", false, 12, 12.0},
                          Case{"rate", false, 0, 0.25}, Case{"name", false, 0, 0.0}, Case{"absent", false, 0, 0.0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetBool(c.key), c.asBool);
        EXPECT_EQ(config.GetLong(c.key), c.asLong);
        EXPECT_DOUBLE_EQ(config.GetDouble(c.key), c.asDouble);
    }
    EXPECT_EQ(config.GetString("name"), "blue");
    EXPECT_EQ(config.GetString("absent"), "");

    // A fetch that reaches a server activates its values over the defaults; the rest stay.
    P::As<P::OfflineRemoteConfig>()->served = std::map<std::string, std::string, std::less<>>{{"count", "30"}};
    EXPECT_EQ(config.GetLong("count"), 12);  // fetched, not yet in force
    // Result() is called although its value is unused: it would throw if the fetch had failed, and
    // the test would stop there.
    Host::TaskLoop::Run(config.Fetch(std::chrono::seconds(0))).Result();
    EXPECT_EQ(config.GetLong("count"), 12);
    // Activate puts the fetched values in force and returns true because something changed: count
    // goes from 12 to 30. Fetching alone left it at 12.
    EXPECT_TRUE(Host::TaskLoop::Run(config.Activate()).Result());
    EXPECT_EQ(config.GetLong("count"), 30);
    // The served map holds only count, so name still falls back to its default.
    EXPECT_EQ(config.GetString("name"), "blue");
    // The same values again are nothing new.
    Host::TaskLoop::Run(config.Fetch(std::chrono::seconds(0))).Result();
    // False here means that nothing changed, not that activation failed; count stays at 30.
    EXPECT_FALSE(Host::TaskLoop::Run(config.Activate()).Result());
    EXPECT_EQ(config.GetLong("count"), 30);
}

// A test's double: whatever it answers is what every caller of the slot hears.
class ConnectedPhone : public P::IConnectivity {
public:
    // The one override is enough: IsReachable answers from it, as the next test shows.
    P::NetworkReachability Reachability() const override { return P::NetworkReachability::ViaLocalAreaNetwork; }
};

TEST_F(PlatformTest, ADoubleSetInTheSlotAnswersUntilTheResetBringsAFreshOfflineOne) {
    P::Set<P::IConnectivity>(std::make_shared<ConnectedPhone>());
    EXPECT_TRUE(P::Get<P::IConnectivity>().IsReachable());
    // As yields null when the slot holds another class, so a test can tell a double from the
    // offline default.
    EXPECT_EQ(P::As<P::OfflineConnectivity>(), nullptr);

    P::ShowToast("Saved");
    P::Get<P::IAttribution>().Start({.appToken = "token"});
    EXPECT_EQ(P::As<P::OfflineToasts>()->texts(), std::vector<std::string>{"Saved"});

    // One reset must undo three things: the double in the connectivity slot, the recorded toast
    // and the started attribution.
    Host::Engine::Reset();
    EXPECT_FALSE(P::Get<P::IConnectivity>().IsReachable());
    EXPECT_TRUE(P::As<P::OfflineToasts>()->shown().empty());
    EXPECT_FALSE(P::Get<P::IAttribution>().IsStarted());

    // Null puts the offline default back too.
    P::Set<P::IConnectivity>(std::make_shared<ConnectedPhone>());
    // No reset lies between the two calls, so the null alone has to bring the default back.
    P::Set<P::IConnectivity>(nullptr);
    EXPECT_NE(P::As<P::OfflineConnectivity>(), nullptr);
}

}  // namespace
