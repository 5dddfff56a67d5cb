#pragma once
// The games-services sign-in: the local user with an id, a name and the id token the game server
// checks. Offline the platform activates, but a sign-in cannot reach the network and fails.

#include <functional>
#include <string>

namespace Host::Platform {

struct GamesUser {
    bool authenticated = false;
    std::string id;
    std::string userName;
    std::string idToken;  // sent with cloud-save requests for the server to check
};

// The platform client's set-up; the default configuration is all the game uses.
struct GamesClientConfiguration {
    bool operator==(const GamesClientConfiguration&) const = default;
};

class IGamesServices {
public:
    virtual ~IGamesServices() = default;
    // Set-up before activation; a double that has nothing to set up keeps these.
    virtual void InitializeInstance(const GamesClientConfiguration& configuration) { (void)configuration; }
    virtual void SetDebugLogEnabled(bool enabled) { (void)enabled; }
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual const GamesUser& LocalUser() const = 0;
    virtual void SignOut() = 0;
};

class OfflineGamesServices : public IGamesServices {
public:
    using Interface = IGamesServices;

    void InitializeInstance(const GamesClientConfiguration& configuration) override {
        (void)configuration;
        ++initializations_;
    }
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    void Activate() override { activated_ = true; }
    bool IsActivated() const override { return activated_; }
    void Authenticate(std::function<void(bool success)> done) override;
    const GamesUser& LocalUser() const override { return user_; }
    void SignOut() override { user_ = {}; }

    int authenticationAttempts() const { return attempts_; }
    int initializations() const { return initializations_; }
    bool debugLogEnabled() const { return debugLog_; }

private:
    int initializations_ = 0;
    bool debugLog_ = false;
    bool activated_ = false;
    int attempts_ = 0;
    GamesUser user_;
};

}  // namespace Host::Platform
