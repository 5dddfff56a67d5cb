/*
 * Measures nesting by scanning the raw text in a plain loop, so deep input uses no stack, and
 * turns parser exceptions into short texts without the input in them.
 */
#include "host/io/JsonText.h"

namespace Host::JsonText {

std::size_t Depth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    // Stops at the first level past the limit, so the result is then limit + 1:
                    // with limit 2, "[[[[" gives 3.
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket mustn't wrap the unsigned counter; reporting the bad
                // syntax is left to the parser.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

void CheckDepth(std::string_view text, std::string_view what, std::size_t maxDepth) {
    if (Depth(text, maxDepth) > maxDepth)
        throw TooDeep(std::string(what) + " is nested deeper than " + std::to_string(maxDepth) + " levels");
}

std::string DescribeFault(const std::exception& error) {
    // The specific types are tested first because both derive from json::exception, which would
    // match them too.
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return "not valid JSON: parse error at byte " + std::to_string(syntax->byte);
    if (dynamic_cast<const nlohmann::json::out_of_range*>(&error)) return "not valid JSON: a number out of range";
    if (const auto* other = dynamic_cast<const nlohmann::json::exception*>(&error))
        return "not valid JSON: error " + std::to_string(other->id);
    // TooDeep and our own texts name the source only.
    return error.what();
}

}  // namespace Host::JsonText
