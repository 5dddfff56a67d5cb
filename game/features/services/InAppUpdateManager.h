#pragma once
// Asks the store whether a newer version exists and starts its immediate update. Offline the store
// cannot be asked: the answer is "no update".

#include <functional>
#include <memory>

#include "host/platform/StoreServices.h"

namespace Framework {

class InAppUpdateManager {
public:
    InAppUpdateManager();

    // onUpdateAvailable(true) when the store offers an update, (false) otherwise or unreachable.
    void CheckUpdate(std::function<void(bool)> onUpdateAvailable);
    // Starts the store's immediate update when the last check found one that allows it.
    void StartImmediateUpdate(bool allowAssetPackDeletion);

private:
    std::shared_ptr<Host::Platform::IInAppUpdate> store_;
    std::shared_ptr<bool> immediateAvailable_ = std::make_shared<bool>(false);
};

}  // namespace Framework
