/*
 * Stores label text and reads the markup in it. StripMarkup copies the text while jumping over
 * each tag that TagLength recognises, and spriteIndices makes its own search of the raw text for
 * sprite numbers. Neither changes the stored text.
 */
#include "host/ui/Text.h"

#include <charconv>
#include <utility>

#include "host/core/TypeRegistry.h"

namespace Host::UI {

namespace {

// Compared exactly, case included; a tag with any other name stays in the stripped text.
constexpr std::string_view kTags[] = {"color", "b", "i", "size", "sprite", "u", "s"};

// The length of the markup tag at text[at] ('<'), or 0 when it is not one we know: unknown
// angle brackets are text ("a <3 b").
std::size_t TagLength(std::string_view text, std::size_t at) {
    const std::size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    // The name ends at '=' or a space, or fills the whole tag: "<color=#f00>" gives "color" and a
    // length of 12, "</b>" gives "b" and 4.
    const std::size_t end = inner.find_first_of("= ");
    const std::string_view name = inner.substr(0, end);
    for (std::string_view tag : kTags) {
        if (name == tag) return close - at + 1;
    }
    return 0;
}

}  // namespace

// Out of line so that code setting a label links this file, and with it the registrations.
void TextLabel::SetText(std::string text) { text_ = std::move(text); }
void TextLabel::SetText(std::string_view text) { text_.assign(text); }
// Without this overload a string literal would be ambiguous between the other two. The pointer
// must not be null.
void TextLabel::SetText(const char* text) { text_.assign(text); }

void TextLabel::DeclareFields(TypeBuilder<TextLabel>& builder) {
    builder.Field("text", &TextLabel::text_).Field("fontSize", &TextLabel::fontSize);
}

std::string RichText::StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text, i)) {
                i += length;
                continue;
            }
        }
        // A '<' that opens no known tag lands here as plain text: "<b>Hi</b> <3" becomes "Hi <3".
        out.push_back(text[i++]);
    }
    return out;
}

std::vector<int> RichText::spriteIndices() const {
    std::vector<int> out;
    const std::string_view t = text();
    constexpr std::string_view kOpen = "<sprite=";
    for (std::size_t at = t.find(kOpen); at != std::string_view::npos; at = t.find(kOpen, at + 1)) {
        const char* first = t.data() + at + kOpen.size();
        int index = 0;
        auto [end, error] = std::from_chars(first, t.data() + t.size(), index);
        // The number must fit an int and be followed directly by '>', so "<sprite=12>" adds 12
        // while "<sprite=12 x>" adds nothing. The bounds test comes before reading *end, since the
        // text may stop after the digits.
        if (error == std::errc{} && end < t.data() + t.size() && *end == '>') out.push_back(index);
    }
    return out;
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::TextLabel, Host::UI::Graphic);
HOST_REGISTER_TYPE(Host::UI::Text, Host::UI::TextLabel);
HOST_REGISTER_TYPE(Host::UI::RichText, Host::UI::TextLabel);
