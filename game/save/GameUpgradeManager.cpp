/*
 * Compares the recorded Android version with the running one and notes an upgrade in UpgradedTo.
 */
#include "game/save/GameUpgradeManager.h"

#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Framework {

void GameUpgradeManager::TryUpgradeNewVersion(const std::string& currentVersion) {
    try {
        // With no recorded version, an empty one or the same one, there is nothing to upgrade and
        // UpgradedTo keeps its value.
        if (!PreviousAndroidVersion || PreviousAndroidVersion->empty() || *PreviousAndroidVersion == currentVersion) return;
        if (currentVersion < *PreviousAndroidVersion) {
            Host::Log::Warning("Current version " + currentVersion + " is lower than the recorded " + *PreviousAndroidVersion);
            return;
        }
        UpgradedTo = currentVersion;
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
    }
}

}  // namespace Framework
