#pragma once
// The data upgrades between client versions, run after the save load, and the cloud-save dialog.
// Thin stand-ins until the saving module's upgrade steps land.

#include <string>

#include "framework/ui/BaseModalDialog.h"
#include "game/save/records/ProgressionRecords.h"

namespace Framework {

class GameSceneManager;

class GameUpgradeManager {
public:
    GameUpgradeManager() = default;
    explicit GameUpgradeManager(GameSceneManager& hub) : hub_(&hub) {}
    // The previous application versions the upgrade step compares with (filled by the profile loader).
    Save::NullableString PreviousAndroidVersion, PreviousIosVersion;
    // Runs the data upgrades between the recorded version and this one (none exist yet); a lower
    // current version only warns.
    void TryUpgradeNewVersion(const std::string& currentVersion);
    std::string UpgradedTo;

private:
    GameSceneManager* hub_ = nullptr;
};

}  // namespace Framework
