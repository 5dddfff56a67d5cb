#pragma once
// One row of the localization sheet: a key and its text in each language column.

#include <string>
#include <string_view>

namespace Tallowpine::Localization {

struct LocalizationData {
    std::string Id;
    std::string English, Vietnamese, Indonesian, Spanish, Russian, Chinese, Portuguese, Thai, Afrikaans, Korean;

    // The text of a language column by its name; null when the row has no such column.
    const std::string* Column(std::string_view name) const;
    std::string ToString() const { return "Id: " + Id + ", English: " + English + ", Vietnamese: " + Vietnamese; }
};

}  // namespace Tallowpine::Localization
