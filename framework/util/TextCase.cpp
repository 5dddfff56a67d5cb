/*
 * Changes the case of UTF-8 text by decoding a code point, mapping it and encoding it again. Bytes
 * that fail to decode travel as marked values which the mappings leave alone, and Append writes
 * them back as they were. Mapping is one code point to one and ignores the locale, so a sharp s
 * stays as it is when upper-cased.
 */
#include "framework/util/TextCase.h"

namespace Tallowpine::Util {
namespace {

// A byte that is not part of a valid sequence is carried through unchanged, marked above U+10FFFF.
constexpr char32_t kRawByte = 0x110000;

// Decodes one code point.
char32_t Next(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). Every path moves i forward by at least one, which is what ends the
    // callers' loops.
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // Catches a stray continuation byte (0x80 to 0xBF) and a sequence cut off by the end of the
    // text, before any read past it.
    if (extra == 0 || i + extra >= s.size()) {
        ++i;
        return kRawByte + b;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
    // 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
    char32_t c = b & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont & 0xC0) != 0x80) {
            // Skips just the lead byte, so what follows is decoded afresh: C3 41 yields a raw C3
            // and then the letter A.
            ++i;
            return kRawByte + b;
        }
        c = (c << 6) | (cont & 0x3F);
    }
    i += extra + 1;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c >= kRawByte) {
        out += static_cast<char>(c - kRawByte);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Ranges where upper and lower case alternate: the upper letter on `upperParity`.
struct Alternating {
    char32_t first, last;
    unsigned upperParity;
};
// The gaps matter: 0x130, 0x131 and 0x178 do not pair with a neighbour and are handled before the
// lookup, while 0x138 and 0x149 stay unchanged.
constexpr Alternating kAlternating[] = {
    {0x0100, 0x012F, 0}, {0x0132, 0x0137, 0}, {0x0139, 0x0148, 1}, {0x014A, 0x0177, 0}, {0x0179, 0x017E, 1},
    {0x01A0, 0x01A1, 0}, {0x01AF, 0x01B0, 1}, {0x0460, 0x0481, 0}, {0x048A, 0x04BF, 0}, {0x04D0, 0x04FF, 0},
    {0x1E00, 0x1E95, 0}, {0x1EA0, 0x1EFF, 0},
};

template <class F>
std::string Map(std::string_view text, F f) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) Append(out, f(Next(text, i)));
    return out;
}

}  // namespace

char32_t TextCase::ToUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    // 0xF7 is the division sign sitting among the letters; ToLower leaves out the multiplication
    // sign 0xD7 likewise.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    for (const auto& r : kAlternating) {
        // In the range from 0x139 capitals are odd: 0x13A is even, so it becomes 0x139, while
        // 0x139 is returned as it is.
        if (c >= r.first && c <= r.last) return (c & 1u) != r.upperParity ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    // Final sigma shares its capital with the ordinary one; ToLower turns that capital into 0x3C3,
    // so the round trip does not restore it.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

char32_t TextCase::ToLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    for (const auto& r : kAlternating) {
        if (c >= r.first && c <= r.last) return (c & 1u) == r.upperParity ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool TextCase::IsLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c < 0x100) return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    if (c >= kRawByte) return false;
    // Spaces and punctuation of the general and CJK blocks separate words.
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F)) return false;
    // Everything not ruled out above counts as a letter, so ideographs continue a word.
    return true;
}

std::string TextCase::ToUpper(std::string_view text) { return Map(text, [](char32_t c) { return ToUpper(c); }); }
std::string TextCase::ToLower(std::string_view text) { return Map(text, [](char32_t c) { return ToLower(c); }); }

std::string TextCase::ToTitleCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inWord = false;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = ToLower(Next(text, i));
        if (IsLetter(c)) {
            Append(out, inWord ? c : ToUpper(c));
            inWord = true;
        } else {
            Append(out, c);
            // An apostrophe right after a letter keeps the word open, giving "Don't"; after a
            // space it does not, giving "'Tis".
            inWord = c == '\'' && IsLetter(previous);
        }
        previous = c;
    }
    return out;
}

std::string TextCase::FirstCharUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool first = true;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = ToLower(Next(text, i));
        Append(out, first ? ToUpper(c) : c);
        // Cleared even when the first code point is no letter: "1 ABC" becomes "1 abc".
        first = false;
    }
    return out;
}

}  // namespace Tallowpine::Util
