/*
 * Drives the ads adapter against the offline platform services, so no real ad network takes part.
 * A test sets what the mediation double has on offer, calls the adapter or fires a mediation
 * notice by hand, then reads the outcome from the doubles' records, the toasts, the preferences
 * and the adapter's own events. The fixture starts the adapter before each test body, so its
 * listeners are already attached when notices are fired. Interstitials need to be switched on
 * first; rewarded ads do not.
 */
#include "game/features/shop/MediationAdsManager.h"

#include <gtest/gtest.h>

#include "framework/events/Subscription.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/io/MemoryFileSource.h"
#include "host/log/Log.h"
#include "host/platform/AdMediation.h"
#include "host/platform/AdRevenue.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"

namespace {

namespace P = Host::Platform;
using Framework::MediationAdsManager;
using Tallowpine::EventSystem::Callback;
using Tallowpine::EventSystem::Subscription;

// Keeps one started adapter per test and collects its two rewarded events: completions as a list
// of placements, cancels as a count. Both raw pointers are non-owning, and TearDown leaves them
// set, so use them only within a test body.
class MediationAdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // A new in-memory source per test, so the interval counters kept in the preferences start
        // empty and nothing carries over from another test.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        mediation = P::As<P::OfflineAdMediation>();
        ads = &Host::GameObject::Create("Hub").AddComponent<MediationAdsManager>();
        // The key has to be set before Initialize, which checks it and passes it on to the
        // mediation.
        ads->appKey = "0a1b2c3d";
        ads->Initialize();
        // The completion event carries no argument, so the placement is read back from the adapter
        // inside the handler.
        completion = ads->RewardedAdCompleted.Subscribe([this] { placements.push_back(ads->LastRewardedPlacement()); });
        cancels = ads->RewardedAdCancel.Subscribe([this] { ++cancelled; });
    }
    void TearDown() override {
        // Both handlers capture the fixture, so they are detached before the engine holding the
        // adapter is reset.
        completion.Unsubscribe();
        cancels.Unsubscribe();
        Host::Engine::Reset();
        Host::Preferences::Reset();
    }
    std::vector<std::string> Toasts() const { return P::As<P::OfflineToasts>()->texts(); }
    const std::vector<P::AdEventRecord>& AdEvents() const { return P::As<P::OfflineAdRevenueAnalytics>()->adEvents(); }
    // Replaces the values the experiment getters read on their next call, so one test can step
    // through several cases.
    void ServeRemote(std::map<std::string, std::string, std::less<>> values) { P::Get<P::IRemoteConfig>().SetDefaults(std::move(values)); }
    // Fires the mediation's reward notice directly, with no show needed beforehand. The tests
    // check only the placement, not the reward's name or amount.
    void Reward(const std::string& placement) { mediation->RewardedVideoRewarded.Invoke(P::AdReward{placement, "gem", 1}); }

    P::OfflineAdMediation* mediation = nullptr;
    MediationAdsManager* ads = nullptr;
    Host::EventSubscription completion, cancels;
    std::vector<std::string> placements;
    int cancelled = 0;
};

TEST_F(MediationAdsManagerTest, StartsTheMediationWithItsKeyAndABadKeyLeavesAdsOff) {
    EXPECT_EQ(mediation->appKey(), "0a1b2c3d");
    EXPECT_EQ(mediation->integrationChecks(), 1);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(MediationAdsManager::Instance(), ads);

    // The accepted form is eight lowercase hex digits. The list covers an empty key, a readable
    // name, uppercase letters, seven digits, nine digits and a letter outside a to f.
    for (const char* bad : {"", "rpg-ads-app", "0A1B2C3D", "0a1b2c3", "0a1b2c3d4", "0a1b2c3g"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MediationAdsManager::IsValidAppKey(bad));
    }
    // A video is on offer, so the refusals below come from the rejected key and not from a lack of
    // ads.
    mediation->rewardedAvailable = true;
    Host::LogCapture log;
    ads->appKey = "rpg-ads-app";
    ads->Initialize();
    EXPECT_TRUE(log.ContainsSubstring("app key"));
    // A second Initialize with a bad key also takes back the initialized state that the good key
    // gave in SetUp.
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_EQ(mediation->inits(), 1);  // the service was not started again
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_TRUE(mediation->rewardedShown().empty());
}

TEST_F(MediationAdsManagerTest, WithoutAVideoTheShowFailsWithTheNoticeAndAFailedShowEvent) {
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_AdsFailedToShow"});
    EXPECT_TRUE(mediation->rewardedShown().empty());
    // The refusal goes to the ad revenue events only; the general analytics get an impression just
    // for a video that is really shown.
    EXPECT_TRUE(P::As<P::OfflineAnalytics>()->events().empty());
    ASSERT_EQ(AdEvents().size(), 1u);
    EXPECT_EQ(AdEvents()[0], (P::AdEventRecord{P::AdAction::FailedShow, P::AdKind::RewardedVideo,
                                               MediationAdsManager::kNetworkName, "need_gem"}));
    // Under the hub the notice is the dialogs' auto-hide one, not a toast.
    std::vector<std::string> notices;
    // Once set, this callback replaces the toast, so the toast count below stays at the one from
    // the first refusal.
    ads->showFailedNotice = [&notices](const std::string& text) { notices.push_back(text); };
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_AdsFailedToShow"});
    EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(MediationAdsManagerTest, ACappedPlacementIsRefusedByTryShowButShownByShow) {
    mediation->rewardedAvailable = true;
    mediation->cappedPlacements = {"need_gold"};
    // Readiness without a placement ignores caps; only the overload that names a placement takes
    // them into account.
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->IsRewardedAdReady("need_gold"));
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gold"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_AdsFailedToShow"});
    EXPECT_TRUE(mediation->rewardedShown().empty());

    // ShowRewardedAd skips the cap check, so the capped placement reaches the mediation here
    // although TryShowRewardedAd has just refused it.
    ads->ShowRewardedAd("need_gold");
    EXPECT_TRUE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_EQ(mediation->rewardedShown(), (std::vector<std::string>{"need_gold", "need_gem"}));
    const auto& events = P::As<P::OfflineAnalytics>()->events();
    // One impression for each of the two shows; the refused attempt added none.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], (P::AnalyticsEvent{"reward_impression", {{"placement", std::string("need_gem")}}}));
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_EQ(AdEvents().back().action, P::AdAction::Show);
}

TEST_F(MediationAdsManagerTest, TheRewardCompletesWithItsPlacementAndEveryCloseCancels) {
    int watched = 0;
    Subscription watch("watchAdReward", Callback<>::Lambda(this, 1, [&] { ++watched; }));
    mediation->rewardedAvailable = true;
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    Reward("need_gem");
    EXPECT_EQ(placements, std::vector<std::string>{"need_gem"});
    EXPECT_EQ(watched, 1);
    // The cancel event follows a close even when the reward was already paid, so a listener must
    // not read it as proof that nothing was earned.
    mediation->RewardedVideoClosed.Invoke();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(placements.size(), 1u);  // the close pays nothing more

    // Closed early: only the cancel.
    ASSERT_TRUE(ads->TryShowRewardedAd("shop_gem"));
    mediation->RewardedVideoClosed.Invoke();
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(placements.size(), 1u);

    // A failure after the start is only logged.
    ASSERT_TRUE(ads->TryShowRewardedAd("shop_gem"));
    // Raises neither event: whoever waits on this show hears no completion and no cancel.
    mediation->RewardedVideoShowFailed.Invoke(P::AdError{1, "gone"});
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_EQ(cancelled, 2);
}

TEST_F(MediationAdsManagerTest, ADisposedAdapterHearsNoMoreNotices) {
    mediation->rewardedAvailable = true;
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    ads->Dispose();
    // The fixture's own subscriptions are still in place, so the silence shows that Dispose
    // detached the adapter from the mediation.
    Reward("need_gem");
    mediation->RewardedVideoClosed.Invoke();
    mediation->InitializationCompleted.Invoke();
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(mediation->RewardedVideoRewarded.HasListeners());
    EXPECT_FALSE(mediation->InitializationCompleted.HasListeners());
    EXPECT_FALSE(mediation->ImpressionSucceeded.HasListeners());
}

TEST_F(MediationAdsManagerTest, DisabledInterstitialsNeitherShowNorLoad) {
    // An ad is ready and an interval of 1 would be due at once, so only the switch, off by
    // default, holds back the shows and loads.
    mediation->interstitialReady = true;
    mediation->InitializationCompleted.Invoke();
    ads->RequestInterstitialAd();
    ads->ShowInterstitialAd("AdventureVictory");
    ads->TryShowAdsIntervalTimes("loc", "AdventureVictory", 1);
    EXPECT_EQ(mediation->interstitialLoads(), 0);
    EXPECT_TRUE(mediation->interstitialsShown().empty());

    ads->EnableInterstitialAd(true);
    ads->ShowInterstitialAd("AdventureVictory");
    EXPECT_EQ(mediation->interstitialsShown(), std::vector<std::string>{"AdventureVictory"});
    EXPECT_EQ(P::As<P::OfflineAnalytics>()->events().back(),
              (P::AnalyticsEvent{"full_impression", {{"placement", std::string("AdventureVictory")}}}));
    // None ready: a load instead, silently.
    ads->ShowInterstitialAd("lose");
    // The show above used up the ready ad, so this call finds none and asks for a load.
    EXPECT_EQ(mediation->interstitialLoads(), 1);
    EXPECT_EQ(mediation->interstitialsShown().size(), 1u);
    mediation->InitializationCompleted.Invoke();  // the start-up's request
    EXPECT_EQ(mediation->interstitialLoads(), 2);
}

TEST_F(MediationAdsManagerTest, FourLoadFailuresGiveThreeReloadsAndACloseStartsTheCountAgain) {
    ads->EnableInterstitialAd(true);
    int completedInterstitials = 0, broadcasts = 0;
    auto sub = ads->InterstitialAdCompleted.Subscribe([&] { ++completedInterstitials; });
    Subscription watch("watchAdInterstitial", Callback<>::Lambda(this, 1, [&] { ++broadcasts; }));
    for (int i = 0; i < 4; ++i) mediation->InterstitialLoadFailed.Invoke(P::AdError{509, "no fill"});
    // Failures one to three each reload. The fourth sets the count back to 0 without a load, which
    // ends the run of retries instead of looping on a lasting failure.
    EXPECT_EQ(mediation->interstitialLoads(), 3);
    EXPECT_EQ(ads->LoadInterstitialCount(), 0);

    // Counting begins again after the reset, so these two failures both reload: 3 + 2 = 5.
    mediation->InterstitialLoadFailed.Invoke(P::AdError{509, "no fill"});
    mediation->InterstitialLoadFailed.Invoke(P::AdError{509, "no fill"});
    EXPECT_EQ(mediation->interstitialLoads(), 5);
    mediation->InterstitialClosed.Invoke();  // loads the next one and restarts the count
    EXPECT_EQ(mediation->interstitialLoads(), 6);
    EXPECT_EQ(completedInterstitials, 1);
    EXPECT_EQ(broadcasts, 1);
    for (int i = 0; i < 4; ++i) mediation->InterstitialLoadFailed.Invoke(P::AdError{509, "no fill"});
    // Four more failures give three reloads again: 6 + 3 = 9.
    EXPECT_EQ(mediation->interstitialLoads(), 9);

    // A failed show also requests a replacement, taking the loads from 9 to 10.
    mediation->InterstitialShowFailed.Invoke(P::AdError{1, "gone"});
    EXPECT_EQ(mediation->interstitialLoads(), 10);
}

TEST_F(MediationAdsManagerTest, IntervalCountingShowsOnTheNthReadyCallAndNeverForANegativeInterval) {
    ads->EnableInterstitialAd(true);
    ads->TryShowAdsIntervalTimes("MainButton", "main", 3);  // none ready: not counted
    EXPECT_EQ(Host::Preferences::GetInt("MainButton"), 0);
    mediation->interstitialReady = true;
    // The first argument is the preference key of the counter, the second the placement. With an
    // interval of 3 the stored count goes 1, 2, and the third call shows the ad and stores 0.
    ads->TryShowAdsIntervalTimes("MainButton", "main", 3);
    ads->TryShowAdsIntervalTimes("MainButton", "main", 3);
    EXPECT_EQ(Host::Preferences::GetInt("MainButton"), 2);
    EXPECT_TRUE(mediation->interstitialsShown().empty());
    ads->TryShowAdsIntervalTimes("MainButton", "main", 3);
    EXPECT_EQ(mediation->interstitialsShown(), std::vector<std::string>{"main"});
    EXPECT_EQ(Host::Preferences::GetInt("MainButton"), 0);

    // The show used up the ad. It is made ready again so that the negative interval alone explains
    // why nothing is counted or shown.
    mediation->interstitialReady = true;
    for (int i = 0; i < 5; ++i) ads->TryShowAdsIntervalTimes("Other", "other", -999);
    EXPECT_EQ(Host::Preferences::GetInt("Other"), 0);
    EXPECT_EQ(mediation->interstitialsShown().size(), 1u);
}

TEST_F(MediationAdsManagerTest, TheExperimentCasesGiveTheIntervals) {
    // Case 0 maps to -999, the negative interval that turns the counting off.
    EXPECT_EQ(MediationAdsManager::GetIntervalTimesABEvilAdsCase(), -999);  // no value: case 0
    // The capitals in VER3 check that the case name is matched without regard to letter case.
    ServeRemote({{"TestAdsCase20210601", "ver1"}, {"android_full_button_main_3006", "VER3"}});
    EXPECT_EQ(MediationAdsManager::GetIntervalTimesABEvilAdsCase(), 1);
    EXPECT_EQ(MediationAdsManager::GetIntervalTimesABLesserEvilAdsCase(), 1);
    ServeRemote({{"TestAdsCase20210601", "ver2"}, {"android_full_button_main_3006", "nonsense"}});
    EXPECT_EQ(MediationAdsManager::GetIntervalTimesABEvilAdsCase(), 2);
    // An unknown value falls back to case 0, just like a missing one.
    EXPECT_EQ(MediationAdsManager::GetIntervalTimesABLesserEvilAdsCase(), -999);
}

TEST_F(MediationAdsManagerTest, TheStartAdventureCounterFollowsTheExperimentAndShowsNothing) {
    ads->EnableInterstitialAd(true);
    mediation->interstitialReady = true;
    const char* key = MediationAdsManager::kStartAdventureCounterKey;
    // Starting from 1 makes either an increment or a reset visible; case 0 must leave the counter
    // alone.
    Host::Preferences::SetInt(key, 1);
    ads->ShowFullStartInterstitial();  // case 0
    EXPECT_EQ(Host::Preferences::GetInt(key), 1);

    ServeRemote({{"android_full_start_21_10", "ver2"}});
    Host::Preferences::SetInt(key, 0);
    ads->ShowFullStartInterstitial();
    EXPECT_EQ(Host::Preferences::GetInt(key), 1);
    ads->ShowFullStartInterstitial();
    EXPECT_EQ(Host::Preferences::GetInt(key), 0);  // reached 2

    ServeRemote({{"android_full_start_21_10", "ver3"}});
    // Under ver3 the counter wraps at 3 where ver2 wrapped at 2, so three calls store 1, 2 and 0.
    for (int expected : {1, 2, 0}) {
        ads->ShowFullStartInterstitial();
        EXPECT_EQ(Host::Preferences::GetInt(key), expected);
    }
    mediation->interstitialReady = false;
    ads->ShowFullStartInterstitial();
    // Without a ready ad the call is not counted; otherwise this would read 1.
    EXPECT_EQ(Host::Preferences::GetInt(key), 0);
    EXPECT_TRUE(mediation->interstitialsShown().empty());
}

TEST_F(MediationAdsManagerTest, AnImpressionWithDataIsRecordedAndBroadcast) {
    std::vector<std::string> heard;
    Subscription impression("impressionAdSuccess",
                            Callback<std::string, std::string, std::string, std::string, std::string>::Lambda(
                                this, 1, [&](std::string a, std::string b, std::string c, std::string d, std::string e) {
                                    heard = {a, b, c, d, e};
                                }));
    // The notice's data is optional, and an empty one must produce no revenue record.
    mediation->ImpressionSucceeded.Invoke(std::nullopt);  // ignored
    EXPECT_TRUE(P::As<P::OfflineAttribution>()->adRevenue().empty());
    mediation->ImpressionSucceeded.Invoke(P::AdImpressionData{"net", "rewarded", "inst", "need_gem", 0.25});
    mediation->ImpressionSucceeded.Invoke(P::AdImpressionData{"net", "interstitial", "inst", "lose", std::nullopt});
    const auto& revenue = P::As<P::OfflineAttribution>()->adRevenue();
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0], (P::AdRevenueRecord{MediationAdsManager::kRevenueSource, 0.25, "USD", "net", "rewarded", "need_gem"}));
    // A missing revenue is recorded as 0.0 for the attribution but broadcast as an empty string,
    // the last of the five values below.
    EXPECT_EQ(revenue[1].revenue, 0.0);
    // Each broadcast overwrites the list, so it holds the second impression.
    EXPECT_EQ(heard, (std::vector<std::string>{MediationAdsManager::kPlatformName, "net", "interstitial", "inst", ""}));
}

TEST_F(MediationAdsManagerTest, ThePauseStateReachesTheMediation) {
    // The engine's pause message is the only trigger here; the adapter passes it on to the
    // mediation in both directions.
    Host::Engine::SendApplicationPause(true);
    EXPECT_TRUE(mediation->paused());
    Host::Engine::SendApplicationPause(false);
    EXPECT_FALSE(mediation->paused());
}

}  // namespace
