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
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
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

}  // namespace Host::JsonText
