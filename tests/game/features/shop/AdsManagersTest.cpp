/*
 * Drives IronSourceAdsManager against the offline platform services, and AdsGiftManager against a
 * clock moved by hand. The tests set what the mediation has available, ask the manager to show an
 * ad, then invoke the mediation's notices and count completions. The same services record toasts,
 * analytics events and loads, so refusals and side effects can be checked too. The services must
 * be fetched after the engine reset and before the manager is initialized.
 */
#include <gtest/gtest.h>

#include "game/features/items/LootStandIns.h"
#include "game/features/shop/AdsGiftManager.h"
#include "game/features/shop/IronSourceAdsManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/platform/AdMediation.h"
#include "host/platform/Analytics.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"
#include "host/time/Clock.h"

namespace {

namespace P = Host::Platform;
using Framework::IronSourceAdsManager;

class AdsManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        mediation = P::As<P::OfflineAdMediation>();
        ads = &Host::GameObject::Create("Hub").AddComponent<IronSourceAdsManager>();
        ads->Initialize();
        completion = ads->RewardedAdCompleted.Subscribe([this] { ++completed; });
    }
    void TearDown() override {
        // The subscription ends while the manager still exists; the reset that follows clears the
        // engine that holds its object.
        completion.Unsubscribe();
        Host::Engine::Reset();
    }
    std::vector<std::string> Toasts() const { return P::As<P::OfflineToasts>()->texts(); }

    P::OfflineAdMediation* mediation = nullptr;
    IronSourceAdsManager* ads = nullptr;
    Host::EventSubscription completion;
    int completed = 0;
};

TEST_F(AdsManagersTest, OfflineNoRewardedAdIsReadyAndTryingShowsTheToast) {
    // Initialize must have passed the manager's own key on to the mediation.
    EXPECT_EQ(mediation->appKey(), ads->appKey);
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_AdsFailedToShow"});
    EXPECT_TRUE(mediation->rewardedShown().empty());
    // A refused show must not count as an impression, so nothing is logged.
    EXPECT_TRUE(P::As<P::OfflineAnalytics>()->events().empty());
}

TEST_F(AdsManagersTest, ACappedPlacementIsRefusedWhileOthersShow) {
    mediation->rewardedAvailable = true;
    mediation->cappedPlacements = {"need_gold"};
    // Readiness is asked without a placement, so it stays true although one placement is capped.
    // Only the attempt to show finds the cap.
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_FALSE(ads->TryShowRewardedAd("need_gold"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Noti_AdsFailedToShow"});

    EXPECT_TRUE(ads->TryShowRewardedAd("need_gem"));
    EXPECT_EQ(mediation->rewardedShown(), std::vector<std::string>{"need_gem"});
    const auto& events = P::As<P::OfflineAnalytics>()->events();
    // One event for two attempts: the refused one logged nothing.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, IronSourceAdsManager::kImpressionEvent);
    // Still the toast from the refusal; a successful show adds none.
    EXPECT_EQ(Toasts().size(), 1u);
}

// Reward and close are two separate notices with no fixed order. The manager has to remember the
// first and complete on the second, once per ad.
TEST_F(AdsManagersTest, AnAdCompletesOnceItIsRewardedAndClosedInEitherOrder) {
    mediation->rewardedAvailable = true;
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    mediation->RewardedVideoRewarded.Invoke("need_gem");
    EXPECT_EQ(completed, 0);  // still on screen
    mediation->RewardedVideoClosed.Invoke();
    EXPECT_EQ(completed, 1);
    mediation->RewardedVideoClosed.Invoke();  // a stray notice pays nothing more
    EXPECT_EQ(completed, 1);

    ASSERT_TRUE(ads->TryShowRewardedAd("need_gold"));
    mediation->RewardedVideoClosed.Invoke();  // closed first, rewarded after
    mediation->RewardedVideoRewarded.Invoke("need_gold");
    EXPECT_EQ(completed, 2);

    // Closed early: no reward, no completion, and the next ad starts clean.
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    mediation->RewardedVideoClosed.Invoke();
    // The show has to forget the earlier close. If it did not, the reward below would pair with
    // that old close and the count would become 3 while this ad is still open.
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    mediation->RewardedVideoRewarded.Invoke("need_gem");
    EXPECT_EQ(completed, 2);
}

TEST_F(AdsManagersTest, ADisposedManagerHearsNoMoreNotices) {
    mediation->rewardedAvailable = true;
    ASSERT_TRUE(ads->TryShowRewardedAd("need_gem"));
    // Disposed between the show and its notices, so a reward already on its way must reach nobody.
    ads->Dispose();
    mediation->RewardedVideoRewarded.Invoke("need_gem");
    mediation->RewardedVideoClosed.Invoke();
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(mediation->RewardedVideoRewarded.HasListeners());
}

TEST_F(AdsManagersTest, InterstitialsLoadOnlyOnceEnabled) {
    // Initialize alone loads no interstitial; switching them on makes the first load.
    EXPECT_EQ(mediation->interstitialLoads(), 0);
    ads->EnableInterstitialAd(true);
    EXPECT_EQ(mediation->interstitialLoads(), 1);
    ads->Tick(0.5f);
    ads->Tick(0.25f);
    EXPECT_FLOAT_EQ(ads->TimeSinceInterstitial(), 0.75f);
    // A close restarts the timer, which had reached 0.5 + 0.25 seconds, and at once loads the next
    // ad, the second load.
    mediation->InterstitialClosed.Invoke();
    EXPECT_EQ(ads->TimeSinceInterstitial(), 0.f);
    EXPECT_EQ(mediation->interstitialLoads(), 2);
}

TEST_F(AdsManagersTest, AdGiftsRefreshAtMidnightUtcAndOnlyWhileUpdating) {
    Framework::LootFactory lootFactory;
    Framework::LootHandler lootHandler;
    // The store database is only held, never used here; any storage stands in for it.
    alignas(std::max_align_t) unsigned char storeStorage[64]{};
    auto& storeDatabase = *reinterpret_cast<Framework::StoreDatabase*>(storeStorage);
    Framework::AdsGiftManager gifts(*ads, lootFactory, lootHandler, storeDatabase);
    int refreshes = 0;
    auto sub = gifts.OnRefresh.Subscribe([&] { ++refreshes; });
    // A value other than zero, so that a refresh, which sets the index back to 0, can be told from
    // no refresh.
    gifts.CurrentGiftIndex = 3;

    gifts.Update();
    EXPECT_EQ(refreshes, 0);

    using namespace std::chrono;
    Host::Clock::SetManual(Host::Clock::HeadlessStart() + hours(22));  // 22:00 UTC
    gifts.StartUpdate();
    gifts.Update();  // the saved time is long past
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(gifts.CurrentGiftIndex, 0);
    // From 22:00 the next midnight is two hours away.
    EXPECT_EQ(duration_cast<hours>(gifts.RemainingTime()), hours(2));

    gifts.CurrentGiftIndex = 2;
    // The time is now 23:59, a minute too early: neither the index nor the refresh count may
    // change.
    Host::Clock::Advance(hours(1) + minutes(59));
    gifts.Update();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(gifts.CurrentGiftIndex, 2);
    // Midnight exactly already counts as due. The next refresh is then a full day ahead, so 24
    // hours remain and not zero.
    Host::Clock::Advance(minutes(1));
    gifts.Update();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(gifts.CurrentGiftIndex, 0);
    EXPECT_EQ(duration_cast<hours>(gifts.RemainingTime()), hours(24));
}

}  // namespace
