#pragma once
// Dates as the save file and the screens use them: the save-file date text (the decimal digits of a
// 64-bit number of 100-ns ticks since 0001-01-01 with a kind mark in the two top bits), countdown
// texts, the start of a week and the ISO text. Every date here is a UTC instant held in ticks, so
// the whole range of the save format (years 1 to 9999) fits; compare them with each other, not with
// nanosecond clock values (those cannot hold dates before 1678).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/time/Clock.h"

namespace Tallowpine::Util {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// The same weekday numbers as the host's: Sunday is 0.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// The device's offset from UTC, used for texts that show local time and for save values of the
// unspecified kind (taken as local). Headless runs stand at UTC.
class LocalTimeZone {
public:
    static std::chrono::minutes UtcOffset();
    static void SetUtcOffset(std::chrono::minutes offset);
    static void Reset();
};

class DateTimeExtension {
public:
    static constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUtcMark = std::int64_t{1} << 62;

    // Now, from Host::Clock, in ticks.
    static DateTime UtcNow();
    static DateTime FromClock(Host::Clock::time_point t);
    // Ticks since 0001-01-01 00:00:00 UTC and back.
    static std::int64_t ToTicks(DateTime t);
    static DateTime FromTicks(std::int64_t ticks);
    // The range the save format holds: 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999. The
    // earliest one is the "never" of records that have not happened yet.
    static DateTime MinValue() { return FromTicks(0); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }

    // A date outside [MinValue, MaxValue] is written as the nearest end of that range, so whatever
    // is written reads back.
    static std::string ToUniversalBinaryString(DateTime date);
    static std::string ToUniversalBinaryString(Host::Clock::time_point date) {
        return ToUniversalBinaryString(FromClock(date));
    }
    // "yyyy-MM-dd HH:mm:sszzz" in the device's local time with its offset, e.g. 2026-01-01 09:00:00+09:00.
    static std::string ToISO8601(DateTime date);
    // Midnight of the latest day on or before the date that is `firstDay`.
    static DateTime StartOfWeek(DateTime date, DayOfWeek firstDay);

    template <class Rep, class Period>
    static std::chrono::duration<Rep, Period> PreventNegative(std::chrono::duration<Rep, Period> span) {
        return span < span.zero() ? span.zero() : span;
    }
    // "1d 2h 5s " (each non-zero part with its letter and a blank), "0 seconds" below one second.
    template <class Rep, class Period>
    static std::string ToReadablePositiveTimeFormat(std::chrono::duration<Rep, Period> span) {
        return ReadableSeconds(std::chrono::duration_cast<std::chrono::seconds>(PreventNegative(span)).count());
    }

private:
    static std::string ReadableSeconds(std::int64_t seconds);
};

class StringExtension {
public:
    static bool IsNotEmpty(std::string_view text) { return !text.empty(); }
    // The instant of a save-file date text; empty or unreadable text gives the current UTC time.
    static DateTime ToBinaryUniversalDateTime(std::string_view text);
    // Lower case, then each word's first letter upper case (UTF-8; Latin, Vietnamese, Greek, Cyrillic).
    static std::string ToTitleCase(std::string_view title);
};

}  // namespace Tallowpine::Util
