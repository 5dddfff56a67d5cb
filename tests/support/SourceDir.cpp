/*
 * Turns the compile-time RPG_CHECKOUT_DIR into a path callers get by linking.
 */
#include "tests/support/SourceDir.h"

namespace Rpg {
const char* SourceDir() { return RPG_CHECKOUT_DIR; }
}  // namespace Rpg
