#pragma once
// Dates as text in a culture's general date-and-time pattern ("G"): the device's culture for
// texts a player sees and the account record keeps. On this host the device culture is the
// invariant one unless the game sets another.

#include <optional>
#include <string>
#include <string_view>

#include "framework/util/DateTimeExtension.h"

namespace Tallowpine::Util {

struct DateCulture {
    std::string Name;
    // Tokens: yyyy, MM, M, dd, d, HH, H, hh, h, mm, ss, tt (AM/PM); anything else is literal.
    std::string GeneralPattern;

    static const DateCulture& Invariant();  // "MM/dd/yyyy HH:mm:ss"
    // The cultures this host knows by name ("en-US", "en-GB", "de-DE", "fr-FR", "ja-JP", "ko-KR",
    // "vi-VN", ...); none for another name.
    static const DateCulture* Find(std::string_view name);
};

class DeviceCulture {
public:
    static const DateCulture& Current();
    // False (and no change) for a culture this host does not know.
    static bool Set(std::string_view name);
    static void Reset();  // back to the invariant culture
};

class CultureDateText {
public:
    // The date's own clock time (no zone conversion) in the culture's general pattern.
    static std::string Format(DateTime date, const DateCulture& culture);
    static std::optional<DateTime> Parse(std::string_view text, const DateCulture& culture);
    // What a stored time text may be: the invariant form, the device culture's, or ISO-8601
    // ("yyyy-MM-dd HH:mm:ss", "T" between, an optional fraction, "Z" or an offset, which is undone).
    static std::optional<DateTime> ParseStored(std::string_view text);
};

}  // namespace Tallowpine::Util
