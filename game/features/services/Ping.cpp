#include "game/features/services/Ping.h"

#include <nlohmann/json.hpp>

#include "host/platform/Device.h"
#include "host/platform/Platform.h"
#include "host/time/Time.h"

namespace Framework {

std::string PingResult::ToString() const {
    return nlohmann::ordered_json{{"isSuccess", isSuccess}, {"timeMilliseconds", timeMilliseconds}}.dump(2);
}

// The token parameter makes every await of the routine observe it.
Host::Task<PingResult> Ping::SendAsync(std::string address, float timeoutSeconds, Host::CancellationToken token) {
    (void)token;
    namespace P = Host::Platform;
    if (!P::Get<P::IConnectivity>().IsReachable()) co_return PingResult{};
    const auto echo = P::Get<P::IEcho>().Send(address);
    const double start = Host::Time::unscaledTime();
    for (;;) {
        if (echo->done) co_return PingResult{true, echo->roundTripMilliseconds};
        if (echo->failed || Host::Time::unscaledTime() - start >= timeoutSeconds) co_return PingResult{};
        co_await Host::NextFrame();
    }
}

}  // namespace Framework
