#pragma once
// The ads manager over the platform's ad mediation; a component of the hub's scene object. A
// rewarded ad counts as completed once the mediation has both granted the reward and closed the
// ad, in either order (mediations differ in which comes first).

#include <memory>
#include <string>
#include <vector>

#include "game/features/shop/IAdsManager.h"
#include "host/core/Component.h"

namespace Host::Platform {
class IAdMediation;
}

namespace Framework {

class IronSourceAdsManager : public Host::Behaviour, public IAdsManager {
public:
    static constexpr const char* kFailedToShowKey = "Noti_AdsFailedToShow";
    static constexpr const char* kImpressionEvent = "rewarded_ad_impression";

    IronSourceAdsManager() = default;
    IronSourceAdsManager(const IronSourceAdsManager& other) : Behaviour(other), appKey(other.appKey) {}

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

    std::shared_ptr<Host::Platform::IAdMediation> mediation_;
    std::vector<Host::EventSubscription> subscriptions_;
    bool interstitialEnabled_ = false;
    bool rewardEarned_ = false;
    bool rewardedClosed_ = false;
    float timeSinceInterstitial_ = 0.f;
};

}  // namespace Framework
