#pragma once
// A dotted version number of two to four parts ("1.3", "1.3.5", "1.3.5.2"), as the game server
// names the lowest application version it still serves. Parts left out compare below zero, so
// "1.3" < "1.3.0".

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Host {

struct AppVersion {
    int Major = 0;
    int Minor = 0;
    int Build = -1;     // -1: not given
    int Revision = -1;  // -1: not given

    // Nothing unless the text is two to four parts of decimal digits (each within int) joined by
    // dots, with nothing else around them.
    static std::optional<AppVersion> TryParse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const AppVersion&) const = default;
};

}  // namespace Host
