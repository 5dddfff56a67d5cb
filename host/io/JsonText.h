#pragma once
// Parsing JSON that comes from outside (data files, the preferences, server replies) with a bound
// on nesting: a document nested thousands of levels deep would overflow the stack in the parser
// or in the value's destructor. The depth is checked by a scan before the parser sees the text.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Host::JsonText {

inline constexpr std::size_t kMaxDepth = 256;

// Deeper than allowed; what() names the source ("<what> is nested deeper than 256 levels").
class TooDeep : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The deepest nesting of arrays and objects outside strings, counting stops past `limit`.
std::size_t Depth(std::string_view text, std::size_t limit = kMaxDepth);

// Throws TooDeep naming `what` when `text` nests deeper than `maxDepth`.
void CheckDepth(std::string_view text, std::string_view what, std::size_t maxDepth = kMaxDepth);

// CheckDepth, then nlohmann's parse: a syntax error throws nlohmann's parse_error as before.
template <class Json = nlohmann::ordered_json>
Json Parse(std::string_view text, std::string_view what, std::size_t maxDepth = kMaxDepth) {
    CheckDepth(text, what, maxDepth);
    return Json::parse(text.begin(), text.end());
}

// As Parse, without exceptions for bad syntax: a discarded value (is_discarded()) instead.
// Too deep still throws TooDeep.
template <class Json = nlohmann::ordered_json>
Json TryParse(std::string_view text, std::string_view what, std::size_t maxDepth = kMaxDepth) {
    CheckDepth(text, what, maxDepth);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

// A log line's account of a parse failure: the kind of fault and the byte where it was found,
// never the text around it (nlohmann's own messages quote the text read so far, which may hold a
// secret).
std::string DescribeFault(const std::exception& error);

}  // namespace Host::JsonText
