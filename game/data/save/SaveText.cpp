#include "game/data/save/SaveText.h"

#include <algorithm>

namespace Framework::Save {

SaveTextWriter::SaveTextWriter()
    : _serializer(nlohmann::detail::output_adapter<char, std::string>(_text), ' ',
                  nlohmann::detail::error_handler_t::replace) {
    _text.reserve(64 * 1024);
}

void SaveTextWriter::String(std::string_view text) {
    // Printable ASCII without quote or backslash is written as it is; anything else (escapes,
    // other scripts, bytes that are not UTF-8) goes through the library's own escaping.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (!plain) {
        Dump(Json(std::string(text)));
        return;
    }
    _text += '"';
    _text.append(text);
    _text += '"';
}

void SaveTextWriter::Dump(const Json& value) { _serializer.dump(value, false, false, 0); }

}  // namespace Framework::Save
