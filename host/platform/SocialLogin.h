#pragma once
// The social-network login: an access token (the user id and the token text the game server
// checks) and a graph query for the profile. Offline the library initialises locally, but a
// login or a query cannot reach the network and fails with an error.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Host::Platform {

struct AccessToken {
    std::string userId;
    std::string tokenString;  // sent with cloud-save requests for the server to check
    bool operator==(const AccessToken&) const = default;
};

struct LoginResult {
    std::string error;  // empty on success
    bool cancelled = false;
    std::optional<AccessToken> accessToken;
};

struct GraphResult {
    std::string error;  // empty on success
    bool cancelled = false;
    std::string rawResult;  // the JSON text of the answer
};

inline constexpr std::string_view kOfflineError = "The network is not reachable";

class ISocialLogin {
public:
    virtual ~ISocialLogin() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;  // tells the network the app came to the front
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    virtual void GraphGet(std::string_view query, std::function<void(const GraphResult&)> done) = 0;
};

class OfflineSocialLogin : public ISocialLogin {
public:
    using Interface = ISocialLogin;

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { ++activations_; }
    bool IsLoggedIn() const override { return false; }
    std::optional<AccessToken> CurrentAccessToken() const override { return std::nullopt; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const LoginResult&)> done) override;
    void LogOut() override {}
    void GraphGet(std::string_view query, std::function<void(const GraphResult&)> done) override;

    int activations() const { return activations_; }
    int loginAttempts() const { return loginAttempts_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
    int loginAttempts_ = 0;
};

}  // namespace Host::Platform
