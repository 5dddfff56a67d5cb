#pragma once
// The save-game store's settings of each save version, and the disk-full test of the save path.

#include <exception>
#include <string>

#include "host/save/SaveGameStore.h"

namespace Framework::Save {

using Host::SaveGame::SaveSettings;

// Version 0: plain JSON.
struct SaveSettingsVer0 {
    static SaveSettings SaveGameSettings() { return {}; }
};

// Versions 1 and 2: encoded with the build's password.
struct SaveSettingsVer1 {
    static SaveSettings SaveGameSettings();
    // Upper-case hexadecimal MD5 of the input's ASCII bytes, two digits per byte.
    static std::string CreateMD5(const std::string& input);
    // A development build's password is a fixed value anyone can read in the sources.
    static bool PasswordIsDevelopmentOnly();
};

// The settings of a save version, with the version bound into the encoding.
SaveSettings SettingsForVersion(int version);

struct DiskUtil {
    static bool IsDiskFull(const std::exception& ex) { return Host::SaveGame::IsDiskFull(ex); }
};

}  // namespace Framework::Save
