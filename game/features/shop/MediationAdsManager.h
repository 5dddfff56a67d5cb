#pragma once
// The ads manager the hub holds for the whole run, over the platform's ad mediation; a component
// of the hub's scene object. It starts the mediation, turns its notices into the interface's
// events and event-bus events, reports every show to analytics and every impression's revenue to
// attribution, retries failed interstitial loads and spaces interstitials out with counters.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Hook.h"
#include "game/features/shop/IAdsManager.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Platform {
class IAdMediation;
struct AdImpressionData;
}

namespace Framework {

class MediationAdsManager : public Host::Behaviour, public IAdsManager {
public:
    static constexpr const char* kFailedToShowKey = "Noti_AdsFailedToShow";
    static constexpr const char* kRewardImpressionEvent = "reward_impression";
    static constexpr const char* kFullImpressionEvent = "full_impression";
    static constexpr const char* kStartAdventureCounterKey = "FullAdsWhenClickStartAdventure";
    // The names that tell this mediation apart in analytics and attribution.
    static constexpr const char* kNetworkName = "mediation";
    static constexpr const char* kRevenueSource = "mediation_sdk";
    static constexpr const char* kPlatformName = "mediation";

    MediationAdsManager() = default;

    // The mediation's application key, from the deployment settings: 8 lowercase hexadecimal
    // digits. Any other value is logged and leaves ads off.
    std::string appKey = DefaultAppKey();
    static std::string DefaultAppKey();
    static bool IsValidAppKey(std::string_view key);

    // The notice that no ad could be shown: the hub shows the dialogs' auto-hide notice; without
    // a hub (a test of the adapter alone) a platform toast.
    OptionalHook<void(const std::string& text)> showFailedNotice{"showFailedNotice", &ShowFailedToast};
    static void ShowFailedToast(const std::string& text);

    // The one adapter, set by Initialize (absent once it is destroyed).
    static MediationAdsManager* Instance();

    bool EnableInterstitialAd() const override { return interstitialEnabled_; }
    void EnableInterstitialAd(bool enable) override { interstitialEnabled_ = enable; }
    bool IsInterstitialAdReady() const override;
    bool IsRewardedAdReady() const override;
    bool IsInterstitialAdReady(std::string_view placement) const override;
    bool IsRewardedAdReady(std::string_view placement) const override;
    void RequestInterstitialAd() override;
    void ShowInterstitialAd(std::string_view placement) override;
    void ShowRewardedAd(std::string_view placement) override;
    bool TryShowRewardedAd(std::string_view placement) override;
    void Initialize() override;
    void Tick(float deltaTime) override { (void)deltaTime; }
    void Dispose() override;
    void ShowFullSelectStageInterstitial() override {}

    bool IsInitialized() const { return initialized_; }
    // Consecutive failed interstitial loads.
    int LoadInterstitialCount() const { return loadInterstitialCount_; }

    // The screens' interstitial moments that show nothing today.
    void ShowFullMainInterstitial();
    void ShowFullInterstitialShop() {}
    void ShowFullInterstitialInventory() {}
    void ShowFullInterstitialSkill() {}
    void ShowFullInterstitialMission() {}
    void ShowFullInterstitialBackButtonShop() {}
    void ShowFullInterstitialBackButtonInventory() {}
    void ShowFullInterstitialBackButtonSkill() {}
    void ShowFullInterstitialBackButtonMission() {}
    // Advances the start-adventure counter (the remote experiment sets its threshold); shows nothing.
    void ShowFullStartInterstitial();
    // Shows an interstitial on every intervalTimes-th call for the location (its counter is the
    // preference of that name) while one is ready; a negative interval never shows.
    void TryShowAdsIntervalTimes(std::string_view location, std::string_view adsName, int intervalTimes);
    // The interstitial intervals of the two remote experiments: 3, 2, 1 for cases 1..3, else never.
    static int GetIntervalTimesABEvilAdsCase();
    static int GetIntervalTimesABLesserEvilAdsCase();
    static int IntervalOfCase(int experimentCase) { return experimentCase >= 1 && experimentCase <= 3 ? 4 - experimentCase : -999; }

protected:
    void OnDestroy() override { Dispose(); }
    void OnApplicationPause(bool paused) override;

private:
    Host::Platform::IAdMediation& Mediation() const;
    void FailedToShowRewarded(std::string_view placement);
    void OnInterstitialLoadFailed();
    void OnInterstitialClosed();
    void OnImpression(const Host::Platform::AdImpressionData& data);

    Host::RuntimeOnly<std::shared_ptr<Host::Platform::IAdMediation>> mediation_;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> subscriptions_;
    Host::RuntimeOnly<bool> interstitialEnabled_;
    Host::RuntimeOnly<bool> initialized_;
    Host::RuntimeOnly<int> loadInterstitialCount_;
};

}  // namespace Framework
