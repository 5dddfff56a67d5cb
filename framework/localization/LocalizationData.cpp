/*
 * Finds a row's text by column name through one static table of member pointers that serves every
 * row.
 */
#include "framework/localization/LocalizationData.h"

#include <array>
#include <utility>

namespace Tallowpine::Localization {

// The pointer aims into this row and lasts only as long as it does. Matching is exact: "Thai"
// finds a text, while "thai" and "Id" give null.
const std::string* LocalizationData::Column(std::string_view name) const {
    using Member = std::string LocalizationData::*;
    static constexpr std::array<std::pair<std::string_view, Member>, 10> kColumns = {{
        {"English", &LocalizationData::English},       {"Vietnamese", &LocalizationData::Vietnamese},
        {"Indonesian", &LocalizationData::Indonesian}, {"Spanish", &LocalizationData::Spanish},
        {"Russian", &LocalizationData::Russian},       {"Chinese", &LocalizationData::Chinese},
        {"Portuguese", &LocalizationData::Portuguese}, {"Thai", &LocalizationData::Thai},
        {"Afrikaans", &LocalizationData::Afrikaans},   {"Korean", &LocalizationData::Korean},
    }};
    for (const auto& [column, member] : kColumns)
        if (column == name) return &(this->*member);
    return nullptr;
}

}  // namespace Tallowpine::Localization
