/*
 * Starts each platform service through its interface, keeping most failures to a log line. The
 * analytics path is the longest: InitializeFirebase requests a dependency check, its answer is
 * posted to the main thread, and there OnDependenciesChecked calls the hub's callback and launches
 * the remote configuration routine. That routine hands over the defaults, fetches, then activates.
 * The other starts are single steps that do not depend on this chain, and the muted-account
 * helpers only read build data.
 */
#include "game/features/services/PlatformServicesStartup.h"

#include <exception>
#include <map>
#include <string>

#include "game/features/services/FirebaseConfig.h"
#include "game/features/services/PlatformBuildSettings.h"
#include "host/core/MainThreadQueue.h"
#include "host/deferred/TaskLoop.h"
#include "host/log/Log.h"
#include "host/platform/AdRevenue.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/SocialLogin.h"

namespace Framework {

namespace Platform = Host::Platform;

namespace PlatformServicesStartupFile {

std::string Prefixed(std::string_view text) { return std::string(PlatformServicesStartup::kLogPrefix) + std::string(text); }

// The part of the start-up that touches the hub, the event bus and the remote configuration:
// main thread only.
void OnDependenciesChecked(Platform::DependencyStatus status,
                           const std::function<void()>& onAvailable) {
    if (status != Platform::DependencyStatus::Available) {
        Host::Log::Error(Prefixed("Could not resolve all analytics dependencies: status ") +
                         (status == Platform::DependencyStatus::Unavailable ? "Unavailable" : "unknown"));
        return;
    }
    Host::Log::Info(Prefixed("Analytics started"));
    // Runs before the configuration routine is launched, so an exception from it also keeps that
    // routine from starting.
    if (onAvailable) onAvailable();
    // Forget lets the routine run on by itself; nothing here learns its result.
    Host::TaskLoop::Run(PlatformServicesStartup::InitializeFirebaseConfig()).Forget();
}

}  // namespace PlatformServicesStartupFile

void PlatformServicesStartup::InitializeFirebase(std::function<void()> onAvailable) {
    using PlatformServicesStartupFile::Prefixed;
    // Has its own try block, so a failure here cannot skip the dependency check below.
    try {
        auto& revenue = Platform::Get<Platform::IAdRevenueAnalytics>();
        revenue.Initialize();
        revenue.SubscribeToImpressions();
    } catch (...) {
        // Ad revenue is a nice-to-have: the analytics start goes on without it.
    }
    // Guards only the making of the request. The answer arrives through the queue, possibly after
    // this function has returned, so the posted work needs its own handler.
    try {
        Platform::Get<Platform::IAnalytics>().CheckAndFixDependencies(
            [onAvailable = std::move(onAvailable)](Platform::DependencyStatus status) {
                // The event bus has no lock: the work goes to the main thread before it starts.
                Host::MainThreadQueue::Post([onAvailable, status] {
                    // Without this, an exception from the hub's callback would escape into the
                    // main thread queue.
                    try {
                        PlatformServicesStartupFile::OnDependenciesChecked(status, onAvailable);
                    } catch (const std::exception& error) {
                        Host::Log::Error(Prefixed("Analytics start-up failed: ") + error.what());
                    }
                });
            });
    } catch (const std::exception& error) {
        Host::Log::Error(Prefixed("Analytics dependency check failed: ") + error.what());
    }
}

Host::Task<void> PlatformServicesStartup::InitializeFirebaseConfig() {
    using PlatformServicesStartupFile::Prefixed;
    try {
        std::map<std::string, std::string, std::less<>> defaults;
        // Copies the pairs into a map of its own that can be moved to the service; emplace keeps
        // the first value if a key occurs twice.
        for (const auto& [key, value] : FirebaseConfig::config().currentConfigs.Entries()) defaults.emplace(key, value);
        auto& remote = Platform::Get<Platform::IRemoteConfig>();
        // The defaults go in before the fetch, so they are in place even when the server cannot be
        // reached.
        remote.SetDefaults(std::move(defaults));
        co_await remote.Fetch(std::chrono::seconds(0));
        // The service is looked up again after the wait instead of using the reference taken
        // before it. Activation comes last because it puts the fetched values in force.
        const bool activated = co_await Platform::Get<Platform::IRemoteConfig>().Activate();
        Host::Log::Info(Prefixed("Active fetched ") + (activated ? "True" : "False"));
    } catch (const Host::OperationCanceled&) {
        // Cancellation is passed on to the task and not logged as a failed step.
        throw;
    } catch (const Platform::RemoteConfigUnreachable& error) {
        // No server (a platform without the service, or no network): the built-in defaults play.
        Host::Log::Info(Prefixed("Remote configuration: ") + error.what() + "; the built-in defaults stay");
    } catch (const std::exception& error) {
        Host::Log::Warning(Prefixed("Remote configuration: ") + error.what());
    }
}

void PlatformServicesStartup::InitializeFacebook() {
    // One callback for every start.
    static const std::function<void()> kOnInitialized = [] {
        // The callback receives no result, so it asks the service itself whether the start
        // succeeded.
        auto& login = Platform::Get<Platform::ISocialLogin>();
        if (login.IsInitialized())
            login.ActivateApp();
        else
            Host::Log::Error(PlatformServicesStartupFile::Prefixed("The social-network SDK failed to initialise"));
    };
    Platform::Get<Platform::ISocialLogin>().Initialize(kOnInitialized);
}

void PlatformServicesStartup::InitializeAdjust() {
    const std::string_view token = PlatformBuildSettings::kAttributionAppToken;
    if (token.empty()) {
        Host::Log::Info(PlatformServicesStartupFile::Prefixed("No attribution app token in this build; attribution is off"));
        return;
    }
    // The token is copied into a string, as the configuration takes its own text and not the view.
    Platform::Get<Platform::IAttribution>().Start({.appToken = std::string(token), .sandbox = false});
}

void PlatformServicesStartup::InitializeGooglePlayGameServices() {
    try {
        auto& games = Platform::Get<Platform::IGamesServices>();
        // A throw in any of these steps skips the rest, so "configured" is logged only when all
        // three have returned.
        games.InitializeInstance(Platform::GamesClientConfiguration{});
        games.SetDebugLogEnabled(true);
        games.Activate();
        Host::Log::Info(PlatformServicesStartupFile::Prefixed("Games services configured"));
    } catch (const std::exception& error) {
        Host::Log::Error(PlatformServicesStartupFile::Prefixed("Games services configuration failed: ") + error.what());
    }
}

std::span<const std::string_view> PlatformServicesStartup::AnalyticsMutedAccounts() {
    const std::span<const std::string_view> all(PlatformBuildSettings::kAnalyticsMutedAccountsWithEnd);
    // Drops the closing entry of the build's array: 3 entries give 2 ids. The array must keep that
    // entry even when no account is muted, since with a size of 0 the subtraction would wrap
    // around.
    return all.first(all.size() - 1);
}

// Matches by substring, not equality: a muted id "42" also mutes the user "1423". Empty ids in the
// list are skipped because find reports an empty text at position 0, which would mute every user.
bool PlatformServicesStartup::IsAnalyticsMuted(std::string_view userId, std::span<const std::string_view> mutedIds) {
    if (userId.empty()) return false;
    for (const std::string_view muted : mutedIds)
        if (!muted.empty() && userId.find(muted) != std::string_view::npos) return true;
    return false;
}

}  // namespace Framework
