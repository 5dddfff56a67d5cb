#pragma once
// The ads manager over the platform's ad mediation; a component of the hub's scene object. A
// rewarded ad counts as completed once the mediation has both granted the reward and closed the
// ad, in either order (mediations differ in which comes first).

#include <memory>
#include <string>
#include <vector>

#include "game/features/shop/IAdsManager.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Host::Platform {
class IAdMediation;
}

namespace Framework {

class IronSourceAdsManager : public Host::Behaviour, public IAdsManager {
public:
    static constexpr const char* kFailedToShowKey = "Noti_AdsFailedToShow";
    static constexpr const char* kImpressionEvent = "rewarded_ad_impression";

    IronSourceAdsManager() = default;

    std::string appKey = "rpg-ads-app";

    void Initialize() override;
    void Tick(float deltaTime) override;
    void EnableInterstitialAd(bool enable) override;
    void Dispose() override;
    bool IsRewardedAdReady() const override;
    bool TryShowRewardedAd(std::string_view placement) override;

    bool InterstitialEnabled() const { return interstitialEnabled_; }
    bool Initialized() const { return !subscriptions_.empty(); }
    // Seconds ticked since the last interstitial closed (or since start).
    float TimeSinceInterstitial() const { return timeSinceInterstitial_; }

protected:
    void OnDestroy() override { Dispose(); }

private:
    Host::Platform::IAdMediation& Mediation() const;
    void Settle();

    Host::RuntimeOnly<std::shared_ptr<Host::Platform::IAdMediation>> mediation_;
    Host::RuntimeOnly<std::vector<Host::EventSubscription>> subscriptions_;
    Host::RuntimeOnly<bool> interstitialEnabled_;
    Host::RuntimeOnly<bool> rewardEarned_;
    Host::RuntimeOnly<bool> rewardedClosed_;
    Host::RuntimeOnly<float> timeSinceInterstitial_;
};

}  // namespace Framework
