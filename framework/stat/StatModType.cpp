/*
 * Turns a modifier type into its name and into the display pattern for its amount. A number
 * outside the enum gets "?" as its name, but the pattern lookup throws.
 */
#include "framework/stat/StatModType.h"

#include <stdexcept>

namespace Tallowpine::Stat {

std::string_view ToString(StatModType type) {
    switch (type) {
        case StatModType::Flat: return "Flat";
        case StatModType::PercentAdd: return "PercentAdd";
        case StatModType::PercentMul: return "PercentMul";
    }
    return "?";
}

std::string_view StatModTypeHelper::FormatString(StatModType modType) {
    switch (modType) {
        case StatModType::Flat: return "{0:0}";
        case StatModType::PercentAdd:
        case StatModType::PercentMul: return "{0:p}";
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'modType')");
}

}  // namespace Tallowpine::Stat
