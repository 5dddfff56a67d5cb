#pragma once
// The second analytics service: it records the revenue of every ad the mediation shows, from the
// mediation's impression records, once it has subscribed to them. Offline the library starts
// locally and keeps nothing to upload; the offline implementation records the calls.

namespace Host::Platform {

class IAdRevenueAnalytics {
public:
    virtual ~IAdRevenueAnalytics() = default;
    virtual void Initialize() = 0;
    // From now on each impression of the ad mediation is recorded with its revenue.
    virtual void SubscribeToImpressions() = 0;
};

class OfflineAdRevenueAnalytics : public IAdRevenueAnalytics {
public:
    using Interface = IAdRevenueAnalytics;

    void Initialize() override { ++initializations_; }
    void SubscribeToImpressions() override { ++subscriptions_; }

    int initializations() const { return initializations_; }
    int subscriptions() const { return subscriptions_; }

private:
    int initializations_ = 0;
    int subscriptions_ = 0;
};

}  // namespace Host::Platform
