#pragma once
// Remote configuration: values by key, as text the way the service stores them, read as bool,
// whole number, number or text. The built-in defaults are set at start; a fetch brings the
// server's values and an activation puts them in force over the defaults. Offline every fetch
// fails and the defaults stay.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/deferred/Task.h"

namespace Host::Platform {

// A fetch that found no server: the defaults stay in force. A platform without the service
// throws it on every fetch, which is no fault of the game.
class RemoteConfigUnreachable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    // Replaces the defaults (keys not given lose theirs).
    virtual void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) = 0;
    // Asks the server for its values, unless a fetch younger than cacheLifetime is kept (zero
    // always asks). The task fails with RemoteConfigUnreachable when the server cannot be reached.
    virtual Task<void> Fetch(std::chrono::seconds cacheLifetime) = 0;
    // Puts the last fetched values in force; false when there was nothing new to put in force.
    virtual Task<bool> Activate() = 0;
    // The active value: fetched, else the default; nothing for an unknown key.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;

    // Typed reads; an unknown key or a text that is not of the kind reads as false, 0, 0.0, "".
    bool GetBool(std::string_view key) const;  // "true" or "1", letter case ignored
    std::int64_t GetLong(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    std::string GetString(std::string_view key) const;
};

// No server to reach: every fetch fails unless a test gives it values to serve.
class OfflineRemoteConfig : public IRemoteConfig {
public:
    using Interface = IRemoteConfig;

    static constexpr std::string_view kUnreachable = "The remote configuration server is not reachable";

    // Set by a test to play a successful fetch; empty (offline) fails every fetch.
    std::optional<std::map<std::string, std::string, std::less<>>> served;

    void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) override;
    Task<void> Fetch(std::chrono::seconds cacheLifetime) override;
    Task<bool> Activate() override;
    std::optional<std::string> GetValue(std::string_view key) const override;

    const std::map<std::string, std::string, std::less<>>& defaults() const { return defaults_; }
    int fetchAttempts() const { return fetchAttempts_; }
    std::optional<std::chrono::seconds> lastCacheLifetime() const { return lastCacheLifetime_; }

private:
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> activated_;
    std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
    std::optional<std::chrono::seconds> lastCacheLifetime_;
    int fetchAttempts_ = 0;
};

}  // namespace Host::Platform
