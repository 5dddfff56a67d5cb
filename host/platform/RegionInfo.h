#pragma once
// A country or region by its ISO 3166-1 two-letter code, from the code itself ("VN") or from a
// language-and-country name ("vi-VN", "en_US"), as the device and the game server name them.

#include <optional>
#include <string>
#include <string_view>

namespace Host {

struct RegionInfo {
    std::string TwoLetterISORegionName;  // upper case, "VN"
    std::string EnglishName;             // "Vietnam"

    // Nothing for an empty text, a code that names no region, or anything else.
    static std::optional<RegionInfo> TryCreate(std::string_view name);
};

}  // namespace Host
