#pragma once
// Small key-value settings kept across runs (the player's choices, debug switches), stored as one
// JSON file in the game's data folder. Values keep their kind: an int key reads as the default
// through GetFloat or GetString.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/io/FileSource.h"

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

    // Writes the file if anything changed, through the file source's atomic write (a crash leaves
    // the old file or the new one). Never throws: returns false with an error logged when it cannot
    // write, when a value cannot be written (text that is not UTF-8), or when the file on disk
    // could not be read and so must not be replaced.
    static bool Save();

    // $XDG_DATA_HOME/<GameFolder()>, else ~/.local/share/<GameFolder()>; tests point it elsewhere.
    static void SetFolder(std::filesystem::path folder);
    // Reads and writes FileName() in `source` instead of the folder (tests: a MemoryFileSource).
    static void SetSource(std::shared_ptr<IFileSource> source);
    static std::filesystem::path Folder();
    static std::filesystem::path FilePath();
    static constexpr std::string_view GameFolder() { return "side-view-rpg"; }
    static constexpr std::string_view FileName() { return "preferences.json"; }

    // Forgets the values in memory and the folder setting; the next access reads the file again.
    static void Reset();
};

}  // namespace Host
