#pragma once
// Reading XML that comes from outside (server replies): the document element and its child
// elements with their names and inner texts. Anything that could make a small reply cost a lot or
// reach beyond the text is refused before it is expanded: a document type declaration (and with it
// every entity declaration), a text over 1 MiB, or nesting deeper than 64 elements.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Host::Xml {

inline constexpr std::size_t kMaxBytes = 1024 * 1024;
inline constexpr std::size_t kMaxDepth = 64;

// Not well-formed, or refused; what() names the source and the fault, never the text.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XmlElement {
    std::string Name;
    // Every character of the element's content, its descendants' included, in document order.
    std::string InnerText;
    std::vector<XmlElement> Children;
};

struct XmlDocument {
    XmlElement DocumentElement;

    // Throws XmlError naming `what` ("<what> is not well-formed XML (line 3)", "... declares a
    // document type", "... is larger than 1 MiB", "... is nested deeper than 64 elements").
    static XmlDocument Parse(std::string_view text, std::string_view what);
    // As Parse, with nothing for any fault.
    static std::optional<XmlDocument> TryParse(std::string_view text, std::string_view what);
};

}  // namespace Host::Xml
