#pragma once
// The platform services' start-up, in the order the loading routine calls it, none waited for:
// analytics (with the ad-revenue service, crash reporting and the remote configuration), social
// login, attribution, games services. The hub's InitializeFirebase, InitializeFacebook,
// InitializeAdjust and InitializeGooglePlayGameServices call these. Every failure is logged and
// forgotten: the game plays without the service.

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "host/deferred/Task.h"

namespace Framework {

class PlatformServicesStartup {
public:
    static constexpr std::string_view kLogPrefix = "Log::: ";

    // The ad-revenue service, then the analytics library's check. The check may answer on another
    // thread: what it starts runs on the main thread, from the queue at the next frame start.
    // When available: onAvailable (the hub makes its analytics bridge and starts its listeners),
    // then the remote configuration (InitializeFirebaseConfig) left running. Otherwise nothing.
    static void InitializeFirebase(std::function<void()> onAvailable);
    // The defaults asset's pairs handed to the service, a fetch that always asks the server, then
    // the activation, logged as "Log::: Active fetched True/False". A failing step is logged and
    // ends the routine; the values in force stay.
    static Host::Task<void> InitializeFirebaseConfig();
    static void InitializeFacebook();
    // Not started when the build has no app token.
    static void InitializeAdjust();
    static void InitializeGooglePlayGameServices();

    // The build's list of account ids with analytics off.
    static std::span<const std::string_view> AnalyticsMutedAccounts();
    // True when userId is not empty and contains one of the ids (an empty id consults nothing).
    static bool IsAnalyticsMuted(std::string_view userId, std::span<const std::string_view> mutedIds);
};

}  // namespace Framework
