#pragma once
// Analytics events with crash reporting. Offline the phone's analytics library still answers its
// start-up check and keeps events for a later upload; the offline implementation keeps them too,
// so tests read exactly what the game logged.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Host::Platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
    bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

enum class DependencyStatus { Available, Unavailable };

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // The library's start-up check. The answer may come on another thread: post work to the
    // main thread from it.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // Crash reporting: a handled exception and a breadcrumb line attached to the next report.
    virtual void RecordException(std::string_view what) = 0;
    virtual void CrashLog(std::string_view message) = 0;
};

// Answers the check as available at once, on the calling thread, and keeps everything in order.
class OfflineAnalytics : public IAnalytics {
public:
    using Interface = IAnalytics;

    DependencyStatus dependencyStatus = DependencyStatus::Available;  // what the check answers

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view userId) override { userId_ = userId; }
    void RecordException(std::string_view what) override { exceptions_.emplace_back(what); }
    void CrashLog(std::string_view message) override { crashLog_.emplace_back(message); }

    bool collectionEnabled() const { return collectionEnabled_; }
    int dependencyChecks() const { return dependencyChecks_; }
    // Events waiting for a network: everything logged, in order.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::vector<std::pair<std::string, std::string>>& userProperties() const { return userProperties_; }
    const std::string& userId() const { return userId_; }
    const std::vector<std::string>& exceptions() const { return exceptions_; }
    const std::vector<std::string>& crashLog() const { return crashLog_; }

private:
    bool collectionEnabled_ = false;
    int dependencyChecks_ = 0;
    std::vector<AnalyticsEvent> events_;
    std::vector<std::pair<std::string, std::string>> userProperties_;
    std::string userId_;
    std::vector<std::string> exceptions_;
    std::vector<std::string> crashLog_;
};

}  // namespace Host::Platform
