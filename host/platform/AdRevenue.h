#pragma once
// The second analytics service: it records the revenue of every ad the mediation shows, from the
// mediation's impression records, once it has subscribed to them. Offline the library starts
// locally and keeps nothing to upload; the offline implementation records the calls.

#include <string>
#include <string_view>
#include <vector>

namespace Host::Platform {

enum class AdAction { Show, FailedShow };
enum class AdKind { RewardedVideo, Interstitial };

struct AdEventRecord {
    AdAction action = AdAction::Show;
    AdKind kind = AdKind::RewardedVideo;
    std::string network;
    std::string placement;
    bool operator==(const AdEventRecord&) const = default;
};

class IAdRevenueAnalytics {
public:
    virtual ~IAdRevenueAnalytics() = default;
    virtual void Initialize() = 0;
    // From now on each impression of the ad mediation is recorded with its revenue.
    virtual void SubscribeToImpressions() = 0;
    // One attempt to show an ad, whether it started or not.
    virtual void AdEvent(AdAction action, AdKind kind, std::string_view network, std::string_view placement) = 0;
};

class OfflineAdRevenueAnalytics : public IAdRevenueAnalytics {
public:
    using Interface = IAdRevenueAnalytics;

    void Initialize() override { ++initializations_; }
    void SubscribeToImpressions() override { ++subscriptions_; }
    void AdEvent(AdAction action, AdKind kind, std::string_view network, std::string_view placement) override {
        adEvents_.push_back({action, kind, std::string(network), std::string(placement)});
    }

    int initializations() const { return initializations_; }
    int subscriptions() const { return subscriptions_; }
    const std::vector<AdEventRecord>& adEvents() const { return adEvents_; }

private:
    int initializations_ = 0;
    int subscriptions_ = 0;
    std::vector<AdEventRecord> adEvents_;
};

}  // namespace Host::Platform
