#pragma once
// A document nested far past any reader's limit, followed by another member: the shape that
// overflowed the stack before the depth bound.

#include <cstddef>
#include <string>

namespace HostTest {

inline std::string DeepJson(std::size_t depth = 100000, const std::string& key = "deep") {
    std::string text = "{\"" + key + "\": ";
    text.append(depth, '[');
    text.append(depth, ']');
    text += ", \"next\": 1}";
    return text;
}

}  // namespace HostTest
