#pragma once
// The start's check of the save folder: made when missing, and usable only when the game can list
// it and write in it (a probe file made and removed), so an unusable folder stops the start
// instead of failing every save quietly.

#include <filesystem>
#include <optional>
#include <string>

namespace Host::SaveGame {

// Why `folder` cannot hold the saves, naming it ("the save folder <path> cannot be written:
// Permission denied"), else nothing.
std::optional<std::string> CheckSaveFolder(const std::filesystem::path& folder);

// Test seam: the next check is refused at that step with that system error number, once, as
// the file system would refuse it (a root run passes every permission bit).
enum class SaveFolderStep { List, Write };
void FailNextSaveFolderCheck(SaveFolderStep step, int errorCode);
// Back to start-up: no refusal planned.
void ResetSaveFolderCheck();

}  // namespace Host::SaveGame
