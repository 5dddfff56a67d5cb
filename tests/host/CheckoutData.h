#pragma once
// A test executable started by hand from any folder reads the data of the checkout it was built
// from: the data root's default, "data" of the working folder, only holds where ctest starts it.
// RPG_DATA_DIR, when set, still names another data folder.
//
// Nor does a test write into the player's own data folder: each test process gets a fresh one of
// its own, removed when the process ends, so preferences and saves left by one run never reach
// the next, nor the game on this machine.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace HostTest {

inline void UseCheckoutDataUnlessNamed() {
    const char* named = std::getenv("RPG_DATA_DIR");
    if (!named || !*named) ::setenv("RPG_DATA_DIR", (std::string(RPG_SOURCE_DIR) + "/data").c_str(), 1);
}

inline void UsePrivateDataHome() {
    static const std::string folder = [] {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "rpg-test-home-XXXXXX").string();
        if (error || !::mkdtemp(pattern.data())) std::abort();  // never fall back to the player's folder
        return pattern;
    }();
    static const pid_t owner = ::getpid();
    static const bool cleanup = [] {
        // A forked child that exits normally must not take its parent's folder with it.
        return std::atexit([] {
            if (::getpid() != owner) return;
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }) == 0;
    }();
    (void)cleanup;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
}

}  // namespace HostTest
