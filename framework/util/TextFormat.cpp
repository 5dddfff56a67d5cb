/*
 * Turns typed arguments and their format strings into text appended to a caller's string.
 * Composite patterns are scanned for placeholders, each value is dispatched by its kind and the
 * shape of its format, and numbers other than hexadecimal and plain default integers pass through
 * a decimal digit buffer with a separate scale, so rounding and layout work on characters and not
 * on binary values. Layout helpers report a bad format by returning false and may leave partial
 * text behind. The entry points remember the length of the output beforehand and cut it back on
 * failure. A composite pattern that fails is appended unchanged and logged.
 */
#include "framework/util/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "host/log/Log.h"

namespace Tallowpine::Util {
namespace {

constexpr int kDoubleDigits = 15;  // digits a double keeps before fixed and custom patterns round it
constexpr int kFloatDigits = 7;

// |value| = 0.d1 d2 ... dn x 10^scale; trailing zeros are not stored; zero has no digits.
struct Number {
    char digits[24];
    int count = 0;
    // Position of the decimal point counted from the first digit: 1234.5 is digits "12345" with
    // scale 4, 0.05 is digit "5" with scale -1. Multiplying by a power of ten only moves this
    // value.
    int scale = 0;
    // Stays false for zero: the builders and RoundNumber clear it, so the layouts can print the
    // sign without testing for "-0".
    bool negative = false;

    bool IsZero() const { return count == 0; }
    // Positions outside the stored digits read as '0'. The layouts rely on this on both sides: the
    // zeros of 1200 after "12", and those of 0.05 before "5", where the index is negative.
    char At(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// Takes sign and magnitude apart so that the lowest signed 64-bit value fits as well.
Number FromUnsigned(std::uint64_t magnitude, bool negative) {
    Number n;
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    (void)ec;
    int len = static_cast<int>(end - buf);
    // Zero returns before the sign and scale are set, which keeps the single form of zero: no
    // digits, scale 0, not negative.
    if (magnitude == 0) return n;
    n.negative = negative;
    // The scale is taken before the trailing zeros go, so 1200 becomes digits "12" with scale 4
    // and its size is not lost.
    n.scale = len;
    while (len > 0 && buf[len - 1] == '0') --len;
    std::memcpy(n.digits, buf, static_cast<std::size_t>(len));
    n.count = len;
    return n;
}

Number FromInteger(const FormatArg& arg) {
    if (arg.kind() == FormatArg::Kind::UInt) return FromUnsigned(arg.asUInt(), false);
    const std::int64_t v = arg.asInt();
    // Negating in unsigned arithmetic is defined for the minimum value too, whose positive
    // counterpart does not fit a signed 64-bit integer.
    const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return FromUnsigned(mag, v < 0);
}

// Reads the "d.ddde+XX" text of to_chars into a Number.
Number FromScientific(const char* begin, const char* end) {
    Number n;
    const char* p = begin;
    if (*p == '-') {
        n.negative = true;
        ++p;
    }
    int len = 0;
    for (; p < end && *p != 'e'; ++p) {
        // The point is dropped because its place is known: exactly one digit stands before it.
        if (*p != '.') n.digits[len++] = *p;
    }
    int exponent = 0;
    // from_chars does not accept a leading '+', so that sign is stepped over; a '-' is left for it
    // to read.
    if (p < end) std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    while (len > 0 && n.digits[len - 1] == '0') --len;
    n.count = len;
    // The text has one digit before the point, a Number none, hence the 1: "1.25e+02" becomes
    // 0.125 x 10^3, digits "125" with scale 3.
    n.scale = len == 0 ? 0 : exponent + 1;
    if (len == 0) n.negative = false;  // no "-0"
    return n;
}

// precision 0: the shortest digits that read back to the same value.
template <class F>
Number FromFloating(F value, int precision) {
    char buf[64];
    // In scientific form to_chars counts the digits after the point, one fewer than the
    // significant digits asked for.
    const auto res = precision > 0
                         ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1)
                         : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return FromScientific(buf, res.ptr);
}

// Keeps `pos` digits (counted from the first), a half rounding away from zero.
void RoundNumber(Number& n, int pos) {
    int i = 0;
    while (i < pos && i < n.count) ++i;
    // Only the first dropped digit decides. With `pos` 0 it is the leading digit: 0.5 shown
    // without decimals has scale 0, takes the carry branch below and becomes 1, while 0.4 becomes
    // zero.
    if (i == pos && pos >= 0 && n.At(i) >= '5' && i < n.count) {
        while (i > 0 && n.digits[i - 1] == '9') --i;
        // Nines before the cut have been skipped, since they turn into dropped zeros. 9.96 to one
        // decimal: digits "996", cut at 2, both nines go, and the branch below writes "1" with
        // scale 2, which reads 10.0.
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[i - 1] == '0') --i;
    }
    n.count = i;
    // Restores the one form of zero, so a small negative that rounds away loses its sign here.
    if (i == 0) {
        n.scale = 0;
        n.negative = false;
    }
}

bool IsFloating(const FormatArg& a) {
    return a.kind() == FormatArg::Kind::Double || a.kind() == FormatArg::Kind::Float;
}

// Writes the name of a NaN or an infinity and returns true; a finite value leaves `out` alone.
// Call it only for the Double and Float kinds, because any other kind is read here as a float. It
// has to run before the digits are taken, as such values have none.
bool IsNonFinite(const FormatArg& a, std::string& out) {
    const double v = a.kind() == FormatArg::Kind::Double ? a.asDouble() : static_cast<double>(a.asFloat());
    if (std::isnan(v)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// The value with the digits fixed and custom patterns start from.
Number PatternNumber(const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Double: return FromFloating(a.asDouble(), kDoubleDigits);
        case FormatArg::Kind::Float: return FromFloating(a.asFloat(), kFloatDigits);
        default: return FromInteger(a);
    }
}

void AppendIntegerPart(std::string& out, const Number& n, bool groups) {
    // A value below one has no integer digits, yet the fixed layouts show a zero before the point.
    if (n.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < n.scale; ++i) {
        out += n.At(i);
        // Counts the digits still to come, so separators are placed from the right: for 1234 three
        // remain after the "1", which gives "1,234".
        const int fromRight = n.scale - 1 - i;
        if (groups && fromRight > 0 && fromRight % 3 == 0) out += ',';
    }
}

void AppendFixed(std::string& out, Number n, int decimals, bool groups) {
    // Rounding comes before the sign and the integer part because it can change both: -0.001 with
    // two decimals turns into plain zero and gives "0.00", and 9.999 gains a digit and gives
    // "10.00". The number is passed by value so that the caller's copy stays as it was.
    RoundNumber(n, n.scale + decimals);
    if (n.negative) out += '-';
    AppendIntegerPart(out, n, groups);
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += n.At(n.scale + k);
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    char buf[8];
    const auto res = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    for (int len = static_cast<int>(res.ptr - buf); len < minDigits; ++len) out += '0';
    out.append(buf, res.ptr);
}

// The general layout: fixed while the exponent lies in [-5, switchAt), else scientific.
void AppendGeneral(std::string& out, const Number& n, int switchAt, char letter) {
    if (n.negative) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    // The test is on the scale, which is one more than the exponent. With a limit of 15, 1E14 has
    // scale 15 and stays fixed, 1E15 has scale 16 and switches. At the lower end 0.0001 has scale
    // -3 and stays fixed, 0.00001 has scale -4 and gives "1E-05".
    if (!n.IsZero() && (digPos > switchAt || digPos < -3)) {
        // The scientific form reuses the fixed path below by pretending that one digit stands
        // before the point.
        digPos = 1;
        scientific = true;
    }
    int d = 0;
    if (digPos > 0) {
        // Once the stored digits run out, zeros fill the places up to the point, as for 1200.
        for (; digPos > 0; --digPos) out += d < n.count ? n.digits[d++] : '0';
    } else {
        out += '0';
    }
    if (d < n.count) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (d < n.count) out += n.digits[d++];
    }
    if (scientific) AppendExponent(out, n.scale - 1, letter, 2);
}

void AppendScientific(std::string& out, Number n, int decimals, char letter) {
    // One digit stands before the point, so `decimals` + 1 are kept. 1234.5 with six decimals
    // gives "1.234500E+003".
    RoundNumber(n, decimals + 1);
    if (n.negative) out += '-';
    out += n.At(0);
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) out += n.At(k);
    }
    // Zero has scale 0, which would otherwise yield the exponent -1.
    AppendExponent(out, n.IsZero() ? 0 : n.scale - 1, letter, 3);
}

// ---- time spans ----

constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr std::uint64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr std::uint64_t kTicksPerDay = kTicksPerHour * 24;
constexpr int kFractionDigits = 7;

// The parts of a span's magnitude.
struct SpanParts {
    bool negative = false;
    std::uint64_t days = 0;
    std::uint64_t hours = 0;
    std::uint64_t minutes = 0;
    std::uint64_t seconds = 0;
    std::uint64_t fraction = 0;  // ticks below a second, 0 to 9,999,999
};

// Cuts the magnitude into parts, with the sign kept aside, so no part is ever negative. The
// unsigned negation covers the lowest tick count too. 25 hours split into 1 day and 1 hour.
SpanParts Split(std::int64_t ticks) {
    SpanParts p;
    p.negative = ticks < 0;
    const std::uint64_t mag = p.negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    p.days = mag / kTicksPerDay;
    const std::uint64_t time = mag % kTicksPerDay;
    p.hours = time / kTicksPerHour;
    p.minutes = time / kTicksPerMinute % 60;
    p.seconds = time / kTicksPerSecond % 60;
    p.fraction = time % kTicksPerSecond;
    return p;
}

void AppendPadded(std::string& out, std::uint64_t v, int minDigits) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    for (int len = static_cast<int>(res.ptr - buf); len < minDigits; ++len) out += '0';
    out.append(buf, res.ptr);
}

std::uint64_t Pow10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The first `digits` fraction digits; with `trim`, trailing zeros dropped (nothing when all are zero).
void AppendFraction(std::string& out, std::uint64_t fraction, int digits, bool trim) {
    // Cuts, never rounds: 1234567 ticks with three digits give 1234567 / 10000 = 123.
    std::uint64_t v = fraction / Pow10(kFractionDigits - digits);
    if (trim) {
        // Each dropped zero also shortens the width, so the leading zeros survive: 50000 ticks (5
        // ms) shrink from seven digits to the value 5 with width 3, written "005".
        while (digits > 0 && v % 10 == 0) {
            v /= 10;
            --digits;
        }
        if (digits == 0) return;
    }
    AppendPadded(out, v, digits);
}

// The standard layouts: "c" (also "t", "T") [-][d.]hh:mm:ss[.fffffff], "g" [-][d:]h:mm:ss[.FFFFFFF]
// and "G" [-]d:hh:mm:ss.fffffff.
bool AppendStandardSpan(std::string& out, std::int64_t ticks, char letter) {
    // The three layouts differ only in these settings, so one sequence of appends below serves
    // them all. Minus one and a half seconds read "-00:00:01.5000000" with 'c', "-0:00:01.5" with
    // 'g' and "-0:00:00:01.5000000" with 'G'.
    struct Layout {
        bool alwaysDays;
        char daySeparator;
        int hourDigits;
        bool alwaysFraction;
        bool trimFraction;
    };
    Layout layout{};
    switch (letter) {
        case 'c':
        case 't':
        case 'T': layout = {false, '.', 2, false, false}; break;
        case 'g': layout = {false, ':', 1, false, true}; break;
        case 'G': layout = {true, ':', 2, true, false}; break;
        default: return false;
    }
    const SpanParts p = Split(ticks);
    if (p.negative) out += '-';
    if (layout.alwaysDays || p.days != 0) {
        AppendPadded(out, p.days, 1);
        out += layout.daySeparator;
    }
    AppendPadded(out, p.hours, layout.hourDigits);
    out += ':';
    AppendPadded(out, p.minutes, 2);
    out += ':';
    AppendPadded(out, p.seconds, 2);
    // The point belongs to the fraction and is left out with it, so whole seconds end without a
    // trailing '.' in the 'c' and 'g' layouts.
    if (layout.alwaysFraction || p.fraction != 0) {
        out += '.';
        AppendFraction(out, p.fraction, kFractionDigits, layout.trimFraction);
    }
    return true;
}

// Custom time-span patterns: d (up to 8), h, m, s (up to 2), f and F (up to 7), quoted or escaped
// literals, and '%' before a lone specifier. Any other character is an error, as on the platform,
// so separators must be escaped ("hh\:mm\:ss"). The sign is never shown.
bool AppendCustomSpan(std::string& out, std::int64_t ticks, std::string_view format) {
    const SpanParts p = Split(ticks);
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        switch (c) {
            case 'd':
                if (n > 8) return false;
                AppendPadded(out, p.days, static_cast<int>(n));
                i += n;
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) return false;
                // Hours, minutes and seconds are remainders, so a span of 25 hours shows "01" for
                // "hh"; the day appears only through 'd'.
                AppendPadded(out, c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds, static_cast<int>(n));
                i += n;
                break;
            case 'f':
            case 'F':
                if (n > kFractionDigits) return false;
                // 'F' may write nothing when the fraction is zero, but an escaped point before it
                // is a literal and is still shown.
                AppendFraction(out, p.fraction, static_cast<int>(n), c == 'F');
                i += n;
                break;
            case '\\':
                if (i + 1 >= format.size()) return false;
                out += format[i + 1];
                i += 2;
                break;
            case '\'':
            case '"': {
                const std::size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) return false;
                out.append(format.substr(i + 1, close - i - 1));
                i = close + 1;
                break;
            }
            case '%':
                // The '%' itself writes nothing; the specifier after it is read by the next turn
                // of the loop.
                if (i + 1 >= format.size() || format[i + 1] == '%') return false;
                ++i;
                break;
            default: return false;
        }
    }
    return true;
}

bool AppendSpan(std::string& out, std::int64_t ticks, std::string_view format) {
    if (format.empty()) return AppendStandardSpan(out, ticks, 'c');
    // A single character is always taken as a standard layout, so "h" alone fails. "%h" has two
    // characters and therefore reaches the custom path, which is what the '%' is for.
    if (format.size() == 1) return AppendStandardSpan(out, ticks, format[0]);
    return AppendCustomSpan(out, ticks, format);
}

// The text for an empty format. Integers go straight through to_chars and need no Number. Texts
// are copied from the argument's view, so the characters behind it must still be alive here.
void AppendDefault(std::string& out, const FormatArg& a) {
    switch (a.kind()) {
        case FormatArg::Kind::Int:
        case FormatArg::Kind::UInt: {
            char buf[24];
            const auto res = a.kind() == FormatArg::Kind::Int ? std::to_chars(buf, buf + sizeof buf, a.asInt())
                                                               : std::to_chars(buf, buf + sizeof buf, a.asUInt());
            out.append(buf, res.ptr);
            return;
        }
        case FormatArg::Kind::Double:
            if (!IsNonFinite(a, out)) AppendGeneral(out, FromFloating(a.asDouble(), kDoubleDigits), kDoubleDigits, 'E');
            return;
        case FormatArg::Kind::Float:
            if (!IsNonFinite(a, out)) AppendGeneral(out, FromFloating(a.asFloat(), kFloatDigits), kFloatDigits, 'E');
            return;
        case FormatArg::Kind::Bool: out += a.asBool() ? "True" : "False"; return;
        case FormatArg::Kind::Char: out += a.asChar(); return;
        case FormatArg::Kind::String: out += a.asString(); return;
        case FormatArg::Kind::TimeSpan: AppendStandardSpan(out, a.asTicks(), 'c'); return;
    }
}

bool AppendHex(std::string& out, const FormatArg& a, int minDigits, bool upper) {
    // A negative value arrives sign-extended to 64 bits; the mask below cuts it to the width of
    // its original type, so a 32-bit -1 gives eight f's and not sixteen.
    std::uint64_t bits = a.kind() == FormatArg::Kind::UInt ? a.asUInt() : static_cast<std::uint64_t>(a.asInt());
    // Eight-byte values skip the mask, because shifting a 64-bit one by 64 places is undefined.
    if (a.integerBytes() < 8) bits &= (std::uint64_t{1} << (a.integerBytes() * 8)) - 1;
    char buf[20];
    const auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
    for (int len = static_cast<int>(res.ptr - buf); len < minDigits; ++len) out += '0';
    for (const char* p = buf; p < res.ptr; ++p) {
        out += upper && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p;
    }
    return true;
}

// The value read back from a Number's digits.
template <class F>
F ReadBack(const Number& n) {
    char buf[64];
    int len = 0;
    if (n.negative) buf[len++] = '-';
    // Writes the number as "0.", its digits and the scale as exponent, which is exactly how a
    // Number is defined: digits "125" with scale 3 become "0.125e3".
    buf[len++] = '0';
    buf[len++] = '.';
    for (int i = 0; i < n.count; ++i) buf[len++] = n.digits[i];
    buf[len++] = 'e';
    const auto res = std::to_chars(buf + len, buf + sizeof buf, n.scale);
    // from_chars leaves its target unmodified when the text is out of range, so the value must
    // start defined. The largest double rounded to 15 digits is such a case: it reads back as 0,
    // does not match, and gets the longer text.
    F value{};
    std::from_chars(buf, res.ptr, value);
    return value;
}

// "R": the general text of `shortDigits` digits when it reads back to the same value, else of
// `fullDigits` digits, each switching to the exponent form past its own digit count. That is the
// older platform rule the game data was checked against: not the shortest round-trip text.
template <class F>
void AppendRoundTrip(std::string& out, F value, int shortDigits, int fullDigits) {
    const Number brief = FromFloating(value, shortDigits);
    // An exact comparison is intended. One third is 0.333333333333333 at 15 digits, which reads
    // back as another double, so 17 digits are used: 0.33333333333333331.
    if (ReadBack<F>(brief) == value) {
        AppendGeneral(out, brief, shortDigits, 'E');
    } else {
        AppendGeneral(out, FromFloating(value, fullDigits), fullDigits, 'E');
    }
}

// A standard format: one letter and up to two digits. Returns false when the letter is unknown or
// does not apply to the value's type.
bool AppendStandard(std::string& out, const FormatArg& a, char letter, int precision) {
    // Only integers and floating values get here, since FormatValueTo deals with the other kinds
    // first; not floating therefore means integer.
    const bool integer = !IsFloating(a);
    // Clearing this bit turns an ASCII lower-case letter into upper case. `letter` is kept, as its
    // case selects the hexadecimal digits and the exponent sign letter.
    const char upper = static_cast<char>(letter & ~0x20);
    // NaN and the infinities ignore the precision. For D and X the name has already been appended
    // when false is returned, and the caller cuts it off again.
    if (!integer && IsNonFinite(a, out)) return upper != 'D' && upper != 'X';
    switch (upper) {
        case 'D': {
            if (!integer) return false;
            const Number n = FromInteger(a);
            if (n.negative) out += '-';
            // The precision counts digits without the sign: -5 with "D3" gives "-005". Zero has
            // scale 0 but is written as one digit, hence the max.
            for (int len = std::max(n.scale, 1); len < precision; ++len) out += '0';
            AppendIntegerPart(out, n, false);
            return true;
        }
        case 'X':
            if (!integer) return false;
            return AppendHex(out, a, precision, letter == 'X');
        // A missing precision arrives as -1 and takes the default; an explicit 0 is kept and shows
        // no decimals.
        case 'F': AppendFixed(out, PatternNumber(a), precision < 0 ? 2 : precision, false); return true;
        case 'N': AppendFixed(out, PatternNumber(a), precision < 0 ? 2 : precision, true); return true;
        case 'P': {
            Number n = PatternNumber(a);
            // Two more places on the scale multiply by 100 without any arithmetic error. Zero must
            // keep scale 0, or its integer part would be written as "00".
            if (!n.IsZero()) n.scale += 2;
            AppendFixed(out, n, precision < 0 ? 2 : precision, true);
            out += " %";
            return true;
        }
        case 'E':
            AppendScientific(out, PatternNumber(a), precision < 0 ? 6 : precision, letter == 'e' ? 'e' : 'E');
            return true;
        case 'G': {
            const char e = letter == 'g' ? 'e' : 'E';
            // "G0" is treated like "G": the precision then follows from the type of the value.
            if (precision <= 0) {
                if (integer) {
                    AppendDefault(out, a);
                } else if (a.kind() == FormatArg::Kind::Double) {
                    AppendGeneral(out, FromFloating(a.asDouble(), kDoubleDigits), kDoubleDigits, e);
                } else {
                    AppendGeneral(out, FromFloating(a.asFloat(), kFloatDigits), kFloatDigits, e);
                }
                return true;
            }
            Number n = a.kind() == FormatArg::Kind::Double ? FromFloating(a.asDouble(), std::max(precision, 15))
                                                           : PatternNumber(a);
            // The digits taken above are rounded again in decimal, so "G3" of the double 2.675
            // gives "2.68", although the binary value lies slightly below the half.
            RoundNumber(n, precision);
            AppendGeneral(out, n, precision, e);
            return true;
        }
        case 'R':
            if (a.kind() == FormatArg::Kind::Double) {
                AppendRoundTrip(out, a.asDouble(), kDoubleDigits, 17);
            } else if (a.kind() == FormatArg::Kind::Float) {
                AppendRoundTrip(out, a.asFloat(), kFloatDigits, 9);
            } else {
                AppendDefault(out, a);
            }
            return true;
        default: return false;
    }
}

// ---- custom patterns ("0.0", "#,##0", "00%", "0;(0);-") ----

// Calls f(char, literal) for every character of a section: literal text of quotes and escapes comes
// with literal = true. Returns false on an unterminated quote.
template <class F>
bool WalkSection(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (++i < s.size()) f(s[i], true);
        } else if (c == '\'' || c == '"') {
            const std::size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            for (std::size_t k = i + 1; k < close; ++k) f(s[k], true);
            i = close;
        } else {
            f(c, false);
        }
    }
    return true;
}

// Splits at the ';' outside quotes and escapes; at most three sections.
int SplitSections(std::string_view format, std::string_view (&sections)[3]) {
    int count = 0;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character, so an escaped ';' or quote has no effect on the split.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && count < 2) {
            sections[count++] = format.substr(start, i - start);
            start = i + 1;
        }
    }
    sections[count++] = format.substr(start);
    return count;
}

// What a section asks for, gathered before any output, because the number must be scaled and
// rounded before its first digit can be written.
struct SectionShape {
    int intPlaceholders = 0;
    // Index of the first '0' before the point, -1 for none. From it to the point digits are always
    // shown: "#,##0" has it at 3 of 4 placeholders, so at least one digit appears.
    int firstIntZero = -1;
    int fracPlaceholders = 0;
    int lastFracZero = 0;  // fraction digits always shown
    bool grouping = false;
    // Commas directly before the point or the end of the digits; each divides by a thousand, so
    // "0,," shows millions.
    int scaleCommas = 0;
    int percent = 0;
    int permille = 0;
};

constexpr std::string_view kPermille = "\xE2\x80\xB0";

SectionShape Analyze(std::string_view section) {
    SectionShape shape;
    bool afterPoint = false;
    int pendingCommas = 0;
    std::size_t pos = 0;
    WalkSection(section, [&](char c, bool literal) {
        ++pos;
        if (literal) return;
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++shape.fracPlaceholders;
                if (c == '0') shape.lastFracZero = shape.fracPlaceholders;
            } else {
                // A comma groups only when a digit placeholder stands on either side of it. Those
                // still pending at the point or at the end of the section count as scaling
                // instead.
                if (pendingCommas > 0 && shape.intPlaceholders > 0) shape.grouping = true;
                pendingCommas = 0;
                if (c == '0' && shape.firstIntZero < 0) shape.firstIntZero = shape.intPlaceholders;
                ++shape.intPlaceholders;
            }
        } else if (c == ',' && !afterPoint) {
            ++pendingCommas;
        } else if (c == '.' && !afterPoint) {
            if (shape.intPlaceholders > 0) shape.scaleCommas = pendingCommas;
            pendingCommas = 0;
            afterPoint = true;
        } else if (c == '%') {
            ++shape.percent;
        }
    });
    // A section without a point ends its integer part here, so its trailing commas are counted
    // now.
    if (!afterPoint && shape.intPlaceholders > 0) shape.scaleCommas = pendingCommas;
    // The per-mille sign is three bytes; count it on the raw text.
    for (std::size_t at = section.find(kPermille); at != std::string_view::npos;
         at = section.find(kPermille, at + 1)) {
        ++shape.permille;
    }
    return shape;
}

// Expects a number already scaled and rounded for this section, and a section whose quotes are
// known to be closed, as the result of the walk is not looked at.
void AppendCustomSection(std::string& out, std::string_view section, const SectionShape& shape, const Number& n,
                         bool sign) {
    // Integer digits, padded to the '0' placeholders.
    char intDigits[48];
    int intLen = 0;
    // With no '0' placeholder this is 0, so a zero value shows no integer digit at all: "#" of 0
    // gives an empty text. "00" of 7 needs two digits and gets one zero in front.
    const int minInt = shape.firstIntZero < 0 ? 0 : shape.intPlaceholders - shape.firstIntZero;
    for (int pad = std::max(n.scale, 0); pad < minInt && intLen < 24; ++pad) intDigits[intLen++] = '0';
    for (int i = 0; i < n.scale && intLen < 47; ++i) intDigits[intLen++] = n.At(i);
    // Fraction digits, trailing zeros dropped down to the '0' placeholders.
    char fracDigits[48];
    int fracLen = std::min(shape.fracPlaceholders, 47);
    // For values below one the index starts negative and reads '0': 0.05 with "0.00" has scale -1
    // and yields "0" and "5".
    for (int k = 0; k < fracLen; ++k) fracDigits[k] = n.At(n.scale + k);
    while (fracLen > shape.lastFracZero && fracDigits[fracLen - 1] == '0') --fracLen;

    if (sign) out += '-';
    int intSeen = 0;
    int fracSeen = 0;
    bool afterPoint = false;
    auto emitInt = [&](int index) {
        out += intDigits[index];
        // Separators follow the digits present, not the commas in the pattern, so 1234567 with
        // "#,##0" gives "1,234,567".
        const int fromRight = intLen - 1 - index;
        if (shape.grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
    };
    auto emitLeadingDigits = [&](int upTo) {
        for (int i = 0; i < upTo; ++i) emitInt(i);
    };
    WalkSection(section, [&](char c, bool literal) {
        if (literal) {
            out += c;
            return;
        }
        if ((c == '0' || c == '#') && !afterPoint) {
            const int fromRight = shape.intPlaceholders - 1 - intSeen;
            // Digits beyond the placeholders come out at the first one, so none are lost: 1234
            // with "0" writes "123" here and "4" as the placeholder's own digit.
            if (intSeen == 0 && intLen > shape.intPlaceholders) emitLeadingDigits(intLen - shape.intPlaceholders);
            // Placeholders are matched to digits from the right; one without a digit writes
            // nothing. 5 with "#00" has the digits "05": the '#' stays blank and the zeros take
            // "0" and "5".
            if (fromRight < intLen) emitInt(intLen - 1 - fromRight);
            ++intSeen;
        } else if (c == '0' || c == '#') {
            if (fracSeen < fracLen) out += fracDigits[fracSeen];
            ++fracSeen;
        } else if (c == ',' && !afterPoint) {
            // grouping and scaling are decided above
        } else if (c == '.') {
            if (afterPoint) return;  // only the first point counts
            afterPoint = true;
            // A pattern such as ".00" has no integer placeholder to carry the digits, so they are
            // written just before the point: 12.5 gives "12.50".
            if (shape.intPlaceholders == 0) emitLeadingDigits(intLen);
            // The point goes when no fraction digit is left, so "0.##" of 3 reads "3".
            if (fracLen > 0) out += '.';
        } else {
            out += c;
        }
    });
}

bool AppendCustom(std::string& out, const FormatArg& a, std::string_view format) {
    std::string_view sections[3];
    const int count = SplitSections(format, sections);
    Number n = PatternNumber(a);
    const bool negative = n.negative;
    // An empty second section does not count, so a negative value then uses the first one and gets
    // an automatic minus sign.
    int chosen = negative && count >= 2 && !sections[1].empty() ? 1 : 0;
    if (n.IsZero() && count >= 3 && !sections[2].empty()) chosen = 2;
    // An empty walk that only tests for closed quotes, done first because the later passes ignore
    // that result.
    if (!WalkSection(sections[chosen], [](char, bool) {})) return false;
    SectionShape shape = Analyze(sections[chosen]);
    // Percent, per mille and scaling commas all act on the scale. 0.125 with "0%" goes from scale
    // 0 to 2, so it is 12.5 when rounded below and reads "13%". Zero keeps its scale of 0.
    if (!n.IsZero()) n.scale += 2 * shape.percent + 3 * shape.permille - 3 * shape.scaleCommas;
    RoundNumber(n, n.scale + shape.fracPlaceholders);
    // A value that rounds to zero takes the zero section: the third when there is one, else the
    // first, so a small negative with "+0.00;-0.00" reads "+0.00", never "-0.00".
    const int zeroSection = count >= 3 && !sections[2].empty() ? 2 : 0;
    if (n.IsZero() && chosen != zeroSection) {
        chosen = zeroSection;
        if (!WalkSection(sections[chosen], [](char, bool) {})) return false;
        // The new section has its own placeholders, so the shape must be taken again. The number
        // needs no second scaling, being zero.
        shape = Analyze(sections[chosen]);
    }
    // Only the first section gets an automatic sign. The second is expected to show the sign in
    // its own way: "0;(0)" of -5 gives "(5)".
    const bool sign = chosen == 0 && negative && !n.IsZero();
    AppendCustomSection(out, sections[chosen], shape, n, sign);
    return true;
}

// Tells standard from custom formats by form alone: a letter with up to two digits. "F2" and "x"
// pass; "00" or "0.0" return false and are then read as custom patterns. A letter no standard
// format knows also passes here and is rejected later by AppendStandard.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Marks a precision that was not given, distinct from an explicit 0.
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            precision = precision * 10 + (format[i] - '0');
        }
    }
    letter = c;
    return true;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter adds one.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void Malformed(std::string_view pattern, std::string_view reason) {
    std::string text = "Format pattern \"";
    text += pattern;
    text += "\" is malformed (";
    text += reason;
    text += "); shown as it stands";
    Host::Log::Warning(text);
}

}  // namespace

std::string_view FormatArg::ViewOf(const char* text) noexcept {
    return text ? std::string_view(text) : std::string_view();
}

bool FormatValueTo(std::string& out, const FormatArg& value, std::string_view format) {
    // Everything up to this length belongs to the caller. Failing layouts can leave partial text,
    // and cutting back to the mark removes just that.
    const std::size_t mark = out.size();
    const auto kind = value.kind();
    if (kind == FormatArg::Kind::TimeSpan) {
        if (AppendSpan(out, value.asTicks(), format)) return true;
        out.resize(mark);
        return false;
    }
    if (format.empty() || kind == FormatArg::Kind::String || kind == FormatArg::Kind::Bool ||
        kind == FormatArg::Kind::Char) {
        AppendDefault(out, value);  // texts and flags ignore their format
        return true;
    }
    char letter = 0;
    int precision = -1;
    bool ok = true;
    if (ParseStandard(format, letter, precision)) {
        // Handles non-finite values itself, since D and X must refuse them; for custom patterns
        // the next branch writes their name, whatever the pattern says.
        ok = AppendStandard(out, value, letter, precision);
    } else if (IsFloating(value) && IsNonFinite(value, out)) {
        ok = true;
    } else {
        ok = AppendCustom(out, value, format);
    }
    if (!ok) out.resize(mark);
    return ok;
}

// Literal stretches are copied whole and each placeholder is replaced in place. Neither the
// pattern nor a text argument may point into `out`, because growing the string can move the
// characters they refer to.
void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    const std::size_t mark = out.size();
    auto fail = [&](std::string_view reason) {
        // Drops the values already written as well, so the reader sees the whole pattern and not a
        // mixture.
        out.resize(mark);
        out += pattern;
        Malformed(pattern, reason);
    };
    const std::size_t size = pattern.size();
    std::size_t i = 0;
    while (i < size) {
        const std::size_t brace = pattern.find_first_of("{}", i);
        if (brace == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        out.append(pattern.substr(i, brace - i));
        i = brace;
        // A '}' that closes a placeholder is consumed further down, so one met here must be
        // doubled.
        if (pattern[i] == '}') {
            if (i + 1 < size && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("a lone '}'");
        }
        if (i + 1 < size && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        std::size_t index = 0;
        const std::size_t digitsStart = i;
        // Six digits at most keep the index from overflowing. A seventh is not consumed and fails
        // below as an unclosed placeholder.
        while (i < size && pattern[i] >= '0' && pattern[i] <= '9' && i - digitsStart < 6) {
            index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
            ++i;
        }
        if (i == digitsStart) return fail("no argument index after '{'");
        while (i < size && pattern[i] == ' ') ++i;
        int alignment = 0;
        if (i < size && pattern[i] == ',') {
            ++i;
            while (i < size && pattern[i] == ' ') ++i;
            const bool left = i < size && pattern[i] == '-';
            if (left) ++i;
            const std::size_t alignStart = i;
            while (i < size && pattern[i] >= '0' && pattern[i] <= '9' && i - alignStart < 6) {
                alignment = alignment * 10 + (pattern[i] - '0');
                ++i;
            }
            if (i == alignStart) return fail("no width after ','");
            if (left) alignment = -alignment;
            while (i < size && pattern[i] == ' ') ++i;
        }
        std::string_view format;
        if (i < size && pattern[i] == ':') {
            // The format runs to the next brace of either kind, so it cannot contain braces, not
            // even doubled or quoted ones.
            const std::size_t close = pattern.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || pattern[close] == '{') return fail("an unclosed '{'");
            format = pattern.substr(i + 1, close - i - 1);
            i = close;
        }
        if (i >= size || pattern[i] != '}') return fail("an unclosed '{'");
        ++i;
        // Checked only after the placeholder has been read in full, so errors of syntax are
        // reported first.
        if (index >= args.size()) return fail("an argument index beyond the arguments");
        const std::size_t valueStart = out.size();
        if (!FormatValueTo(out, args[index], format)) return fail("a format the argument does not take");
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Padding counts characters, not bytes, so texts with accented letters line up by their
        // number of code points. A value longer than the width is never cut.
        const std::size_t length = CodePoints(std::string_view(out).substr(valueStart));
        if (length < width) {
            // A positive width puts the blanks in front, a negative one behind: 42 gives "   42"
            // for "{0,5}" and "42   " for "{0,-5}".
            if (alignment > 0) {
                out.insert(valueStart, width - length, ' ');
            } else {
                out.append(width - length, ' ');
            }
        }
    }
}

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    FormatTo(out, pattern, args);
    return out;
}

std::string ToInvariantString(const FormatArg& value) {
    std::string out;
    AppendDefault(out, value);
    return out;
}

}  // namespace Tallowpine::Util
