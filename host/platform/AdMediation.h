#pragma once
// The ad mediation: rewarded videos and interstitials by placement, with its notices as events.
// Offline no ad is ever available: a show fails at once with its notice. Tests may make ads
// available and raise the notices themselves, as the mediation would after a show.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/events/MulticastEvent.h"

namespace Host::Platform {

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual void Init(std::string_view appKey) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsRewardedVideoPlacementCapped(std::string_view placement) const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;

    // Notices; a real mediation raises them on the main thread.
    MulticastEvent<const std::string&> RewardedVideoRewarded;     // placement: the reward is earned
    MulticastEvent<> RewardedVideoClosed;
    MulticastEvent<const std::string&> RewardedVideoShowFailed;   // the reason
    MulticastEvent<bool> RewardedVideoAvailabilityChanged;
    MulticastEvent<> InterstitialClosed;
    MulticastEvent<const std::string&> InterstitialShowFailed;    // the reason
};

class OfflineAdMediation : public IAdMediation {
public:
    using Interface = IAdMediation;
    static constexpr std::string_view kNoFill = "No ad available";

    // What a test makes available; offline: nothing.
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    std::set<std::string, std::less<>> cappedPlacements;

    void Init(std::string_view appKey) override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    bool IsRewardedVideoPlacementCapped(std::string_view placement) const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void LoadInterstitial() override { ++interstitialLoads_; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(std::string_view placement) override;

    const std::string& appKey() const { return appKey_; }
    int interstitialLoads() const { return interstitialLoads_; }
    // The placements of shows that started, in order.
    const std::vector<std::string>& rewardedShown() const { return rewardedShown_; }
    const std::vector<std::string>& interstitialsShown() const { return interstitialsShown_; }

private:
    std::string appKey_;
    int interstitialLoads_ = 0;
    std::vector<std::string> rewardedShown_;
    std::vector<std::string> interstitialsShown_;
};

}  // namespace Host::Platform
