/*
 * Decides how the desktop answers connectivity questions, and measures the way to a server by
 * timing a TCP connection. UseDesktopNetwork takes host and port from the address through
 * EndpointOf, then installs an echo that answers at once for a placeholder host, or a TcpEcho for
 * a real one, beside a connectivity object that reports a local network. TcpEcho::Send resolves
 * the name and tries its addresses in turn through Connects, under one shared deadline. Send
 * blocks its caller until the outcome is known.
 */
#include "host/platform/DesktopNetwork.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>

#include "host/log/Log.h"
#include "host/platform/Platform.h"

namespace Host::Platform {

namespace {

using Clock = std::chrono::steady_clock;

// The lengths are compared first because this form of std::equal reads b without knowing its end.
// The casts are needed because tolower is undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Owns one descriptor, so each return in Connects closes it. Copying is deleted because two owners
// would close the same number twice.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

// One connection attempt to one address, until it is made, refused or the deadline passes.
bool Connects(const addrinfo& address, Clock::time_point deadline) {
    // Non-blocking, so connect returns at once and the waiting happens in poll, where the deadline
    // can bound it.
    const Socket socket(
        ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol));
    if (socket.fd() < 0) return false;
    if (::connect(socket.fd(), address.ai_addr, address.ai_addrlen) == 0) return true;
    // EINPROGRESS means the attempt is under way; another error settles this address as failed.
    if (errno != EINPROGRESS) return false;
    for (;;) {
        // Rounded up, so 0.4 ms left still waits 1 ms instead of counting as expired. It is worked
        // out again on each pass, so a signal that interrupts poll does not restart the full wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd waiting{.fd = socket.fd(), .events = POLLOUT, .revents = 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        // Readiness only says that the attempt has ended. SO_ERROR says how: 0 for a connection
        // made, an error number for one refused or unreachable.
        int error = 0;
        socklen_t size = sizeof error;
        return ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

}  // namespace

std::optional<ServerEndpoint> EndpointOf(std::string_view url) {
    std::uint16_t port = 0;
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        const std::string_view name = url.substr(0, scheme);
        if (EqualsIgnoringCase(name, "https"))
            port = 443;
        else if (EqualsIgnoringCase(name, "http"))
            port = 80;
        else
            return std::nullopt;
        url.remove_prefix(scheme + 3);
    } else {
        return std::nullopt;
    }
    // The authority ends at the first path, query or fragment mark. Anything up to the last '@' is
    // user information and is dropped: "me@host:8443" leaves "host:8443".
    std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view portText;
    // An IPv6 host has colons of its own, so the port is looked for only after the closing
    // bracket: "[a::b]:81" gives "a::b" and 81.
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    // The ends_with test brings "host:" in here to be refused; its empty port text would otherwise
    // fall back to the scheme's port.
    if (!portText.empty() || authority.ends_with(':')) {
        // Wider than the port itself, so 70000 is caught by the range check instead of wrapping to
        // 4464 in the cast.
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() ||
            value == 0 || value > 65535)
            return std::nullopt;
        port = static_cast<std::uint16_t>(value);
    }
    return ServerEndpoint{std::string(host), port};
}

bool IsPlaceholderHost(std::string_view host) {
    // A final dot only marks a fully qualified name, so "game.invalid." matches too. The dot in
    // kDomain keeps "notinvalid" from matching.
    if (host.ends_with('.')) host.remove_suffix(1);
    constexpr std::string_view kDomain = ".invalid";
    return EqualsIgnoringCase(host, kDomain.substr(1)) ||
           (host.size() > kDomain.size() &&
            EqualsIgnoringCase(host.substr(host.size() - kDomain.size()), kDomain));
}

TcpEcho::TcpEcho(ServerEndpoint endpoint, double timeoutSeconds)
    : endpoint_(std::move(endpoint)), timeoutSeconds_(timeoutSeconds) {}

std::shared_ptr<const EchoRequest> TcpEcho::Send(std::string_view) {
    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds_));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(endpoint_.port);
    // The system's resolver bounds a name's look-up with its own time-outs.
    if (::getaddrinfo(endpoint_.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return std::make_shared<const EchoRequest>(EchoRequest{.failed = true});
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    // The deadline was set before the look-up, so a slow resolver or a slow first address leaves
    // less time for the rest.
    for (const addrinfo* address = found; address && Clock::now() < deadline; address = address->ai_next) {
        if (!Connects(*address, deadline)) continue;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        // The time includes the name look-up and any failed attempts before this one; a connection
        // made within a millisecond reports 0.
        return std::make_shared<const EchoRequest>(EchoRequest{
            .done = true, .roundTripMilliseconds = static_cast<int>(std::max<long long>(elapsed, 0))});
    }
    return std::make_shared<const EchoRequest>(EchoRequest{.failed = true});
}

void UseConnectedDesktop() {
    auto network = std::make_shared<OfflineConnectivity>();
    network->reachability = NetworkReachability::ViaLocalAreaNetwork;
    Set<IConnectivity>(network);
    Set<IEcho>(std::make_shared<ConnectedEcho>());
}

bool UseDesktopNetwork(std::string_view serverUrl, double timeoutSeconds) {
    const auto endpoint = EndpointOf(serverUrl);
    // Nothing has been set yet, so a refused address leaves the earlier services in place.
    if (!endpoint) return false;
    if (IsPlaceholderHost(endpoint->host)) {
        Log::Info("No game server is configured (" + endpoint->host +
                  " is a placeholder): the connectivity check counts the desktop as connected");
        UseConnectedDesktop();
        return true;
    }
    auto network = std::make_shared<OfflineConnectivity>();
    network->reachability = NetworkReachability::ViaLocalAreaNetwork;
    Set<IConnectivity>(network);
    Set<IEcho>(std::make_shared<TcpEcho>(*endpoint, timeoutSeconds));
    return true;
}

}  // namespace Host::Platform
