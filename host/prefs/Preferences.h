#pragma once
// Small key-value settings kept across runs (the player's choices, debug switches), stored as one
// JSON file in the game's data folder. Values keep their kind: an int key reads as the default
// through GetFloat or GetString.

#include <filesystem>
#include <string>
#include <string_view>

namespace Host {

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file if anything changed: a temporary file beside it, then a rename, so a crash
    // leaves either the old or the new file. Returns false (error logged) when it cannot write.
    static bool Save();

    // $XDG_DATA_HOME/<GameFolder()>, else ~/.local/share/<GameFolder()>; tests point it elsewhere.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    static std::filesystem::path FilePath();
    static constexpr std::string_view GameFolder() { return "side-view-rpg"; }
    static constexpr std::string_view FileName() { return "preferences.json"; }

    // Forgets the values in memory and the folder setting; the next access reads the file again.
    static void Reset();
};

}  // namespace Host
