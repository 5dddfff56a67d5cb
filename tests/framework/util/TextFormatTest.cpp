/*
 * Fixes the exact text that the formatter produces, one pattern and argument per table row, then
 * several arguments at once, malformed patterns and appending. A good pattern must give its text
 * without a log entry. A bad one must not throw: it logs one warning and appears in the output as
 * written. The number rows depend on the argument's C++ type, since float and double keep
 * different numbers of digits.
 */
#include "framework/util/TextFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "host/log/Log.h"

namespace {

using Tallowpine::Util::Format;
using Tallowpine::Util::FormatArg;
using Tallowpine::Util::ToInvariantString;

// One row of the table. A FormatArg can point at its text, so the text rows use string literals,
// which outlive the suite; a temporary string would be gone before the test runs.
struct Case {
    const char* pattern;
    FormatArg arg;
    const char* expected;
};

// The test's name shows the case, not the bytes of a FormatArg (which hold pointers).
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.pattern << "\" gives \"" << c.expected << '"'; }

class TextFormatTest : public ::testing::TestWithParam<Case> {};

// The log must stay empty as well as the text being right. That matters for rows such as "no
// args", where the expected output equals the pattern and the fallback for malformed input would
// otherwise look like success.
TEST_P(TextFormatTest, FormatsLikeThePlatform) {
    const Case& c = GetParam();
    const FormatArg args[] = {c.arg};
    Host::LogCapture log;
    EXPECT_EQ(Format(c.pattern, args), c.expected) << c.pattern;
    EXPECT_TRUE(log.entries().empty()) << c.pattern;
}

// Ties go away from zero here: "0" turns 2.5 into 3 and -2.5 into -3. Rounding starts from the
// decimal digits, so F2 gives 2.68 for 2.675 although the stored double lies slightly below it.
// Whether a negative rounds to zero is judged by its own section: -0.001 stays negative under
// "-0.0000" but not under "-0.00". G3 turns to an exponent once the number has more than three
// digits before the point, so 1234.5 becomes 1.23E+03. Custom time parts are cut and not rounded,
// so 59.9 s shows 59, and they drop the sign and whole days.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TextFormatTest,
    ::testing::Values(
        // default texts
        Case{"{0}", 42, "42"}, Case{"{0}", -7, "-7"},
        Case{"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        Case{"{0}", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
        Case{"{0}", 0.1f, "0.1"}, Case{"{0}", 1.0f / 3.0f, "0.3333333"}, Case{"{0}", 1e7f, "1E+07"},
        Case{"{0}", 1234567.0f, "1234567"}, Case{"{0}", 12345678.0f, "1.234568E+07"},
        Case{"{0}", 0.00001f, "1E-05"}, Case{"{0}", 0.0001f, "0.0001"}, Case{"{0}", -2.5f, "-2.5"},
        Case{"{0}", 0.0f, "0"}, Case{"{0}", -0.0f, "0"}, Case{"{0}", 1500.0f, "1500"},
        // a double keeps 15 significant digits; "R" gives the round-trip text
        Case{"{0}", 0.1, "0.1"}, Case{"{0}", 0.1 + 0.2, "0.3"}, Case{"{0}", 1e15, "1E+15"},
        Case{"{0}", 123456789012345.0, "123456789012345"}, Case{"{0}", 1.0 / 3.0, "0.333333333333333"},
        Case{"{0}", 2.0 / 3.0, "0.666666666666667"}, Case{"{0}", 100.0 / 3.0, "33.3333333333333"},
        Case{"{0:G}", 0.1 + 0.2, "0.3"}, Case{"{0:R}", 0.1 + 0.2, "0.30000000000000004"},
        Case{"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        Case{"{0}", -std::numeric_limits<float>::infinity(), "-Infinity"},
        Case{"{0}", true, "True"}, Case{"{0}", false, "False"}, Case{"{0}", "text", "text"},
        Case{"{0}", 'x', "x"},
        // custom integer patterns
        Case{"{0:00}", 7, "07"}, Case{"{0:00}", 59, "59"}, Case{"{0:00}", 123, "123"}, Case{"{0:000}", 7, "007"},
        Case{"{0:0}", 12.5f, "13"}, Case{"{0:0}", 2.5, "3"}, Case{"{0:0}", -2.5, "-3"}, Case{"{0:0}", -0.2, "0"},
        Case{"{0:0}d ", 3, "3d "}, Case{"{0:#,##0}", 1234567, "1,234,567"}, Case{"{0:#,##0}", 12, "12"},
        Case{"{0:#,##0}", -1234, "-1,234"}, Case{"{0:#}", 0, ""}, Case{"{0:0,}", 12345, "12"},
        // custom fraction patterns
        Case{"{0:0.0}", 0.1f * 3.0f, "0.3"}, Case{"{0:0.0}", 100.0f, "100.0"}, Case{"{0:0.0}", 12.25f, "12.3"},
        Case{"{0:0.0}", 0.05, "0.1"}, Case{"{0:0.##}", 2.5, "2.5"}, Case{"{0:0.##}", 2.0, "2"},
        Case{"{0:#.00}", 0.5, ".50"}, Case{"{0:.00}", 12.5, "12.50"}, Case{"{0:00.00}", 3.14159, "03.14"},
        Case{"{0:0.0}", -0.04, "0.0"}, Case{"{0:0%}", 0.25, "25%"}, Case{"{0:0.0'x'}", 1.5, "1.5x"},
        Case{"{0:0\\%}", 5, "5%"}, Case{"{0:0;(0)}", -5, "(5)"}, Case{"{0:0;(0);zero}", 0, "zero"},
        Case{"{0:0.0;-0.0;none}", 0.01, "none"},
        // a negative that rounds to zero takes the zero section: the third, else the first
        Case{"{0:+0.00;-0.00}", -0.001, "+0.00"}, Case{"{0:0.00;minus 0.00}", -0.001, "0.00"},
        Case{"{0:0.00;minus 0.00}", -0.5, "minus 0.50"}, Case{"{0:0;(0)}", -0.4, "0"},
        Case{"{0:0.0;-0.0;none}", -0.01, "none"}, Case{"{0:0.0;-0.0;}", -0.01, "0.0"},
        Case{"{0:0.0;-0.0000}", -0.001, "-0.0010"},
        // "R": 15 digits when they read back, else 17, fixed up to 17 digits before the point
        Case{"{0:R}", 1844674407370955.25, "1844674407370955.2"}, Case{"{0:R}", 0.1 + 0.7, "0.79999999999999993"},
        Case{"{0:R}", 3.141592653589793, "3.1415926535897931"}, Case{"{0:R}", 1e16, "1E+16"},
        Case{"{0:R}", 12345678901234567.0, "12345678901234568"},
        Case{"{0:R}", 123456789012345678901.0, "1.2345678901234568E+20"}, Case{"{0:R}", -0.0, "0"},
        Case{"{0:R}", 5e-324, "4.94065645841247E-324"}, Case{"{0:R}", 1.0f / 3.0f, "0.333333343"},
        Case{"{0:R}", 1.23456789e10f, "1.23456788E+10"}, Case{"{0:R}", 16777216.0f, "16777216"},
        // standard formats
        Case{"{0:F2}", 2.675, "2.68"}, Case{"{0:F2}", 0.125, "0.13"}, Case{"{0:F2}", 9.99f, "9.99"},
        Case{"{0:F2}", 19.995, "20.00"}, Case{"{0:F}", 1.0, "1.00"}, Case{"{0:F0}", 0.5, "1"},
        Case{"{0:F2}", -0.001, "0.00"}, Case{"{0:F2}", 5, "5.00"}, Case{"{0:N0}", 1234567.0, "1,234,567"},
        Case{"{0:N0}", 999, "999"}, Case{"{0:N2}", -1234.5, "-1,234.50"}, Case{"{0:p}", 0.1, "10.00 %"},
        Case{"{0:p}", 0.08f, "8.00 %"}, Case{"{0:P}", -0.5, "-50.00 %"}, Case{"{0:P0}", 0.125, "13 %"},
        Case{"{0:D3}", 7, "007"}, Case{"{0:D}", -12, "-12"}, Case{"{0:X2}", 255, "FF"},
        Case{"{0:x}", 255, "ff"}, Case{"{0:X}", -1, "FFFFFFFF"}, Case{"{0:X2}", static_cast<std::uint8_t>(10), "0A"},
        Case{"{0:G}", 0.5f, "0.5"}, Case{"{0:G3}", 1234.5, "1.23E+03"}, Case{"{0:G3}", 12.34, "12.3"},
        Case{"{0:E2}", 12345.0, "1.23E+004"}, Case{"{0:e}", 0.0, "0.000000e+000"}, Case{"{0:R}", 0.1f, "0.1"},
        // time spans: the constant form by default, custom parts with escaped separators
        Case{"{0}", std::chrono::seconds(3725), "01:02:05"},
        Case{"{0}", std::chrono::hours(50) + std::chrono::milliseconds(5), "2.02:00:00.0050000"},
        Case{"{0}", -std::chrono::seconds(90), "-00:01:30"},
        Case{"{0:c}", std::chrono::minutes(1), "00:01:00"},
        Case{"{0:g}", std::chrono::hours(26) + std::chrono::milliseconds(500), "1:2:00:00.5"},
        Case{"{0:G}", std::chrono::seconds(1), "0:00:00:01.0000000"},
        Case{" {0:hh\\:mm\\:ss}", std::chrono::hours(25) + std::chrono::seconds(7), " 01:00:07"},
        Case{"{0:mm\\:ss}", std::chrono::seconds(605), "10:05"},
        Case{"{0:mm\\:ss}", std::chrono::duration<double>(59.9), "00:59"},
        Case{"{0:mm\\:ss}", -std::chrono::seconds(65), "01:05"},
        Case{"{0:d\\.hh}", std::chrono::hours(49), "2.01"},
        Case{"{0:%h}", std::chrono::hours(7), "7"},
        Case{"{0:ss\\.fff}", std::chrono::milliseconds(1234), "01.234"},
        Case{"{0:ss\\.FFF}", std::chrono::seconds(1), "01."},
        Case{"{0:ss\\.FFF}", std::chrono::milliseconds(1200), "01.2"},
        Case{"{0:hh' h 'mm}", std::chrono::minutes(61), "01 h 01"},
        // texts and flags ignore their format
        Case{"{0:00}", "ab", "ab"}, Case{"{0:F2}", true, "True"},
        // alignment and escapes
        Case{"[{0,5}]", 42, "[   42]"}, Case{"[{0,-5}]", 42, "[42   ]"}, Case{"[{0,3:00}]", 7, "[ 07]"},
        Case{"{{{0}}}", 1, "{1}"}, Case{"${0:F2}", 4.99f, "$4.99"}, Case{"{0}%", 12.5, "12.5%"},
        Case{"no args", 0, "no args"}));

TEST(TextFormat, SeveralArgumentsInAnyOrder) {
    // Each placeholder has its own format: 3 is padded to two digits and 7 to three, while 1 has
    // none.
    EXPECT_EQ(Format("{0}-{1:00}-{2:000}", 1, 3, 7), "1-03-007");
    // An index may come back and need not follow the order of the arguments.
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0}d {1}h", 1, 2), "1d 2h");
    // "p" multiplies by 100 and adds a space before the sign; text between the placeholders, the
    // "~" included, passes through.
    EXPECT_EQ(Format("({0:p}~{1:p})", 0.1, 0.25), "(10.00 %~25.00 %)");
}

TEST(TextFormat, MalformedPatternsAreLoggedAndShownAsTheyStand) {
    // Not all of these fail on syntax: "{1}" asks for an argument that is not there, and "{0:D2}"
    // and "{0:X}" are integer formats that the double below cannot take. In "a {0} } b" the error
    // comes after a valid placeholder, so text already produced has to be thrown away.
    const char* const patterns[] = {"Lv {0",     "Lv {",   "Lv }",      "{x}",      "{1}",   "{0:F2",
                                    "{0,}",      "{ 0}",   "{0:D2}",    "{0:Q}",    "{0:X}", "{0:'0}",
                                    "a {0} } b", "{-1}",   "{0:{1}}",   "{99999999}"};
    for (const char* pattern : patterns) {
        // A new capture per pattern keeps the count of one warning separate for each.
        Host::LogCapture log;
        std::string out;
        const FormatArg args[] = {2.5};
        EXPECT_NO_THROW(Tallowpine::Util::FormatTo(out, pattern, args));
        EXPECT_EQ(out, pattern);
        // An assertion, because the next line reads element 0 of the list. Its failure ends the
        // whole test, so later patterns would not run.
        ASSERT_EQ(log.texts(Host::LogLevel::Warning).size(), 1u) << pattern;
        // The warning quotes the pattern, so the faulty text can be found from the log.
        EXPECT_NE(log.texts(Host::LogLevel::Warning)[0].find(pattern), std::string::npos);
    }
}

TEST(TextFormat, MalformedTimeSpanPatternsAreLoggedAndShownAsTheyStand) {
    // Unescaped separators, too many repeats, unknown letters, a dangling escape or quote.
    for (const char* pattern : {"{0:hh:mm:ss}", "{0:hhh}", "{0:ddddddddd}", "{0:ffffffff}", "{0:x}", "{0:h}",
                                "{0:hh\\}", "{0:hh'x}", "{0:%}", "{0:F2}"}) {
        Host::LogCapture log;
        // The argument itself is an ordinary five seconds, so a failure can come only from the
        // pattern.
        const FormatArg args[] = {std::chrono::seconds(5)};
        EXPECT_EQ(Format(pattern, args), pattern);
        EXPECT_EQ(log.texts(Host::LogLevel::Warning).size(), 1u) << pattern;
    }
}

TEST(TextFormat, FormatToAppendsAndKeepsWhatWasThere) {
    // The buffer starts with text in it, so a version that cleared or overwrote it would fail both
    // checks below.
    std::string out = "Gold: ";
    const FormatArg args[] = {1500};
    Tallowpine::Util::FormatTo(out, "{0:N0}", args);
    EXPECT_EQ(out, "Gold: 1,500");
    Host::LogCapture log;
    // The index is out of range after a space has already been read. The output must go back to
    // its length before the call and then take the pattern once, giving one space and not two.
    Tallowpine::Util::FormatTo(out, " {1}", args);
    EXPECT_EQ(out, "Gold: 1,500 {1}");
}

TEST(TextFormat, ToInvariantStringIsTheDefaultText) {
    EXPECT_EQ(ToInvariantString(12.5f), "12.5");
    // Very small values switch to an exponent of at least two digits, as with "{0}" in the table.
    EXPECT_EQ(ToInvariantString(1e-5f), "1E-05");
    EXPECT_EQ(ToInvariantString(0.1), "0.1");
    EXPECT_EQ(ToInvariantString(-3), "-3");
    // The default text of a float has seven significant digits, so the largest one, about
    // 3.4028235E+38, is shortened and does not read back as the same value.
    EXPECT_EQ(ToInvariantString(std::numeric_limits<float>::max()), "3.402823E+38");
}

}  // namespace
