#pragma once
// The connectivity watch behind the no-internet overlay: it asks the device's connectivity every
// few seconds of real time and tells its listeners when the answer changes.

#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/events/MulticastEvent.h"

namespace Framework {

class IInternetChecker {
public:
    virtual ~IInternetChecker() = default;
    // Checks now and then every kCheckInterval, until called again or the checker dies; start it
    // without waiting (Forget). A loop already running on this checker stops first.
    virtual Host::Task<> MonitorInternetConnection() = 0;
    virtual bool IsConnected() const = 0;

    Host::MulticastEvent<bool> OnConnectionStatusChange;  // online
};

class InternetChecker : public IInternetChecker {
public:
    static constexpr double kCheckInterval = 3.0;  // seconds of real time

    InternetChecker() = default;
    InternetChecker(const InternetChecker&) = delete;
    InternetChecker& operator=(const InternetChecker&) = delete;
    ~InternetChecker() override { monitoring_.Cancel(); }

    Host::Task<> MonitorInternetConnection() override;
    // Starts as connected: the first offline answer is a change and is told.
    bool IsConnected() const override { return connected_; }

private:
    Host::Task<> Monitor(Host::CancellationToken token);
    bool CheckOnce();

    Host::CancellationTokenSource monitoring_;
    bool connected_ = true;
};

}  // namespace Framework
