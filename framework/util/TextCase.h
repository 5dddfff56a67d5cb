#pragma once
// Letter case of UTF-8 texts with the invariant rules for the scripts the game ships in (Latin with
// Vietnamese letters, Greek, Cyrillic); other characters, e.g. Thai or Chinese, stay unchanged.

#include <string>
#include <string_view>

namespace Tallowpine::Util {

class TextCase {
public:
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
    static bool IsLetter(char32_t c);  // a cased letter or any letter above U+00FF

    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Lower case, then each word's first letter upper case; a letter after an apostrophe that follows
    // a letter stays in its word ("it's" gives "It's").
    static std::string ToTitleCase(std::string_view text);
    // Lower case, then the first character upper case; "" stays "".
    static std::string FirstCharUpper(std::string_view text);
};

}  // namespace Tallowpine::Util
