// The desktop's connectivity: where the game server's address points, which addresses name no
// server, and an echo that is a TCP connection to a loopback listener of the test's own.

#include "host/platform/DesktopNetwork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "tests/support/LoopbackPort.h"

namespace {

namespace P = Host::Platform;

TEST(DesktopNetworkTest, AnAddressGivesItsHostAndPort) {
    struct Case {
        const char* url;
        std::optional<P::ServerEndpoint> endpoint;
    };
    // A missing port comes from the scheme, 443 for https and 80 for http, and the scheme's case
    // does not matter. User names and the brackets of an IPv6 address are not part of the host.
    // The rows without an endpoint lack a host or a usable scheme, leave a bracket open, or have a
    // port that is empty, not all digits or outside 1 to 65535.
    const Case cases[] = {
        {"https://game.example.test/Folder/", P::ServerEndpoint{"game.example.test", 443}},
        {"https://127.0.0.1:8443/Game/", P::ServerEndpoint{"127.0.0.1", 8443}},
        {"HTTP://host", P::ServerEndpoint{"host", 80}},
        {"https://user@host:9/", P::ServerEndpoint{"host", 9}},
        {"https://[::1]:444/x/", P::ServerEndpoint{"::1", 444}},
        {"https://[::1]/", P::ServerEndpoint{"::1", 443}},
        {"https:///path/", std::nullopt},
        {"https://:443/", std::nullopt},
        {"https://host:/", std::nullopt},
        {"https://host:0/", std::nullopt},
        {"https://host:65536/", std::nullopt},
        {"https://host:12ab/", std::nullopt},
        {"https://[::1/", std::nullopt},
        {"ftp://host/", std::nullopt},
        {"host:443", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(P::EndpointOf(c.url), c.endpoint) << c.url;
}

TEST(DesktopNetworkTest, OnlyTheReservedInvalidDomainIsAPlaceholder) {
    // Case and a closing dot make no difference, and the bare word counts as well.
    for (const char* host : {"cloud.inkblade-game.invalid", "x.INVALID", "invalid", "a.invalid."})
        EXPECT_TRUE(P::IsPlaceholderHost(host)) << host;
    // The last label must be the whole word: "xinvalid" merely ends in it, and
    // "invalid.example.test" has it in the wrong place. An empty host is no placeholder either.
    for (const char* host : {"127.0.0.1", "notinvalid", "invalid.example.test", "xinvalid", ""})
        EXPECT_FALSE(P::IsPlaceholderHost(host)) << host;
}

TEST(DesktopNetworkTest, AnEchoConnectsToTheServersPortAndAClosedPortFailsAtOnce) {
    const Support::LoopbackPort open(true);
    // The connection goes to the endpoint given to the constructor. Both echoes pass Send the same
    // address, yet one is answered and the other refused. The outcome is read as soon as Send
    // returns, without polling.
    const auto answered = P::TcpEcho({"127.0.0.1", open.port()}, 2.0).Send("8.8.8.8");
    EXPECT_TRUE(answered->done);
    EXPECT_FALSE(answered->failed);
    // Zero is a valid time, since a loopback connection can take less than a millisecond.
    EXPECT_GE(answered->roundTripMilliseconds, 0);

    const Support::LoopbackPort closed(false);
    const auto start = std::chrono::steady_clock::now();
    const auto refused = P::TcpEcho({"127.0.0.1", closed.port()}, 2.0).Send("8.8.8.8");
    // The echo's own limit is 2 seconds, so finishing sooner shows that the refusal itself ended
    // it and not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(refused->done);
    EXPECT_TRUE(refused->failed);
    // -1 marks an echo without a measured time, which keeps it apart from a true 0.
    EXPECT_EQ(refused->roundTripMilliseconds, -1);
}

}  // namespace
