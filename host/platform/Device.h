#pragma once
// The device's unique identifier (the device login's user id) and its connectivity. The headless
// device has a fixed identifier, so a run repeats, and is offline: not reachable, as a phone in
// flight mode. A test that wants a connected phone sets a reachability.

#include <string>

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

}  // namespace Host::Platform
