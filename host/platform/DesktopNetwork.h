#pragma once
// The connectivity of the desktop the main program runs on. Without a configured game server (its
// address under the reserved ".invalid" domain names no host) nothing is looked up and every echo
// answers at once, so the check never stops the game. With a server, an echo is a TCP connection
// to the server's port, opened and closed: an unprivileged stand-in for an ICMP echo.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/platform/Device.h"

namespace Host::Platform {

// The host and port of an https or http address ("https://host[:port]/..."; a bracketed IPv6
// host loses its brackets); none for an address without a host or with a bad port.
struct ServerEndpoint {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const ServerEndpoint&) const = default;
};
std::optional<ServerEndpoint> EndpointOf(std::string_view url);

// A host under the reserved ".invalid" top-level domain, which never resolves.
bool IsPlaceholderHost(std::string_view host);

// Every echo answers at once.
class ConnectedEcho : public IEcho {
public:
    using Interface = IEcho;
    std::shared_ptr<const EchoRequest> Send(std::string_view) override { return _answered; }

private:
    // One settled answer for every echo: the periodic check allocates nothing.
    std::shared_ptr<const EchoRequest> _answered =
        std::make_shared<const EchoRequest>(EchoRequest{.done = true, .roundTripMilliseconds = 1});
};

// Each echo connects to the one endpoint, whatever address it is sent to (the resolver addresses
// the game pings answer no TCP). The echo is settled before Send returns, waiting at most the
// time-out of wall-clock time: the headless loop steps frames far faster than real time, so an
// answer left to a later frame would depend on the machine's speed, and this way the frame that
// asks is the frame that knows.
class TcpEcho : public IEcho {
public:
    using Interface = IEcho;
    TcpEcho(ServerEndpoint endpoint, double timeoutSeconds);
    std::shared_ptr<const EchoRequest> Send(std::string_view address) override;
    const ServerEndpoint& Endpoint() const { return endpoint_; }

private:
    ServerEndpoint endpoint_;
    double timeoutSeconds_;
};

// A desktop that counts as connected: reachable, and every echo answers at once, so the
// connectivity check never stops the game (the headless platform alone is a phone without a
// network). After an engine reset, before the boot.
void UseConnectedDesktop();

// Sets the reachability and the echo for a desktop talking to this game server (the address is
// assumed checked already): connected at once under a placeholder address, said once at info;
// otherwise a TcpEcho to its host and port. False (and nothing set) for an address without a host.
bool UseDesktopNetwork(std::string_view serverUrl, double timeoutSeconds);

}  // namespace Host::Platform
