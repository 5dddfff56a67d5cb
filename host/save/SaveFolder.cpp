/*
 * Tests a folder in steps: not a plain file, present or creatable, listable, then writable. The
 * first step that fails returns its message and the later ones do not run. Planned refusals wait
 * in one static map, are taken just before the real call they stand for, and are dropped when the
 * engine resets.
 */
#include "host/save/SaveFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

#include "host/core/Engine.h"

namespace Host::SaveGame {
namespace {

std::map<SaveFolderStep, int>& Planned() {
    static std::map<SaveFolderStep, int> planned;
    return planned;
}

const bool kJoinsEngineReset = [] {
    Engine::AddResetListener("save folder check", [] { ResetSaveFolderCheck(); });
    return true;
}();

// The planned refusal of the step, taken once; 0 when none.
int TakePlanned(SaveFolderStep step) {
    // Erased as it is taken, so a second check runs for real. A refusal planned for Write stays
    // waiting when the check already stops at List.
    auto& planned = Planned();
    const auto it = planned.find(step);
    if (it == planned.end()) return 0;
    const int code = it->second;
    planned.erase(it);
    return code;
}

std::string Message(int code) {
    return std::generic_category().message(code);
}

}  // namespace

std::optional<std::string> CheckSaveFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const std::string named = "the save folder " + folder.string();
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return named + " is a file, not a folder";
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return named + " cannot be made" + (ec ? ": " + ec.message() : std::string());
    if (const int code = TakePlanned(SaveFolderStep::List))
        return named + " cannot be read: " + Message(code);
    fs::directory_iterator listing(folder, ec);
    if (ec) return named + " cannot be read: " + ec.message();
    if (const int code = TakePlanned(SaveFolderStep::Write))
        return named + " cannot be written: " + Message(code);
    const fs::path probe = folder / ".write-probe";
    // O_EXCL refuses a name that is already there instead of opening it, so an existing file is
    // not written to.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Copied at once, since building the message may change errno.
        const int error = errno;
        // A probe left by a killed run is not a fault of the folder.
        if (error != EEXIST) return named + " cannot be written: " + Message(error);
    } else {
        ::close(fd);
    }
    // Removing an entry needs write permission on the folder too, so this still proves the point
    // when the probe was a leftover and nothing was created above.
    if (!fs::remove(probe, ec) || ec)
        return named + " cannot be written: " + (ec ? ec.message() : std::string("the probe file stays"));
    return std::nullopt;
}

void FailNextSaveFolderCheck(SaveFolderStep step, int errorCode) {
    Planned()[step] = errorCode;
}

void ResetSaveFolderCheck() {
    Planned().clear();
}

}  // namespace Host::SaveGame
