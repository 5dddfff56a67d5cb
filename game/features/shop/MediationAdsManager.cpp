/*
 * Bridges the platform's ad mediation to the game. Initialize checks the app key, starts the
 * mediation and subscribes to its notices; from then on control comes back through those
 * callbacks, which complete or cancel rewarded ads, reload interstitials and pass revenue on. The
 * show methods go the other way: they test readiness, report to analytics, then ask the mediation
 * to show. Two flags gate this: initialized_ for everything that asks about or shows an ad, and
 * interstitialEnabled_ for requesting and showing interstitials. Until Initialize succeeds,
 * readiness reads false and a rewarded request ends in the failure notice.
 */
#include "game/features/shop/MediationAdsManager.h"

#include <charconv>

#include "framework/events/Messenger.h"
#include "game/core/ServiceLocator.h"
#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/PlatformBuildSettings.h"
#include "host/core/Handle.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/platform/AdMediation.h"
#include "host/platform/AdRevenue.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/Platform.h"
#include "host/platform/Toasts.h"
#include "host/prefs/Preferences.h"

namespace Framework {

namespace Platform = Host::Platform;
using Tallowpine::EventSystem::Messenger;

namespace MediationAdsManagerFile {

// A handle reads as absent once the adapter is destroyed, so an engine reset leaves nothing behind.
Host::Handle<MediationAdsManager>& InstanceHandle() {
    // Returned by reference because Initialize assigns through it, while Instance only reads it.
    static Host::Handle<MediationAdsManager> instance;
    return instance;
}

void LogNotice(std::string_view what) { Host::Log::Info(std::string("Ads: ") + std::string(what)); }

void LogError(std::string_view what, const Platform::AdError& error) {
    Host::Log::Info(std::string("Ads: ") + std::string(what) + " " + std::to_string(error.code) + " " + error.description);
}

// Keeps a missing revenue apart from a zero one: no value gives an empty string, 0.0 gives "0".
// to_chars writes the shortest text that reads back as the same double, whatever the locale, so
// 0.0125 becomes "0.0125"; that form fits well within 32 characters.
std::string RevenueText(const std::optional<double>& revenue) {
    if (!revenue) return {};
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, *revenue);
    // to_chars writes no terminating zero, so the end has to come from result.ptr.
    return std::string(text, result.ptr);
}

}  // namespace MediationAdsManagerFile

std::string MediationAdsManager::DefaultAppKey() { return std::string(PlatformBuildSettings::kAdMediationAppKey); }

// The length is tested first, so an empty key fails here too. Capitals are refused: "12ab34cd"
// passes, "12AB34CD" does not.
bool MediationAdsManager::IsValidAppKey(std::string_view key) {
    if (key.size() != 8) return false;
    for (const char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

MediationAdsManager* MediationAdsManager::Instance() { return MediationAdsManagerFile::InstanceHandle().get(); }

// Prefers the instance taken in Initialize and falls back to the platform's current one, so it can
// be called before mediation_ is set.
Platform::IAdMediation& MediationAdsManager::Mediation() const {
    return mediation_ ? *mediation_ : Platform::Get<Platform::IAdMediation>();
}

void MediationAdsManager::Initialize() {
    using namespace MediationAdsManagerFile;
    // Starting again first drops the old subscriptions; without this a second Initialize would add
    // a second set and each notice would be handled twice.
    Dispose();
    // Set before the key checks, so Instance() finds this adapter even when ads stay off.
    InstanceHandle() = Host::Handle<MediationAdsManager>(this);
    if (appKey.empty()) {
        Host::Log::Info("No ad mediation app key in this build: ads stay off");
        return;
    }
    if (!IsValidAppKey(appKey)) {
        Host::Log::Error("The ad mediation's app key is not 8 lowercase hexadecimal digits: ads stay off");
        return;
    }
    // Holding a shared pointer keeps the mediation alive as long as this component refers to it.
    // It must be set before the subscriptions, since the show-failed callback uses mediation_
    // directly.
    mediation_ = Platform::Shared<Platform::IAdMediation>();
    auto& m = *mediation_;
    auto& subs = subscriptions_;
    subs.push_back(m.InitializationCompleted.Subscribe([this] { RequestInterstitialAd(); }));
    m.Init(appKey);
    m.ValidateIntegration();
    initialized_ = true;

    subs.push_back(m.RewardedVideoOpened.Subscribe([] { LogNotice("rewarded video opened"); }));
    // Closing raises the cancel event whether or not a reward was granted; the reward arrives
    // through its own notice below.
    subs.push_back(m.RewardedVideoClosed.Subscribe([this] { RewardedAdCancel.Invoke(); }));
    subs.push_back(m.RewardedVideoAvailabilityChanged.Subscribe([](bool) { LogNotice("rewarded video availability"); }));
    subs.push_back(m.RewardedVideoStarted.Subscribe([] { LogNotice("rewarded video started"); }));
    subs.push_back(m.RewardedVideoEnded.Subscribe([] { LogNotice("rewarded video ended"); }));
    // The pending rewarded ad is completed before the broadcast, so listeners of "watchAdReward"
    // run after the completion.
    subs.push_back(m.RewardedVideoRewarded.Subscribe([this](const Platform::AdReward& reward) {
        LogNotice("rewarded " + reward.rewardName + " " + std::to_string(reward.amount));
        CompleteRewardedAd(reward.placement);
        Messenger::Broadcast("watchAdReward");
    }));
    subs.push_back(m.RewardedVideoShowFailed.Subscribe([](const Platform::AdError& e) { LogError("rewarded show failed", e); }));
    subs.push_back(m.RewardedVideoClicked.Subscribe([](const std::string&) { LogNotice("rewarded video clicked"); }));
    subs.push_back(m.InterstitialReady.Subscribe([] { LogNotice("interstitial ready"); }));
    // Only this callback counts and retries a failed load. The Info variant further down just
    // logs, so one failure reported through both is counted once.
    subs.push_back(m.InterstitialLoadFailed.Subscribe([this](const Platform::AdError& e) {
        LogError("interstitial load failed", e);
        OnInterstitialLoadFailed();
    }));
    subs.push_back(m.InterstitialShowSucceeded.Subscribe([] { LogNotice("interstitial shown"); }));
    // A failed show asks for a fresh interstitial at once and leaves the load-failure counter
    // alone.
    subs.push_back(m.InterstitialShowFailed.Subscribe([this](const Platform::AdError& e) {
        LogError("interstitial show failed", e);
        mediation_->LoadInterstitial();
    }));
    subs.push_back(m.InterstitialClicked.Subscribe([] { LogNotice("interstitial clicked"); }));
    subs.push_back(m.InterstitialOpened.Subscribe([] { LogNotice("interstitial opened"); }));
    subs.push_back(m.InterstitialClosed.Subscribe([this] { OnInterstitialClosed(); }));
    subs.push_back(m.InterstitialReadyInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.InterstitialLoadFailedInfo.Subscribe([](const Platform::AdError& e) { LogError("interstitial load failed (info)", e); }));
    subs.push_back(m.InterstitialOpenedInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.InterstitialClickedInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.InterstitialShowSucceededInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.InterstitialShowFailedInfo.Subscribe(
        [](const Platform::AdError& e, const Platform::AdInfo&) { LogError("interstitial show failed (info)", e); }));
    subs.push_back(m.InterstitialClosedInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.RewardedOpenedInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.RewardedClosedInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.RewardedAvailableInfo.Subscribe([](const Platform::AdInfo&) {}));
    subs.push_back(m.RewardedUnavailableInfo.Subscribe([] {}));
    subs.push_back(m.RewardedShowFailedInfo.Subscribe(
        [](const Platform::AdError& e, const Platform::AdInfo&) { LogError("rewarded show failed (info)", e); }));
    subs.push_back(m.RewardedRewardedInfo.Subscribe([](const Platform::AdReward&, const Platform::AdInfo&) {}));
    subs.push_back(m.RewardedClickedInfo.Subscribe([](const Platform::AdReward&, const Platform::AdInfo&) {}));
    // The mediation may report an impression without data; that one is dropped, with no revenue
    // tracked and no broadcast.
    subs.push_back(m.ImpressionSucceeded.Subscribe([this](const std::optional<Platform::AdImpressionData>& data) {
        if (data) OnImpression(*data);
    }));
}

// Many callbacks capture this, so the subscriptions must not outlive the component; OnDestroy
// comes through here as well. mediation_ and interstitialEnabled_ are kept, so the interstitial
// choice survives a new Initialize. Calling it twice does no harm.
void MediationAdsManager::Dispose() {
    subscriptions_.clear();
    initialized_ = false;
}

// Depends on mediation_ and not on initialized_, so pauses are still passed on after Dispose.
void MediationAdsManager::OnApplicationPause(bool paused) {
    if (mediation_) mediation_->OnApplicationPause(paused);
}

bool MediationAdsManager::IsInterstitialAdReady() const { return initialized_ && Mediation().IsInterstitialReady(); }

bool MediationAdsManager::IsRewardedAdReady() const { return initialized_ && Mediation().IsRewardedVideoAvailable(); }

// Adds the placement's cap to the general readiness: a loaded ad still counts as not ready for a
// placement that has used up its allowance.
bool MediationAdsManager::IsInterstitialAdReady(std::string_view placement) const {
    return IsInterstitialAdReady() && !Mediation().IsInterstitialPlacementCapped(placement);
}

bool MediationAdsManager::IsRewardedAdReady(std::string_view placement) const {
    return IsRewardedAdReady() && !Mediation().IsRewardedVideoPlacementCapped(placement);
}

// An interstitial that is already loaded is kept, so repeated requests do not start another load.
void MediationAdsManager::RequestInterstitialAd() {
    if (!initialized_ || !interstitialEnabled_ || Mediation().IsInterstitialReady()) return;
    Mediation().LoadInterstitial();
}

void MediationAdsManager::ShowInterstitialAd(std::string_view placement) {
    if (!initialized_ || !interstitialEnabled_) return;
    auto& mediation = Mediation();
    // With nothing loaded, this call only starts a load and shows nothing; the ad is there for a
    // later call. Neither analytics service hears of it.
    if (!mediation.IsInterstitialReady()) {
        mediation.LoadInterstitial();
        return;
    }
    Platform::Get<Platform::IAdRevenueAnalytics>().AdEvent(Platform::AdAction::Show, Platform::AdKind::Interstitial,
                                                           kNetworkName, placement);
    Platform::Get<Platform::IAnalytics>().LogEvent(kFullImpressionEvent, {{"placement", std::string(placement)}});
    mediation.ShowInterstitial(placement);
}

void MediationAdsManager::ShowRewardedAd(std::string_view placement) {
    // Tests general readiness only. The placement's cap is tested in TryShowRewardedAd, so a
    // direct caller has to check it beforehand if it matters.
    if (!IsRewardedAdReady()) {
        FailedToShowRewarded(placement);
        return;
    }
    Platform::Get<Platform::IAdRevenueAnalytics>().AdEvent(Platform::AdAction::Show, Platform::AdKind::RewardedVideo,
                                                           kNetworkName, placement);
    Platform::Get<Platform::IAnalytics>().LogEvent(kRewardImpressionEvent, {{"placement", std::string(placement)}});
    Mediation().ShowRewardedVideo(placement);
}

bool MediationAdsManager::TryShowRewardedAd(std::string_view placement) {
    if (!IsRewardedAdReady(placement)) {
        FailedToShowRewarded(placement);
        return false;
    }
    ShowRewardedAd(placement);
    return true;
}

// Shared failure path of both rewarded methods: reports the failed show, then tells the player.
void MediationAdsManager::FailedToShowRewarded(std::string_view placement) {
    Platform::Get<Platform::IAdRevenueAnalytics>().AdEvent(Platform::AdAction::FailedShow, Platform::AdKind::RewardedVideo,
                                                           kNetworkName, placement);
    // Without a localization manager the notice shows the key itself, so the player still sees
    // that something happened.
    const auto localization = ServiceLocator::LocalizationManager();
    showFailedNotice(localization ? localization->GetLocalizedString(kFailedToShowKey)
                                  : std::string(kFailedToShowKey));
}

void MediationAdsManager::ShowFailedToast(const std::string& text) {
    Platform::ShowToast(text);
}

// Works on the count before this failure. Failures one to three see 0, 1 and 2 and each load
// again; the fourth sees 3, resets the counter to 0 and stops, which keeps a device without a
// connection from retrying endlessly.
void MediationAdsManager::OnInterstitialLoadFailed() {
    const int before = loadInterstitialCount_;
    loadInterstitialCount_ = before + 1;
    if (before <= 2) {
        Mediation().LoadInterstitial();
        return;
    }
    // Three retries were made: silence until the next request or show.
    loadInterstitialCount_ = 0;
}

// The next interstitial is requested before the listeners run, so loading does not wait for what
// they do.
void MediationAdsManager::OnInterstitialClosed() {
    loadInterstitialCount_ = 0;
    Mediation().LoadInterstitial();
    InterstitialAdCompleted.Invoke();
    Messenger::Broadcast("watchAdInterstitial");
}

// Attribution needs a number and gets 0.0 for a missing revenue, while the broadcast carries an
// empty text in that case.
void MediationAdsManager::OnImpression(const Platform::AdImpressionData& data) {
    Platform::Get<Platform::IAttribution>().TrackAdRevenue({.source = kRevenueSource,
                                                            .revenue = data.revenue.value_or(0.0),
                                                            .currency = "USD",
                                                            .adNetwork = data.adNetwork,
                                                            .adUnit = data.adUnit,
                                                            .placement = data.placement});
    Messenger::Broadcast("impressionAdSuccess", std::string(kPlatformName), data.adNetwork, data.adUnit, data.instanceName,
                         MediationAdsManagerFile::RevenueText(data.revenue));
}

void MediationAdsManager::ShowFullMainInterstitial() {
    if (interstitialEnabled_) (void)IsInterstitialAdReady();
}

// The counter moves only while interstitials are enabled and one is ready, and experiment 0 leaves
// it untouched.
void MediationAdsManager::ShowFullStartInterstitial() {
    if (!interstitialEnabled_ || !IsInterstitialAdReady()) return;
    const int experiment = static_cast<int>(FirebaseConfig::GetAds25_10_1());
    if (experiment == 0) return;
    // Experiments 1 and 2 are their own threshold, any other non-zero value means 3. With
    // threshold 3 the stored counter runs 1, 2, 0, 1; with threshold 1 it stays 0.
    const int threshold = experiment == 1 || experiment == 2 ? experiment : 3;
    const int count = Host::Preferences::GetInt(kStartAdventureCounterKey) + 1;
    Host::Preferences::SetInt(kStartAdventureCounterKey, count < threshold ? count : 0);
}

void MediationAdsManager::TryShowAdsIntervalTimes(std::string_view location, std::string_view adsName, int intervalTimes) {
    // These early returns come before the counter is read, so calls made while no ad is ready do
    // not count towards the interval.
    if (!interstitialEnabled_ || !IsInterstitialAdReady() || intervalTimes < 0) return;
    int count = Host::Preferences::GetInt(location) + 1;
    // With an interval of 3 the stored count goes 1, 2, then the third call shows and stores 0.
    // Intervals 0 and 1 both show on every call.
    if (count >= intervalTimes) {
        ShowInterstitialAd(adsName);
        count = 0;
    }
    Host::Preferences::SetInt(location, count);
}

// Cases outside 1 to 3 give -999, which TryShowAdsIntervalTimes refuses as negative, so callers
// can pass the result straight on.
int MediationAdsManager::GetIntervalTimesABEvilAdsCase() {
    return IntervalOfCase(static_cast<int>(FirebaseConfig::GetTestAdsEvilCase()));
}

int MediationAdsManager::GetIntervalTimesABLesserEvilAdsCase() {
    return IntervalOfCase(static_cast<int>(FirebaseConfig::GetTestLesserEvilCase()));
}

}  // namespace Framework

HOST_REGISTER_TYPE(Framework::MediationAdsManager, Host::Behaviour);
