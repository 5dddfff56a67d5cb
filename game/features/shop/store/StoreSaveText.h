#pragma once
// The pieces of store items' save texts: flags written "True"/"False", counts as decimal integers.
// A malformed piece throws std::invalid_argument, which fails the save's load.

#include <string>
#include <string_view>

namespace Framework::Shop {

// "True" or "False" in any letter case, surrounding blanks ignored.
bool ParseStoreFlag(std::string_view text);
int ParseStoreCount(std::string_view text);
inline const char* StoreFlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace Framework::Shop
