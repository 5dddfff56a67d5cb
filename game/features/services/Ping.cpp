/*
 * Settles one echo by polling: Start records the request and the time, Poll judges them, and
 * SendAsync repeats Poll across frames.
 */
#include "game/features/services/Ping.h"

#include <nlohmann/json.hpp>

#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/time/Time.h"

namespace Framework {

std::string PingResult::ToString() const {
    return nlohmann::ordered_json{{"isSuccess", isSuccess}, {"timeMilliseconds", timeMilliseconds}}.dump(2);
}

void PingProbe::Start(std::string_view address, float timeoutSeconds) {
    namespace P = Host::Platform;
    // Unreachable leaves the echo null, which Poll reads as failure.
    _echo = P::Get<P::IConnectivity>().IsReachable() ? P::Get<P::IEcho>().Send(address) : nullptr;
    _start = Host::Time::unscaledTime();
    _timeout = timeoutSeconds;
}

std::optional<PingResult> PingProbe::Poll() const {
    if (!_echo) return PingResult{};
    // Checked before the time-out, so an answer first seen late still counts.
    if (_echo->done) return PingResult{true, _echo->roundTripMilliseconds};
    // Started at 10.0 with a time-out of 2, it fails from 12.0 on.
    if (_echo->failed || Host::Time::unscaledTime() - _start >= _timeout) return PingResult{};
    return std::nullopt;
}

// The token parameter makes every await of the routine observe it.
Host::Task<PingResult> Ping::SendAsync(std::string address, float timeoutSeconds, Host::CancellationToken token) {
    (void)token;
    PingProbe probe;
    probe.Start(address, timeoutSeconds);
    for (;;) {
        // Polled before the first wait, so an immediate failure costs no frame.
        if (const std::optional<PingResult> result = probe.Poll()) co_return *result;
        co_await Host::NextFrame();
    }
}

}  // namespace Framework
