#pragma once
// A ping that waits on the frame loop: one ICMP echo to an address with a time-out measured in
// real time, so it also ends while the game's time scale is held at 0.

#include <string>
#include <string_view>

#include "host/deferred/CancellationToken.h"
#include "host/deferred/Task.h"

namespace Framework {

struct PingResult {
    bool isSuccess = false;
    int timeMilliseconds = -1;  // the round trip; -1 when the ping failed
    bool operator==(const PingResult&) const = default;
    // The record as pretty-printed JSON.
    std::string ToString() const;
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
