#pragma once
// Asks the store's update service whether a newer version exists and runs the store's update
// flows: the immediate (blocking) one the hub starts after the save has loaded, and a flexible
// (background) one with download progress that nothing in the game starts. Control coming back
// from a flow means the update was not installed. Failures are logged, never shown.

#include <functional>
#include <memory>
#include <optional>

#include "host/events/MulticastEvent.h"
#include "host/platform/StoreServices.h"

namespace Framework {

class InAppUpdateManager {
public:
    InAppUpdateManager();

    // Starts the check and returns at once; on success `callback(HasUpdate())`, then
    // OnUpdateAvailable. On failure only an error line.
    void CheckUpdate(std::function<void(bool)> callback);
    // Nothing without a known update.
    void StartImmediateUpdate(bool allowAssetPackDeletion);
    void StartFlexibleUpdate(std::function<void(float)> downloadProgress, bool allowAssetPackDeletion);

    bool HasUpdate() const { return state_->hasUpdate; }
    const std::optional<Host::Platform::AppUpdateInfo>& UpdateInfo() const { return state_->info; }

    // Told the result of every successful check; and when an update flow returns to the game.
    // Listeners subscribe with a token (dropping it removes them); the engine's reset clears both.
    static Host::MulticastEvent<bool>& OnUpdateAvailable();
    static Host::MulticastEvent<>& OnUpdateFailed();

private:
    struct State {
        std::shared_ptr<Host::Platform::IInAppUpdate> client;
        std::optional<Host::Platform::AppUpdateInfo> info;  // of the last successful check
        bool hasUpdate = false;
    };
    // Shared with the flows and the store's answers, which may outlive the manager.
    std::shared_ptr<State> state_;
};

}  // namespace Framework
