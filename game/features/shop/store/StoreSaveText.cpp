/*
 * Parses the flags and counts in store items' save texts, trimming blanks first and throwing on
 * whatever is left over.
 */
#include "game/features/shop/store/StoreSaveText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace Framework::Shop {

namespace {
// The casts to unsigned char matter: isspace is undefined for negative char values, which bytes
// above 127 can be.
std::string_view TrimStoreText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}
bool StoreTextSameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool ParseStoreFlag(std::string_view text) {
    const std::string_view t = TrimStoreText(text);
    if (StoreTextSameLetters(t, "true")) return true;
    if (StoreTextSameLetters(t, "false")) return false;
    throw std::invalid_argument("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

int ParseStoreCount(std::string_view text) {
    std::string_view t = TrimStoreText(text);
    // std::from_chars does not accept a leading plus, so "+12" is cut to "12" first.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12x" stops parsing at the x and is rejected by the end test; empty text and values outside
    // int also throw.
    if (t.empty() || error != std::errc() || end != t.data() + t.size())
        throw std::invalid_argument("Input string '" + std::string(text) + "' was not in a correct format.");
    return value;
}

}  // namespace Framework::Shop
