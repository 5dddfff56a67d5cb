#pragma once
// Install attribution: started once with the app's token; events are tracked by token. Offline
// the library starts and queues events for later, as the offline implementation records them.

#include <string>
#include <string_view>
#include <vector>

namespace Host::Platform {

struct AttributionConfig {
    std::string appToken;
    bool sandbox = true;  // a development build reports to the test environment
};

// The revenue of one ad impression, for the attribution service.
struct AdRevenueRecord {
    std::string source;  // the mediation's tag
    double revenue = 0.0;
    std::string currency;
    std::string adNetwork;
    std::string adUnit;
    std::string placement;
    bool operator==(const AdRevenueRecord&) const = default;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(std::string_view eventToken) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

class OfflineAttribution : public IAttribution {
public:
    using Interface = IAttribution;

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(std::string_view eventToken) override { events_.emplace_back(eventToken); }
    void TrackAdRevenue(const AdRevenueRecord& record) override { adRevenue_.push_back(record); }

    const AttributionConfig& config() const { return config_; }
    int starts() const { return starts_; }
    const std::vector<std::string>& events() const { return events_; }
    const std::vector<AdRevenueRecord>& adRevenue() const { return adRevenue_; }

private:
    bool started_ = false;
    int starts_ = 0;
    AttributionConfig config_;
    std::vector<std::string> events_;
    std::vector<AdRevenueRecord> adRevenue_;
};

}  // namespace Host::Platform
