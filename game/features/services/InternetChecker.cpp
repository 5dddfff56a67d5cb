#include "game/features/services/InternetChecker.h"

#include "game/features/services/PlatformBuildSettings.h"

#include <optional>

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
// The check runs in the loop's own frame, with no task of its own, so a check every few seconds
// allocates nothing.
Host::Task<> InternetChecker::Monitor(Host::CancellationToken token) {
    PingProbe probe;
    for (;;) {
        bool online = false;
        for (const std::string_view address : Addresses()) {
            probe.Start(address, kPingTimeout);
            std::optional<PingResult> result;
            while (!(result = probe.Poll())) co_await Host::NextFrame();
            if ((online = result->isSuccess)) break;
        }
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
