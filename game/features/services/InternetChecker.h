#pragma once
// The connectivity watch behind the no-internet overlay: every few seconds of real time it pings
// two resolver addresses in turn and tells its listeners the first result, then every change.

#include <memory>
#include <string_view>

#include "game/features/services/Ping.h"
#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    virtual bool Connected() const = 0;
    Host::MulticastEvent<bool> OnConnectionStatusChange;  // online
    // True as soon as one address answers within timeoutSeconds; false when both fail.
    virtual Host::Task<bool> IsOnlineAsync(float timeoutSeconds) = 0;
    // Starts the checking loop and returns at once; a loop already running on this checker ends
    // at its next wait.
    virtual void MonitorInternetConnection() = 0;
};

class InternetChecker : public IInternetChecker {
public:
    // The build's two resolver addresses, pinged in this order.
    static const std::string_view (&Addresses())[2];
    static constexpr float CheckInterval = 5.f;  // seconds of real time between checks
    static constexpr float kPingTimeout = 2.f;

    // The ping serves IsOnlineAsync; the loop polls the platform's echo itself, allocating nothing.
    explicit InternetChecker(std::shared_ptr<IPing> ping = std::make_shared<Ping>()) : _ping(std::move(ping)) {}
    InternetChecker(const InternetChecker&) = delete;
    InternetChecker& operator=(const InternetChecker&) = delete;
    ~InternetChecker() override { _cts.Cancel(); }

    bool Connected() const override { return _connected; }
    Host::Task<bool> IsOnlineAsync(float timeoutSeconds) override;
    void MonitorInternetConnection() override;

private:
    Host::Task<> Monitor(Host::CancellationToken token);
    void SetConnected(bool online);

    bool _firstChecked = false;
    bool _connected = false;
    std::shared_ptr<IPing> _ping;
    Host::CancellationTokenSource _cts;
};

}  // namespace Framework
