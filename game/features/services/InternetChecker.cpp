#include "game/features/services/InternetChecker.h"

#include "host/platform/Device.h"
#include "host/platform/Platform.h"

namespace Framework {

Host::Task<> InternetChecker::MonitorInternetConnection() {
    monitoring_.Cancel();
    monitoring_ = Host::CancellationTokenSource();
    return Monitor(monitoring_.Token());
}

// The token is a parameter, so every await of the loop ends it once cancelled: a cancelled
// loop never touches the checker again (the destructor cancels before the checker goes).
Host::Task<> InternetChecker::Monitor(Host::CancellationToken token) {
    (void)token;
    for (;;) {
        if (CheckOnce()) OnConnectionStatusChange.Invoke(connected_);
        co_await Host::DelayUnscaled(kCheckInterval);
    }
}

bool InternetChecker::CheckOnce() {
    const bool online = Host::Platform::Get<Host::Platform::IConnectivity>().IsReachable();
    if (online == connected_) return false;
    connected_ = online;
    return true;
}

}  // namespace Framework
