#pragma once
// The game's side of rewarded and interstitial ads.

#include <string_view>

#include "host/core/RuntimeOnly.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;

    // Starts the mediation and subscribes to its notices.
    virtual void Initialize() = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void EnableInterstitialAd(bool enable) = 0;
    // Releases its subscriptions to the mediation's notices.
    virtual void Dispose() = 0;
    virtual bool IsRewardedAdReady() const = 0;
    // With an ad available and the placement not capped: records the impression for analytics,
    // starts the ad and returns true. Otherwise the toast "Noti_AdsFailedToShow" and false.
    virtual bool TryShowRewardedAd(std::string_view placement) = 0;

    // Interstitials: asked ahead, shown at a placement (or asked for when none is ready); a
    // mediation without them does nothing.
    virtual void RequestInterstitialAd() {}
    virtual void ShowInterstitialAd(std::string_view placement) { (void)placement; }
    // The world map's stage-selection interstitial: an empty operation.
    virtual void ShowFullSelectStageInterstitial() {}

    // A rewarded ad finished with its reward earned.
    Host::RuntimeOnly<Host::MulticastEvent<>> RewardedAdCompleted;
    Host::RuntimeOnly<Host::MulticastEvent<>> InterstitialAdCompleted;
};

}  // namespace Framework
