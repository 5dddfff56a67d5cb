#pragma once
// Keys of the sheet assets the game ships.

#include <string_view>

namespace Framework::Data {

struct SheetKey {
    static constexpr std::string_view Core = "Core";
    static constexpr std::string_view Localize = "Localize";
    static constexpr std::string_view Monster = "Monster";
    static constexpr std::string_view Adventure = "Adventure";
    static constexpr std::string_view Raid = "Raid";
    static constexpr std::string_view Tower = "Tower";
    static constexpr std::string_view Xmas = "Xmas";
};

}  // namespace Framework::Data
