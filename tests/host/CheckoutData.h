#pragma once
// A test executable started by hand from any folder reads the data of the checkout it was built
// from: the data root's default, "data" of the working folder, only holds where ctest starts it.
// RPG_DATA_DIR, when set, still names another data folder.

#include <cstdlib>

namespace HostTest {

inline void UseCheckoutDataUnlessNamed() {
    const char* named = std::getenv("RPG_DATA_DIR");
    if (!named || !*named) ::setenv("RPG_DATA_DIR", RPG_SOURCE_DIR "/data", 1);
}

}  // namespace HostTest
