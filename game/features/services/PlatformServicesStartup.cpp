#include "game/features/services/PlatformServicesStartup.h"

#include "game/features/services/FirebaseEventListener.h"
#include "host/core/MainThreadQueue.h"
#include "host/log/Log.h"
#include "host/platform/Analytics.h"
#include "host/platform/Attribution.h"
#include "host/platform/GamesServices.h"
#include "host/platform/Platform.h"
#include "host/platform/RemoteConfig.h"
#include "host/platform/SocialLogin.h"

namespace Framework {

namespace Platform = Host::Platform;

void PlatformServicesStartup::InitializeFirebase(std::function<void(std::shared_ptr<FirebaseEventListener>)> onBridge) {
    Platform::Get<Platform::IAnalytics>().CheckAndFixDependencies(
        [onBridge = std::move(onBridge)](Platform::DependencyStatus status) {
            Host::MainThreadQueue::Post([onBridge, status] {
                if (status != Platform::DependencyStatus::Available) {
                    Host::Log::Error("Analytics: could not resolve its dependencies");
                    return;
                }
                auto bridge = std::make_shared<FirebaseEventListener>();
                bridge->RegisterListeners();
                Platform::Get<Platform::IAnalytics>().SetCollectionEnabled(true);
                Platform::Get<Platform::IRemoteConfig>().FetchAndActivate([](bool activated) {
                    Host::Log::Info(activated ? "Remote configuration fetched and activated"
                                              : "Remote configuration not fetched: the built-in defaults stay");
                });
                if (onBridge) onBridge(std::move(bridge));
            });
        });
}

void PlatformServicesStartup::InitializeFacebook() {
    auto& login = Platform::Get<Platform::ISocialLogin>();
    if (login.IsInitialized()) {
        login.ActivateApp();
        return;
    }
    login.Initialize([] { Platform::Get<Platform::ISocialLogin>().ActivateApp(); });
}

void PlatformServicesStartup::InitializeAdjust() {
    auto& attribution = Platform::Get<Platform::IAttribution>();
    if (!attribution.IsStarted()) attribution.Start({.appToken = std::string(kAttributionAppToken), .sandbox = true});
}

void PlatformServicesStartup::InitializeGooglePlayGameServices() {
    auto& games = Platform::Get<Platform::IGamesServices>();
    games.Activate();
    games.Authenticate([](bool success) {
        Host::Log::Info(success ? "Games services: signed in" : "Games services: not signed in");
    });
}

}  // namespace Framework
