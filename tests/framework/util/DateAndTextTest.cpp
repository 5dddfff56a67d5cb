/*
 * Checks how dates, countdowns, numbers, colours and letter case become text, and how dates and
 * colours are read back. The date tests are mostly round trips: a UTC instant is written with
 * DateTimeExtension, read with StringExtension and compared to the tick. Two pieces of global
 * state steer them, the local zone offset and the clock. A test sets these before the calls that
 * depend on them, and the fixture puts them back afterwards. The remaining tests are tables of
 * inputs and expected texts that pin down the edge cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "framework/util/DateTimeExtension.h"
#include "framework/util/FormatExtensions.h"
#include "framework/util/TextCase.h"
#include "host/log/Log.h"
#include "host/time/Clock.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using Tallowpine::Util::ColorExtension;
using Tallowpine::Util::DateTime;
using Tallowpine::Util::DateTimeExtension;
using Tallowpine::Util::DayOfWeek;
using Tallowpine::Util::IntExtension;
using Tallowpine::Util::LocalTimeZone;
using Tallowpine::Util::StringExtension;
using Tallowpine::Util::TextCase;
using Tallowpine::Util::Ticks;

class DateTextTest : public ::testing::Test {
protected:
    // gtest runs this after a failed assertion too, so a zone or a manual clock set in one test
    // can't shift the dates of the next.
    void TearDown() override {
        LocalTimeZone::Reset();
        Host::Clock::Reset();
    }
    static DateTime At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
        return DateTime(sys_days(year(y) / m / d)) + hours(hh) + minutes(mm) + seconds(ss);
    }
};

TEST_F(DateTextTest, SaveDateTextIsUtcTicksWithBit62AndReadsBackToTheSameInstant) {
    // 1970-01-01 UTC: 621355968000000000 ticks plus 2^62.
    EXPECT_EQ(DateTimeExtension::ToUniversalBinaryString(At(1970, 1, 1)), "5233041986427387904");
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime("5233041986427387904"), At(1970, 1, 1));
    // The samples are both ends of the calendar and a time with a fraction. 5358979 ticks of 100
    // ns are 0.5358979 s, so rounding to microseconds anywhere on the way would break the
    // equality.
    for (const DateTime t : {At(1, 1, 1), At(2026, 3, 14, 15, 9, 26) + Ticks(5358979), At(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(DateTimeExtension::ToUniversalBinaryString(t)), t);
    }
    // The clock's own time points are accepted too.
    Host::Clock::SetManual(Host::Clock::HeadlessStart());
    // The clock has to stand still here: the time is read once for the text and again for the
    // expected value, and a running clock could give two instants.
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(DateTimeExtension::ToUniversalBinaryString(Host::Clock::UtcNow())),
              DateTimeExtension::UtcNow());
}

TEST_F(DateTextTest, DatesOutsideTheSaveRangeAreWrittenAsItsNearestEnd) {
    using Tallowpine::Util::DateTime;
    // The number is 2^62 alone: zero ticks plus the UTC mark, because DateTime::min() lies before
    // year 1 and is held at it.
    EXPECT_EQ(DateTimeExtension::ToUniversalBinaryString(DateTime::min()), "4611686018427387904");  // year 1
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(DateTimeExtension::ToUniversalBinaryString(DateTime::min())),
              DateTimeExtension::MinValue());
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(DateTimeExtension::ToUniversalBinaryString(DateTime::max())),
              DateTimeExtension::MaxValue());
    EXPECT_EQ(DateTimeExtension::MinValue(), At(1, 1, 1));
    // The ISO text is held to the same lower end as the save text.
    EXPECT_EQ(DateTimeExtension::ToISO8601(DateTime::min()), "0001-01-01 00:00:00+00:00");
}

TEST_F(DateTextTest, LocalAndUnspecifiedKindsConvertToUtc) {
    // A date taken in a zone east of UTC is written and read back as the same instant.
    LocalTimeZone::SetUtcOffset(hours(9));
    const DateTime written = At(2025, 12, 31, 20, 30, 0) + Ticks(1);
    const std::string text = DateTimeExtension::ToUniversalBinaryString(written);
    LocalTimeZone::SetUtcOffset(-hours(4));
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(text), written);

    LocalTimeZone::SetUtcOffset(hours(9));
    const DateTime utc = At(2025, 6, 1, 3, 0, 0);
    const std::int64_t ticks = DateTimeExtension::ToTicks(utc);
    // A local-kind value (bit 63) stores the UTC ticks: the same instant in any zone.
    const std::int64_t local = ticks | std::int64_t(0x8000'0000'0000'0000ULL);
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(std::to_string(local)), utc);
    // No kind: wall-clock ticks of the device's zone.
    const std::int64_t wall = DateTimeExtension::ToTicks(At(2025, 6, 1, 12, 0, 0));
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(std::to_string(wall)), utc);
}

TEST_F(DateTextTest, BadDateTextGivesTheCurrentTime) {
    // A clock fixed 90 minutes past the start lets the fallback be compared exactly, and tells the
    // current time apart from the start time.
    Host::Clock::SetManual(Host::Clock::HeadlessStart() + 90min);
    const DateTime now = DateTimeExtension::UtcNow();
    Host::LogCapture log;
    // The texts cover no digits, trailing letters, a number too large for 64 bits, a lone sign and
    // doubled signs. Such text falls back silently, unlike the out-of-range number further down.
    for (const char* text : {"", "abc", "12x", "99999999999999999999", " ", "+", "+-5233041986427387904", "--1"}) {
        EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(text), now) << text;
    }
    EXPECT_TRUE(log.entries().empty());
    // Spaces around the number and a single plus are accepted.
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(" 5233041986427387904 "), At(1970, 1, 1));
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime("+5233041986427387904"), At(1970, 1, 1));
    // Past year 9999: a corrupt value, logged.
    EXPECT_EQ(StringExtension::ToBinaryUniversalDateTime(std::to_string((std::int64_t{1} << 62) + 3'155'378'976'000'000'000)),
              now);
    // Exactly one warning in the whole test: the unreadable texts above added none.
    EXPECT_EQ(log.texts(Host::LogLevel::Warning).size(), 1u);
}

TEST_F(DateTextTest, IsoTextAndStartOfWeek) {
    EXPECT_EQ(DateTimeExtension::ToISO8601(At(2026, 1, 2, 3, 4, 5)), "2026-01-02 03:04:05+00:00");
    LocalTimeZone::SetUtcOffset(-minutes(330));
    // The text shows local time with its offset: 03:04:05 less 5 h 30 min is 21:34:05 on the day
    // before.
    EXPECT_EQ(DateTimeExtension::ToISO8601(At(2026, 1, 2, 3, 4, 5)), "2026-01-01 21:34:05-05:30");
    // 2026-01-07 is a Wednesday.
    EXPECT_EQ(DateTimeExtension::StartOfWeek(At(2026, 1, 7, 15, 30), DayOfWeek::Monday), At(2026, 1, 5));
    // A date already on the starting day goes back zero days, not seven.
    EXPECT_EQ(DateTimeExtension::StartOfWeek(At(2026, 1, 5), DayOfWeek::Monday), At(2026, 1, 5));
    EXPECT_EQ(DateTimeExtension::StartOfWeek(At(2026, 1, 7, 1), DayOfWeek::Sunday), At(2026, 1, 4));
}

TEST_F(DateTextTest, CountdownTexts) {
    struct Case {
        Tallowpine::Util::Ticks span;
        const char* text;
    };
    // Units that come to zero are left out, and each one written is followed by a space, the last
    // included. Fractions of a second are cut, so 59.9 s gives 59. Anything below one second,
    // negative spans too, gives the fixed text without a trailing space. Days are the largest
    // unit, so 400 of them stay days.
    const Case cases[] = {
        {duration_cast<Tallowpine::Util::Ticks>(duration<double>(59.9)), "59s "},
        {hours(1), "1h "},
        {hours(25), "1d 1h "},
        {hours(26) + seconds(5), "1d 2h 5s "},
        {minutes(-5), "0 seconds"},
        {milliseconds(999), "0 seconds"},
        {Tallowpine::Util::Ticks(0), "0 seconds"},
        {hours(24 * 400) + minutes(3), "400d 3m "},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTimeExtension::ToReadablePositiveTimeFormat(c.span), c.text);
    EXPECT_EQ(DateTimeExtension::ToReadablePositiveTimeFormat(seconds(61)), "1m 1s ");
}

TEST_F(DateTextTest, OrdinalsAndRomanNumerals) {
    struct Case {
        int value;
        const char* suffix;
    };
    // The last digit picks st, nd or rd, except that endings 11 to 13 take th: 101 gives st but
    // 112 gives th. Zero and negative numbers take th, even -21.
    for (const Case c : {Case{1, "st"}, Case{2, "nd"}, Case{3, "rd"}, Case{4, "th"}, Case{11, "th"}, Case{12, "th"},
                         Case{13, "th"}, Case{21, "st"}, Case{22, "nd"}, Case{23, "rd"}, Case{101, "st"},
                         Case{112, "th"}, Case{0, "th"}, Case{-1, "th"}, Case{-21, "th"}}) {
        EXPECT_EQ(IntExtension::ToOrdinal(c.value), c.suffix) << c.value;
    }
    // Built from the largest value down, with the subtractive pairs: M + CM + XC + IV = 1000 + 900
    // + 90 + 4.
    EXPECT_EQ(IntExtension::ToRomanNumerals(1994), "MCMXCIV");
    EXPECT_EQ(IntExtension::ToRomanNumerals(3999), "MMMCMXCIX");
    // Past 3999 the M is simply repeated.
    EXPECT_EQ(IntExtension::ToRomanNumerals(4000), "MMMM");
    EXPECT_EQ(IntExtension::ToRomanNumerals(0), "");
}

TEST_F(DateTextTest, HexColours) {
    EXPECT_EQ(ColorExtension::HexToColor("FFFFFF"), Host::Color::white());
    // More than one leading # is dropped.
    EXPECT_EQ(ColorExtension::HexToColor("##FFFFFF"), Host::Color::white());
    const auto orange = ColorExtension::HexToColor("#FF8000");
    // A pair of hex digits is divided by 255, so 80 (128) is slightly more than a half. With six
    // digits the alpha is 1.
    EXPECT_FLOAT_EQ(orange.g, 128.f / 255.f);
    EXPECT_EQ(orange.a, 1.f);
    EXPECT_FLOAT_EQ(ColorExtension::HexToColor("00000080").a, 128.f / 255.f);
    EXPECT_EQ(ColorExtension::GetHexRGB(ColorExtension::HexToColor("1CEB3A")), "1CEB3A");
    // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00. 0.5 x 255 = 127.5
    // rounds up to 128, which is 80.
    EXPECT_EQ(ColorExtension::GetHexRGBA({2.f, -1.f, 0.5f, 1.f}), "FF0080FF");
    // Two kinds of failure: a character that is no hex digit gives invalid_argument, a wrong
    // length gives out_of_range. Seven digits fail because the alpha pair is half there.
    EXPECT_THROW(ColorExtension::HexToColor("FFGG00"), std::invalid_argument);
    EXPECT_THROW(ColorExtension::HexToColor("FFF"), std::out_of_range);
    EXPECT_THROW(ColorExtension::HexToColor("FFFFFF8"), std::out_of_range);
    EXPECT_EQ(Tallowpine::Util::RichTextColorHelper::ToRichTextLightRed("x"), "<color=#CC3031>x</color>");
    EXPECT_EQ(Tallowpine::Util::RichTextColorHelper::ToRichTextColor("x", "red"), "<color=red>x</color>");
}

TEST_F(DateTextTest, LetterCase) {
    EXPECT_EQ(TextCase::ToTitleCase("hELLO wORLD"), "Hello World");
    // An apostrophe stays inside its word, while a hyphen starts a new one.
    EXPECT_EQ(TextCase::ToTitleCase("it's a-b"), "It's A-B");
    // The accented letters take several bytes and must count as letters; if they ended a word, the
    // "ng" after one would get a capital.
    EXPECT_EQ(TextCase::ToTitleCase("tiếng việt"), "Tiếng Việt");
    EXPECT_EQ(TextCase::ToUpper("đá ưu ơi"), "ĐÁ ƯU ƠI");
    EXPECT_EQ(TextCase::ToUpper("привет ёж"), "ПРИВЕТ ЁЖ");
    EXPECT_EQ(TextCase::ToLower("ÇA ÉTÉ"), "ça été");
    // These scripts have no letter case, so the text comes back unchanged.
    EXPECT_EQ(TextCase::ToUpper("ภาษาไทย 中文"), "ภาษาไทย 中文");
    EXPECT_EQ(TextCase::FirstCharUpper("hELLO"), "Hello");
    EXPECT_EQ(TextCase::FirstCharUpper(""), "");
    // The literals are split because a hex escape takes in every hex digit that follows, and "b"
    // is one. The letter after the broken byte is still converted.
    EXPECT_EQ(TextCase::ToUpper(std::string("a\xFF" "b")), std::string("A\xFF" "B"));  // broken bytes kept
}

}  // namespace
