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

class IGamesServices {
public:
    virtual ~IGamesServices() = default;
    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual const GamesUser& LocalUser() const = 0;
    virtual void SignOut() = 0;
};

class OfflineGamesServices : public IGamesServices {
public:
    using Interface = IGamesServices;

    void Activate() override { activated_ = true; }
    bool IsActivated() const override { return activated_; }
    void Authenticate(std::function<void(bool success)> done) override;
    const GamesUser& LocalUser() const override { return user_; }
    void SignOut() override { user_ = {}; }

    int authenticationAttempts() const { return attempts_; }

private:
    bool activated_ = false;
    int attempts_ = 0;
    GamesUser user_;
};

}  // namespace Host::Platform
