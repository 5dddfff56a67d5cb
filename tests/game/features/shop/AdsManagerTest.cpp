/*
 * Drives AdsManager against a scripted ad network in which loading, failure, reward and close
 * happen only when a test says so. The manager asks the controller for ads, the controller keeps
 * every ad it hands out, and the tests flip an ad's loaded flag or invoke its events. Ticks then
 * turn loaded requests into cached ads, a show uses up a cached ad, and the outcome is announced
 * only after application focus returns and a few engine frames have run. Engine and preferences
 * are global state, so the fixture resets both around each test.
 */
#include "game/features/shop/AdsManager.h"

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/io/MemoryFileSource.h"
#include "host/prefs/Preferences.h"

namespace AdsManagerTestFile {

// Ads a test loads and plays by hand.
class ScriptedInterstitial : public Framework::IInterstitialAd {
public:
    bool loaded = false;
    int shows = 0;
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
};

class ScriptedRewarded : public Framework::IRewardVideoAd {
public:
    bool loaded = false;
    int shows = 0;
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
};

// The scripted ad network: every request makes a new ad and keeps it for the test.
class ScriptedAdController : public Framework::BaseAdController {
public:
    // Kept in request order, so index 0 is the first ad asked for, and the vector's size doubles
    // as the number of requests made.
    std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
    std::vector<std::shared_ptr<ScriptedRewarded>> rewarded;

protected:
    std::shared_ptr<Framework::IInterstitialAd> DoRequestInterstitialAd() override {
        // emplace_back returns the stored pointer, so the manager and the test share one ad.
        // Setting loaded on the kept copy is what the manager sees at its next check.
        return interstitials.emplace_back(std::make_shared<ScriptedInterstitial>());
    }
    std::shared_ptr<Framework::IRewardVideoAd> DoRequestRewardVideoAd() override {
        return rewarded.emplace_back(std::make_shared<ScriptedRewarded>());
    }
};

}  // namespace AdsManagerTestFile

HOST_REGISTER_TYPE(AdsManagerTestFile::ScriptedAdController, Framework::BaseAdController);

namespace {

using AdsManagerTestFile::ScriptedAdController;
using Framework::AdsManager;

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        // An empty in-memory source keeps the reward-in-process flag, which a show writes to the
        // preferences, from reaching other tests.
        Host::Preferences::SetSource(std::make_shared<Host::MemoryFileSource>());
        auto& object = Host::GameObject::Create("Ads");
        controller = &object.AddComponent<ScriptedAdController>();
        ads = &object.AddComponent<AdsManager>();
        ads->autoLoad = true;
        // The pool size bounds the cap: a cap raised to 3 still gives a current cap of 2.
        ads->rewardedPoolSize = 2;
        ads->interstitialPoolSize = 2;
        // Notices are recorded as keys instead of opening a dialog, so a test can compare them
        // directly.
        ads->ShowOk = [this](const std::string& key) { notices.push_back(key); };
        ads->Initialize();
        completions = ads->RewardedAdCompleted.Subscribe([this] { ++completed; });
        cancels = ads->RewardedAdCancel.Subscribe([this] { ++cancelled; });
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Preferences::Reset();
    }

    ScriptedAdController* controller = nullptr;
    AdsManager* ads = nullptr;
    std::vector<std::string> notices;
    Host::EventSubscription completions, cancels;
    int completed = 0, cancelled = 0;
};

// Caps start at zero, and with a zero cap neither time nor the interstitial switch leads to a
// request.
TEST_F(AdsManagerTest, CapsAtZeroNeverRequestAndARaisedCapRequestsOnTheNextTick) {
    EXPECT_TRUE(controller->IsInitialized());
    ads->EnableInterstitialAd(true);
    for (int i = 0; i < 5; ++i) ads->Tick(1.f);
    EXPECT_TRUE(controller->rewarded.empty());
    EXPECT_TRUE(controller->interstitials.empty());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->IsInterstitialAdReady());

    ads->adLoadingInterval = 30.f;  // long: only a cap raised to 1 makes the next tick load
    ads->adCheckingInterval = 30.f;
    ads->IncreaseRewardedAdCap(1);
    // A hundredth of a second is far below both 30 second intervals, so the request can only come
    // from the raised cap.
    ads->Tick(0.01f);
    EXPECT_EQ(controller->rewarded.size(), 1u);
    ads->Tick(0.01f);
    EXPECT_EQ(controller->rewarded.size(), 1u);  // the request is still out
    EXPECT_TRUE(controller->interstitials.empty());

    // Without auto-load the tickets still age but nothing is checked or requested.
    ads->autoLoad = false;
    // The interstitial switch has been on since the start and the cap is now 1, which leaves
    // autoLoad as the only thing holding the request back.
    ads->IncreaseInterstitialAdCap(1);
    ads->Tick(1.f);
    EXPECT_TRUE(controller->interstitials.empty());
}

// Covers a check that finds more loaded tickets than free places: one ad cached, two loaded, and a
// current cap of 2 leave room for one.
TEST_F(AdsManagerTest, ACapOfTwoWithOneCachedCachesTheNewerTicketAndKeepsTheOlder) {
    ads->IncreaseRewardedAdCap(1);
    ads->Tick(0.f);  // requests the first
    controller->rewarded[0]->loaded = true;
    ads->Tick(0.f);  // caches it
    ASSERT_EQ(ads->RewardedPool()->LoadedAdCount(), 1);

    ads->IncreaseRewardedAdCap(2);  // cap 3, pool size 2: current cap 2
    // No tick runs while this is off, so the two direct calls below are the only new requests: 1 +
    // 2 makes 3 ads.
    ads->autoLoad = false;
    ASSERT_EQ(ads->RewardedPool()->CurrentDynamicCap(), 2);
    ads->RequestRewardedAd();
    ads->RequestRewardedAd();
    ASSERT_EQ(controller->rewarded.size(), 3u);
    controller->rewarded[1]->loaded = true;
    controller->rewarded[2]->loaded = true;
    ads->autoLoad = true;
    // Ads 1 and 2 are both loaded, but only ad 2 fits beside the cached ad 0. Ad 1 stays behind as
    // the single open request.
    ads->Tick(0.f);
    EXPECT_EQ(ads->RewardedPool()->LoadedAdCount(), 2);
    EXPECT_EQ(ads->RewardedPool()->RequestCount(), 1);  // the older waits

    // Newest first: the show takes the newer ticket's ad.
    ads->ShowRewardedAd();
    EXPECT_EQ(controller->rewarded[2]->shows, 1);
    // A show marks the reward as in process in the preferences, and the mark stays until focus
    // returns.
    EXPECT_EQ(Host::Preferences::GetInt(AdsManager::kRewardInProcessKey), 1);
}

TEST_F(AdsManagerTest, TicketsTimeOutOrFailAndAreDiscardedAtTheNextCheck) {
    ads->IncreaseRewardedAdCap(2);
    ads->Tick(0.f);
    ASSERT_EQ(controller->rewarded.size(), 2u);
    controller->rewarded[0]->OnAdFailedToLoad.Invoke(std::string("no fill"));
    ads->Tick(0.f);  // the failed one goes; the loading pass asks for one more
    // One surviving ticket plus one replacement. The zero-length ticks age nothing, yet still run
    // the check and the loading pass.
    EXPECT_EQ(ads->RewardedPool()->RequestCount(), 2);
    EXPECT_EQ(controller->rewarded.size(), 3u);
    // The tickets are now 2.5 seconds old, just under the limit, so both survive this check.
    ads->Tick(2.5f);
    EXPECT_EQ(ads->RewardedPool()->RequestCount(), 2);
    // 2.5 + 0.5 reaches the limit exactly, and reaching it is enough: two replacements bring the
    // total from 3 ads to 5.
    ads->Tick(0.5f);  // three seconds: both time out, are dropped and asked for again
    EXPECT_EQ(controller->rewarded.size(), 5u);
}

// The reward event arrives while the ad still covers the game, so the completion has to be held
// until focus is back and must then be sent a single time.
TEST_F(AdsManagerTest, ARewardBeforeFocusReturnsCompletesOnceAfterIt) {
    ads->IncreaseRewardedAdCap(1);
    ads->Tick(0.f);
    controller->rewarded[0]->loaded = true;
    ads->Tick(0.f);
    ASSERT_TRUE(ads->TryShowRewardedAd());
    controller->rewarded[0]->OnAdRewarded.Invoke();
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(completed, 0);  // still out of focus

    Host::Engine::SendApplicationFocus(true);
    // The mark is cleared by the focus message itself, before any frame runs, while the completion
    // needs the frames that follow.
    EXPECT_EQ(Host::Preferences::GetInt(AdsManager::kRewardInProcessKey), 0);
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(completed, 1);
    // A second focus return finds no pending reward, so the count stays at 1.
    Host::Engine::SendApplicationFocus(true);
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(AdsManagerTest, ACloseWithoutRewardOnlyCancelsAndNoAdShowsTheWaitNotice) {
    // The cap is still zero, so there is no ad to show: the call returns false and sends the
    // notice key through ShowOk.
    EXPECT_FALSE(ads->TryShowRewardedAd());
    EXPECT_EQ(notices, std::vector<std::string>{"Noti_AdsWaitLoading"});

    ads->IncreaseRewardedAdCap(1);
    ads->Tick(0.f);
    controller->rewarded[0]->loaded = true;
    ads->Tick(0.f);
    ASSERT_TRUE(ads->TryShowRewardedAd());
    // Closed without a reward event, so the return of focus leads to a cancel and not to a
    // completion.
    controller->rewarded[0]->OnAdClosed.Invoke();
    Host::Engine::SendApplicationFocus(true);
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdsManagerTest, InterstitialsNeedTheSwitchAndCompleteAfterFocus) {
    int interstitials = 0;
    auto sub = ads->InterstitialAdCompleted.Subscribe([&] { ++interstitials; });
    ads->IncreaseInterstitialAdCap(1);
    ads->Tick(0.f);
    EXPECT_TRUE(controller->interstitials.empty());  // off

    ads->EnableInterstitialAd(true);
    ads->Tick(0.f);
    ASSERT_EQ(controller->interstitials.size(), 1u);
    controller->interstitials[0]->loaded = true;
    ads->Tick(0.f);
    // Switching off blocks the show but does not throw away the cached ad: the same ad 0 is shown
    // once the switch is back on.
    ads->EnableInterstitialAd(false);
    ads->ShowInterstitialAd();
    EXPECT_EQ(controller->interstitials[0]->shows, 0);
    ads->EnableInterstitialAd(true);
    ads->ShowInterstitialAd();
    EXPECT_EQ(controller->interstitials[0]->shows, 1);
    controller->interstitials[0]->OnAdClosed.Invoke();
    // The close alone announces nothing, however many frames run; as with rewarded ads, focus must
    // return first.
    Host::Engine::StepFrames(2, 0.016f);
    EXPECT_EQ(interstitials, 0);
    Host::Engine::SendApplicationFocus(true);
    Host::Engine::StepFrames(3, 0.016f);
    EXPECT_EQ(interstitials, 1);
}

TEST_F(AdsManagerTest, NullAdsReportALoadFailureWhenShown) {
    Framework::EmptyRewardVideoAd rewarded;
    Framework::EmptyInterstitialAd interstitial;
    std::vector<std::string> failures;
    auto a = rewarded.OnAdFailedToLoad.Subscribe([&](const std::string& m) { failures.push_back(m); });
    auto b = interstitial.OnAdFailedToLoad.Subscribe([&](const std::string& m) { failures.push_back(m); });
    // An empty ad has nothing to play, so showing it reports a load failure with a text that names
    // its kind.
    rewarded.Show();
    interstitial.Show();
    EXPECT_EQ(failures, (std::vector<std::string>{"EmptyRewardVideo", "EmptyInterstitial"}));
    EXPECT_FALSE(rewarded.IsLoaded());
    // Both subscriptions are still held here, so it is Destroy and Dispose that must drop the
    // listeners.
    interstitial.Destroy();
    rewarded.Dispose();
    EXPECT_FALSE(rewarded.OnAdFailedToLoad.HasListeners());
    EXPECT_FALSE(interstitial.OnAdFailedToLoad.HasListeners());
}

}  // namespace
