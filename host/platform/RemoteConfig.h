#pragma once
// Remote configuration: values by key, as text the way the service stores them, read as bool,
// whole number, number or text. The built-in defaults are set at start; a fetch that succeeds
// activates the server's values over them. Offline every fetch fails and the defaults stay.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Host::Platform {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    // Replaces the defaults (keys not given lose theirs).
    virtual void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) = 0;
    // Fetches the server's values and activates them; `done(false)` when that failed.
    virtual void FetchAndActivate(std::function<void(bool activated)> done) = 0;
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

    // Set by a test to play a successful fetch; empty (offline) fails every fetch.
    std::optional<std::map<std::string, std::string, std::less<>>> served;

    void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) override;
    void FetchAndActivate(std::function<void(bool activated)> done) override;
    std::optional<std::string> GetValue(std::string_view key) const override;

    const std::map<std::string, std::string, std::less<>>& defaults() const { return defaults_; }
    int fetchAttempts() const { return fetchAttempts_; }

private:
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> activated_;
    int fetchAttempts_ = 0;
};

}  // namespace Host::Platform
