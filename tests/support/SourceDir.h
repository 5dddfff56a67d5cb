#pragma once
// The checkout the tests and benches were built from, whose data/ and test templates they read
// (RPG_SOURCE_DIR). Its one definition keeps the folder off every other object's compile line.

namespace Rpg {
const char* SourceDir();
}  // namespace Rpg
