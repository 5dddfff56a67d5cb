#pragma once
// One-time changes to stored data when a newer build of the game first runs on a save: each
// migration runs when the version that last ran with the save is below its threshold. The running
// version is recorded in the profile before they run, so each runs at most once per installation.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/ui/BaseModalDialog.h"
#include "game/data/save/SaveJson.h"

namespace Framework {

namespace Save {
struct RecordOwners;
}

// A dotted version number: major.minor[.build[.revision]], each a decimal number; a missing part
// counts as lower than any present one.
struct AppVersion {
    std::array<long long, 4> parts{-1, -1, -1, -1};
    // None for a text that is not two to four dot-separated decimal numbers.
    static std::optional<AppVersion> Parse(std::string_view text);
    auto operator<=>(const AppVersion&) const = default;
};

class GameUpgradeManager {
public:
    // The migrations reach the profile, items, costumes and masteries through the save's owners.
    explicit GameUpgradeManager(Save::RecordOwners& owners) : owners_(owners) {}

    // Set by the profile loader: the versions that last ran with this save (none for a new player).
    Save::NullableString AndroidPreviousVersion;
    Save::NullableString IosPreviousVersion;  // kept from the save; no migration reads it

    void TryUpgradeNewVersion(const std::string& currentVersion);

    void UpgradeCostumeBaseValueToVersion_1_3_3(const AppVersion& previous, const AppVersion& current);
    void UpgradePlayerName(const AppVersion& previous, const AppVersion& current);
    void ResetPlayTimeWhenUpgradeVersion_1_3_4(const AppVersion& previous, const AppVersion& current);
    void UpgradePlayerExpVersion_1_7_0(const AppVersion& previous, const AppVersion& current);

private:
    void CleanCurrentHeroName();
    Save::RecordOwners& owners_;
};

}  // namespace Framework
