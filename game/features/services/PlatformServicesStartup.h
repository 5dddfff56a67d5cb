#pragma once
// The platform services' start-up, in the order the loading routine calls it: analytics with crash
// reporting and remote configuration, social login, attribution, games-services sign-in. The
// hub's InitializeFirebase, InitializeFacebook, InitializeAdjust and
// InitializeGooglePlayGameServices call these. Offline each starts locally and nothing waits for
// the network: the fetch and the sign-in fail, logged, and start-up goes on.

#include <functional>
#include <memory>
#include <string_view>

namespace Framework {

class FirebaseEventListener;

class PlatformServicesStartup {
public:
    static constexpr std::string_view kAttributionAppToken = "rpgattrib0001";

    // The library's check may answer on another thread: what it starts runs on the main thread,
    // from the queue at the next frame start (at once when the check answered there already).
    // When available: a new analytics bridge with its listeners, handed to onBridge; collection
    // on; the remote configuration fetched and activated (offline: the defaults stay).
    static void InitializeFirebase(std::function<void(std::shared_ptr<FirebaseEventListener>)> onBridge);
    static void InitializeFacebook();
    static void InitializeAdjust();
    static void InitializeGooglePlayGameServices();
};

}  // namespace Framework
