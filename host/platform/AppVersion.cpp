/*
 * Turns dotted version text into an AppVersion and back, with -1 marking a part that was not
 * written, so both directions keep "1.3" and "1.3.0" apart.
 */
#include "host/platform/AppVersion.h"

#include <charconv>

namespace Host {

std::optional<AppVersion> AppVersion::TryParse(std::string_view text) {
    int parts[4] = {0, 0, -1, -1};
    int count = 0;
    std::size_t at = 0;
    while (true) {
        // Stops "1.2.3.4.5" at its fifth part, before from_chars would write past the array.
        if (count == 4) return std::nullopt;
        const std::size_t dot = text.find('.', at);
        const std::string_view part = text.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at);
        if (part.empty()) return std::nullopt;
        // from_chars accepts a minus sign, so without this test "1.3.-1" would pass as a build not
        // given.
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[count]);
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        ++count;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return AppVersion{parts[0], parts[1], parts[2], parts[3]};
}

std::string AppVersion::ToString() const {
    std::string out = std::to_string(Major) + "." + std::to_string(Minor);
    if (Build >= 0) out += "." + std::to_string(Build);
    if (Revision >= 0) out += "." + std::to_string(Revision);
    return out;
}

}  // namespace Host
