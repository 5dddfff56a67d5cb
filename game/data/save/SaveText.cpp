#include "game/data/save/SaveText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Framework::Save {

SaveTextWriter::SaveTextWriter()
    : _serializer(nlohmann::detail::output_adapter<char, std::string>(_text), ' ',
                  nlohmann::detail::error_handler_t::replace) {
    _text.reserve(64 * 1024);
}

namespace {

constexpr std::uint64_t kEachByte = 0x0101010101010101u;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// A byte of `word` is zero (exact for "any byte").
constexpr std::uint64_t AnyZeroByte(std::uint64_t word) {
    return (word - kEachByte) & ~word & kHighBits;
}

// Printable ASCII without quote or backslash, eight bytes at a time: a save is mostly keys and
// short texts, and testing each byte against five bounds cost more than copying it.
bool IsPlain(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // Below 0x20 (exact for "any byte" while the bound is at most 0x80), 0x80 and up, DEL,
        // quote, backslash.
        const std::uint64_t control = (word - kEachByte * 0x20) & ~word & kHighBits;
        if (control | (word & kHighBits) | AnyZeroByte(word ^ (kEachByte * 0x7f)) |
            AnyZeroByte(word ^ (kEachByte * '"')) | AnyZeroByte(word ^ (kEachByte * '\\')))
            return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

void SaveTextWriter::String(std::string_view text) {
    // Printable ASCII without quote or backslash is written as it is; anything else (escapes,
    // other scripts, bytes that are not UTF-8) goes through the library's own escaping.
    if (!IsPlain(text)) {
        Dump(Json(std::string(text)));
        return;
    }
    _text += '"';
    _text.append(text);
    _text += '"';
}

void SaveTextWriter::Dump(const Json& value) { _serializer.dump(value, false, false, 0); }

}  // namespace Framework::Save
