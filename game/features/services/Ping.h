#pragma once
// A ping that waits on the frame loop: one ICMP echo to an address with a time-out measured in
// real time, so it also ends while the game's time scale is held at 0.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"
#include "host/platform/Device.h"

namespace Framework {

struct PingResult {
    bool isSuccess = false;
    int timeMilliseconds = -1;  // the round trip; -1 when the ping failed
    bool operator==(const PingResult&) const = default;
    // The record as pretty-printed JSON.
    std::string ToString() const;
};

// One echo under way, polled once a frame; starting another reuses the probe.
class PingProbe {
public:
    // Fails at once without a reachable network.
    void Start(std::string_view address, float timeoutSeconds);
    // The result once settled: an answer, a failure, or the time-out passed in real time.
    std::optional<PingResult> Poll() const;

private:
    std::shared_ptr<const Host::Platform::EchoRequest> _echo;
    double _start = 0.0;
    float _timeout = 0.f;
};

class IPing {
public:
    virtual ~IPing() = default;
    virtual Host::Task<PingResult> SendAsync(std::string address, float timeoutSeconds, Host::CancellationToken token) = 0;
};

class Ping : public IPing {
public:
    // Fails at once without a reachable network; otherwise polls the echo once a frame.
    Host::Task<PingResult> SendAsync(std::string address, float timeoutSeconds, Host::CancellationToken token) override;
};

}  // namespace Framework
