#include "game/features/services/InAppUpdateManager.h"
#include "game/features/services/RateManager.h"

#include "host/log/Log.h"
#include "host/platform/Platform.h"

namespace Framework {

RateManager::RateManager(Save::TutorialSave& tutorialSave, PlayerData& playerData)
    : tutorialSave_(tutorialSave), playerData_(playerData), review_(Host::Platform::Shared<Host::Platform::IStoreReview>()) {}

InAppUpdateManager::InAppUpdateManager() : store_(Host::Platform::Shared<Host::Platform::IInAppUpdate>()) {}

void InAppUpdateManager::CheckUpdate(std::function<void(bool)> onUpdateAvailable) {
    // The store may answer after this manager is gone: the answer holds only what it needs.
    store_->RequestUpdateInfo([immediate = immediateAvailable_, done = std::move(onUpdateAvailable)](
                                  std::optional<Host::Platform::AppUpdateInfo> info) {
        const bool available = info && info->updateAvailable;
        *immediate = available && info->immediateAllowed;
        if (!info) Host::Log::Info("In-app update: the store could not be asked");
        if (done) done(available);
    });
}

void InAppUpdateManager::StartImmediateUpdate(bool allowAssetPackDeletion) {
    if (!*immediateAvailable_) return;
    store_->StartImmediateUpdate(allowAssetPackDeletion);
}

}  // namespace Framework
