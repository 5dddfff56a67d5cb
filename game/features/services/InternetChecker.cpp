#include "game/features/services/InternetChecker.h"

#include "game/features/services/PlatformBuildSettings.h"

namespace Framework {

const std::string_view (&InternetChecker::Addresses())[2] { return PlatformBuildSettings::kConnectivityAddresses; }

Host::Task<bool> InternetChecker::IsOnlineAsync(float timeoutSeconds) {
    const Host::CancellationToken token = _cts.Token();
    const std::shared_ptr<IPing> ping = _ping;
    for (const std::string_view address : Addresses())
        if ((co_await ping->SendAsync(std::string(address), timeoutSeconds, token)).isSuccess) co_return true;
    co_return false;
}

void InternetChecker::MonitorInternetConnection() {
    _cts.Cancel();
    _cts = Host::CancellationTokenSource();
    Monitor(_cts.Token()).Forget();
}

// The token is a parameter, so every await of the loop ends it once cancelled: a cancelled loop
// never touches the checker again (the destructor cancels before the checker goes).
Host::Task<> InternetChecker::Monitor(Host::CancellationToken token) {
    for (;;) {
        const bool online = co_await IsOnlineAsync(kPingTimeout);
        token.ThrowIfCancellationRequested();
        SetConnected(online);
        co_await Host::DelayUnscaled(CheckInterval);
    }
}

void InternetChecker::SetConnected(bool online) {
    if (_firstChecked && online == _connected) return;
    _connected = online;
    _firstChecked = true;
    OnConnectionStatusChange.Invoke(online);
}

}  // namespace Framework
