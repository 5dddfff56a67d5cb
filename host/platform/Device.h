#pragma once
// The device's unique identifier (the device login's user id), its connectivity and its ICMP
// echo. The headless device has a fixed identifier, so a run repeats, and is offline: not
// reachable, as a phone in flight mode, and every echo fails at once. A test that wants a
// connected phone sets a reachability and an echo that answers.

#include <memory>
#include <string>
#include <string_view>

namespace Host::Platform {

class IDeviceIdentifier {
public:
    virtual ~IDeviceIdentifier() = default;
    virtual std::string UniqueIdentifier() const = 0;
};

class OfflineDeviceIdentifier : public IDeviceIdentifier {
public:
    using Interface = IDeviceIdentifier;
    std::string identifier = "headless-device-0001";
    std::string UniqueIdentifier() const override { return identifier; }
};

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class IConnectivity {
public:
    virtual ~IConnectivity() = default;
    // What the system reports now; a real phone answers without waiting.
    virtual NetworkReachability Reachability() const = 0;
    bool IsReachable() const { return Reachability() != NetworkReachability::NotReachable; }
};

class OfflineConnectivity : public IConnectivity {
public:
    using Interface = IConnectivity;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    NetworkReachability Reachability() const override { return reachability; }
};

// One echo on its way: polled once a frame until it is done or failed.
struct EchoRequest {
    bool done = false;    // an answer came
    bool failed = false;  // no answer will come (no route, refused, no echo service)
    int roundTripMilliseconds = -1;
};

class IEcho {
public:
    virtual ~IEcho() = default;
    // Starts an echo to a numeric address; the request fills in as the answer comes.
    virtual std::shared_ptr<const EchoRequest> Send(std::string_view address) = 0;
};

class OfflineEcho : public IEcho {
public:
    using Interface = IEcho;
    // One settled answer for every echo: the periodic check allocates nothing.
    std::shared_ptr<const EchoRequest> Send(std::string_view) override { return _failed; }

private:
    std::shared_ptr<const EchoRequest> _failed =
        std::make_shared<const EchoRequest>(EchoRequest{.failed = true});
};

}  // namespace Host::Platform
