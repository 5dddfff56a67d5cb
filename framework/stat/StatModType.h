#pragma once
// How a modifier changes a stat: added as it is, or as a fraction (0.1 = +10 %).

#include <string_view>

namespace Tallowpine::Stat {

enum class StatModType : int { Flat = 0, PercentAdd = 1, PercentMul = 2 };

std::string_view ToString(StatModType type);  // the enumerator's name; "?" for a stray number

struct StatModTypeHelper {
    // The display pattern of a modifier's amount ("{0:0}", "{0:p}"); throws std::out_of_range
    // naming "modType" for a number outside the three types.
    static std::string_view FormatString(StatModType modType);
};

}  // namespace Tallowpine::Stat
