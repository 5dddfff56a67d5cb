#pragma once
// The ad mediation: rewarded videos and interstitials by placement, with its notices as events.
// Offline no ad is ever available: a show fails at once with its notice. Tests may make ads
// available and raise the notices themselves, as the mediation would after a show.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/events/MulticastEvent.h"

namespace Host::Platform {

struct AdError {
    int code = 0;
    std::string description;
};

// What the mediation tells about the ad behind a notice of its second family.
struct AdInfo {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
};

struct AdReward {
    std::string placement;
    std::string rewardName;
    int amount = 0;
};

// One impression as the mediation reports it; the revenue may be absent.
struct AdImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    virtual void Init(std::string_view appKey) = 0;
    // A diagnostic of the mediation's set-up; it only writes to the device log.
    virtual void ValidateIntegration() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsRewardedVideoPlacementCapped(std::string_view placement) const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsInterstitialPlacementCapped(std::string_view placement) const = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Notices; a real mediation raises them on the main thread.
    MulticastEvent<> InitializationCompleted;
    MulticastEvent<> RewardedVideoOpened;
    MulticastEvent<> RewardedVideoClosed;
    MulticastEvent<bool> RewardedVideoAvailabilityChanged;
    MulticastEvent<> RewardedVideoStarted;
    MulticastEvent<> RewardedVideoEnded;
    MulticastEvent<const AdReward&> RewardedVideoRewarded;
    MulticastEvent<const AdError&> RewardedVideoShowFailed;
    MulticastEvent<const std::string&> RewardedVideoClicked;  // the placement
    MulticastEvent<> InterstitialReady;
    MulticastEvent<const AdError&> InterstitialLoadFailed;
    MulticastEvent<> InterstitialShowSucceeded;
    MulticastEvent<const AdError&> InterstitialShowFailed;
    MulticastEvent<> InterstitialClicked;
    MulticastEvent<> InterstitialOpened;
    MulticastEvent<> InterstitialClosed;
    // The second family: the same moments with the ad's details.
    MulticastEvent<const AdInfo&> InterstitialReadyInfo;
    MulticastEvent<const AdError&> InterstitialLoadFailedInfo;
    MulticastEvent<const AdInfo&> InterstitialOpenedInfo;
    MulticastEvent<const AdInfo&> InterstitialClickedInfo;
    MulticastEvent<const AdInfo&> InterstitialShowSucceededInfo;
    MulticastEvent<const AdError&, const AdInfo&> InterstitialShowFailedInfo;
    MulticastEvent<const AdInfo&> InterstitialClosedInfo;
    MulticastEvent<const AdInfo&> RewardedOpenedInfo;
    MulticastEvent<const AdInfo&> RewardedClosedInfo;
    MulticastEvent<const AdInfo&> RewardedAvailableInfo;
    MulticastEvent<> RewardedUnavailableInfo;
    MulticastEvent<const AdError&, const AdInfo&> RewardedShowFailedInfo;
    MulticastEvent<const AdReward&, const AdInfo&> RewardedRewardedInfo;
    MulticastEvent<const AdReward&, const AdInfo&> RewardedClickedInfo;
    // An impression; a report without data carries none.
    MulticastEvent<const std::optional<AdImpressionData>&> ImpressionSucceeded;
};

class OfflineAdMediation : public IAdMediation {
public:
    using Interface = IAdMediation;
    static constexpr std::string_view kNoFill = "No ad available";

    // What a test makes available; offline: nothing.
    bool rewardedAvailable = false;
    bool interstitialReady = false;
    std::set<std::string, std::less<>> cappedPlacements;             // rewarded caps
    std::set<std::string, std::less<>> cappedInterstitialPlacements;

    void Init(std::string_view appKey) override;
    void ValidateIntegration() override { ++integrationChecks_; }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    bool IsRewardedVideoPlacementCapped(std::string_view placement) const override;
    void ShowRewardedVideo(std::string_view placement) override;
    void LoadInterstitial() override { ++interstitialLoads_; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsInterstitialPlacementCapped(std::string_view placement) const override;
    void ShowInterstitial(std::string_view placement) override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }

    const std::string& appKey() const { return appKey_; }
    int inits() const { return inits_; }
    int integrationChecks() const { return integrationChecks_; }
    int interstitialLoads() const { return interstitialLoads_; }
    bool paused() const { return paused_; }
    // The placements of shows that started, in order.
    const std::vector<std::string>& rewardedShown() const { return rewardedShown_; }
    const std::vector<std::string>& interstitialsShown() const { return interstitialsShown_; }

private:
    std::string appKey_;
    int inits_ = 0;
    int integrationChecks_ = 0;
    int interstitialLoads_ = 0;
    bool paused_ = false;
    std::vector<std::string> rewardedShown_;
    std::vector<std::string> interstitialsShown_;
};

}  // namespace Host::Platform
