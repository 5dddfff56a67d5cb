/*
 * Builds short display texts from numbers and colours, and reads colours from hexadecimal text.
 * Colour channels run from 0 to 1 in memory and as two hex digits in text, and one pair of helpers
 * does each direction. Reading throws on bad text, while writing clamps the channel first.
 */
#include "framework/util/FormatExtensions.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/util/MathUtils.h"

namespace Tallowpine::Util {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("not a hexadecimal digit: " + std::string(1, c));
}

// Checks the length before reading the pair. "CC" is 12 * 16 + 12 = 204, which gives 0.8.
float Channel(std::string_view hex, std::size_t at) {
    if (at + 2 > hex.size()) throw std::out_of_range("colour text too short: " + std::string(hex));
    return static_cast<float>(HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.f;
}

void AppendChannel(std::string& out, float c) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Nearest whole step, halves to even as the engine's rounding.
    const int v = static_cast<int>(std::nearbyint(std::clamp(c, 0.f, 1.f) * 255.f));
    // The upper four bits give the first digit: 204 splits into 12 and 12, written "CC".
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
}

}  // namespace

std::string IntExtension::ToRomanNumerals(int value) {
    // Greedy over the same 13 numerals as MathUtils: the same text for every value.
    return Math::MathUtils::ToRomanNumber(value);
}

std::string_view IntExtension::ToOrdinal(int value) {
    // The last two digits decide first, so 111 gives "th" while 121 gives "st".
    const int v = value % 100;
    if (v == 11 || v == 12 || v == 13) return "th";
    switch (v % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

Host::Color ColorExtension::HexToColor(std::string_view hex) {
    while (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    Host::Color colour;
    colour.r = Channel(hex, 0);
    colour.g = Channel(hex, 2);
    colour.b = Channel(hex, 4);
    // Exactly six digits mean opaque. Any other length reads alpha from the fourth pair, so seven
    // digits throw and those past the eighth are ignored.
    colour.a = hex.size() == 6 ? 1.f : Channel(hex, 6);
    return colour;
}

std::string ColorExtension::GetHexRGB(Host::Color colour) {
    std::string out;
    AppendChannel(out, colour.r);
    AppendChannel(out, colour.g);
    AppendChannel(out, colour.b);
    return out;
}

std::string ColorExtension::GetHexRGBA(Host::Color colour) {
    std::string out = GetHexRGB(colour);
    AppendChannel(out, colour.a);
    return out;
}

// Both texts go in unescaped, so colorText must bring its own '#' if it is a hex colour.
std::string RichTextColorHelper::ToRichTextColor(std::string_view text, std::string_view colorText) {
    std::string out = "<color=";
    out += colorText;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

// `open` has to be a complete opening tag; only the closing one is added here.
std::string RichTextColorHelper::Wrap(std::string_view open, std::string_view text) {
    std::string out(open);
    out += text;
    out += "</color>";
    return out;
}

}  // namespace Tallowpine::Util
