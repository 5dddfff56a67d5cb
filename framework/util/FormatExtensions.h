#pragma once
// Small text conversions of screens and table cells: Roman numerals and English ordinal suffixes,
// hexadecimal colours, and the rich-text colour wrappers of item and stat descriptions.

#include <string>
#include <string_view>

#include "host/math/Vector.h"

namespace Tallowpine::Util {

class IntExtension {
public:
    static constexpr int Arabic[13] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static constexpr const char* Roman[13] = {"M", "CM", "D", "CD", "C", "XC", "L", "XL", "X", "IX", "V", "IV", "I"};

    static std::string ToRomanNumerals(int value);
    // "st", "nd", "rd" or "th"; 11 to 13 (mod 100) and negatives give "th".
    static std::string_view ToOrdinal(int value);
};

class ColorExtension {
public:
    static Host::Color SetAlpha(Host::Color colour, float a) {
        colour.a = a;
        return colour;
    }
    // "RRGGBB" or "RRGGBBAA", leading '#' ignored. Throws std::invalid_argument on a character that is
    // not a hexadecimal digit and std::out_of_range on a text too short for its channels.
    static Host::Color HexToColor(std::string_view hex);
    static std::string GetHexRGB(Host::Color colour);
    static std::string GetHexRGBA(Host::Color colour);
};

class RichTextColorHelper {
public:
    static std::string ToRichTextColor(std::string_view text, std::string_view colorText);
    static std::string ToRichTextLightRed(std::string_view text) { return Wrap("<color=#CC3031>", text); }
    static std::string ToRichTextGreenLight(std::string_view text) { return Wrap("<color=#1CEB3A>", text); }
    static std::string ToRichTextDimWhite(std::string_view text) { return Wrap("<color=#F0F0F0>", text); }
    static std::string ToRichTextGrayBlue(std::string_view text) { return Wrap("<color=#C3C6CF>", text); }
    static std::string ToRichTextLightOrange(std::string_view text) { return Wrap("<color=#E2AE75>", text); }

private:
    static std::string Wrap(std::string_view open, std::string_view text);
};

}  // namespace Tallowpine::Util
