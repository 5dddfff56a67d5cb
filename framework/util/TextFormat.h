#pragma once
// Composite formatting of the game's texts ("{0}", "{1:00}", "{0:0.0}", "{0:F2}", "{0:p}", "{0,5}") with
// the invariant culture. Localized texts serve as patterns, so a malformed pattern never throws: it
// is logged as a warning and shown as it stands.
//
// Number texts follow the platform the game data was authored on:
// - a float's default text keeps up to 7 significant digits ("0.1", "0.3333333", "1E+07");
// - a double's default text keeps up to 15 significant digits ("0.1", "0.3" for 0.1 + 0.2, "1E+15");
//   "R" gives the 15-digit text when it reads back to the same double, else the 17-digit one, in
//   fixed notation up to 17 digits before the point ("0.30000000000000004", "1844674407370955.2");
//   a float does the same with 7 and 9 digits;
// - fixed and custom patterns first take the value to 15 (double) or 7 (float) significant
//   digits, then round halves away from zero ("{0:F2}" of 2.675 gives 2.68, "{0:0}" of 2.5 gives 3);
// - "P" is the invariant percent form with a blank before the sign ("12.50 %");
// - durations (any std::chrono::duration, held as 100-ns ticks) take the time-span formats: "c" (the
//   default, "[-][d.]hh:mm:ss[.fffffff]"), "g", "G" and custom ones such as "hh\:mm\:ss" or "mm\:ss",
//   whose parts are the magnitude's (hours 0-23, days not shown unless asked for with "d").

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tallowpine::Util {

class FormatArg {
public:
    enum class Kind : std::uint8_t { Int, UInt, Double, Float, Bool, Char, String, TimeSpan };
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatArg(T v) noexcept  // NOLINT: arguments convert freely, as in a call of Format
        : kind_(std::is_signed_v<T> ? Kind::Int : Kind::UInt), bytes_(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            i_ = v;
        } else {
            u_ = v;
        }
    }
    FormatArg(double v) noexcept : kind_(Kind::Double), d_(v) {}  // NOLINT
    FormatArg(float v) noexcept : kind_(Kind::Float), f_(v) {}    // NOLINT
    // Only a real bool: a pointer must not turn into one.
    template <class T>
        requires std::is_same_v<T, bool>
    FormatArg(T v) noexcept : kind_(Kind::Bool), b_(v) {}  // NOLINT
    FormatArg(char v) noexcept : kind_(Kind::Char), c_(v) {}      // NOLINT
    // A time span, truncated to whole ticks.
    template <class Rep, class Period>
    FormatArg(std::chrono::duration<Rep, Period> v) noexcept  // NOLINT
        : kind_(Kind::TimeSpan), i_(std::chrono::duration_cast<Ticks>(v).count()) {}
    FormatArg(std::string_view v) noexcept : kind_(Kind::String), s_(v) {}  // NOLINT
    FormatArg(const std::string& v) noexcept : kind_(Kind::String), s_(v) {}  // NOLINT
    FormatArg(const char* v) noexcept : kind_(Kind::String), s_(ViewOf(v)) {}  // NOLINT

    Kind kind() const { return kind_; }
    std::int64_t asInt() const { return i_; }
    std::uint64_t asUInt() const { return u_; }
    double asDouble() const { return d_; }
    float asFloat() const { return f_; }
    bool asBool() const { return b_; }
    char asChar() const { return c_; }
    std::string_view asString() const { return s_; }
    std::int64_t asTicks() const { return i_; }
    // Width of the original integer, for hexadecimal texts of negative numbers.
    int integerBytes() const { return bytes_; }

private:
    static std::string_view ViewOf(const char* text) noexcept;  // a null text reads as empty

    Kind kind_;
    std::uint8_t bytes_ = 8;
    union {
        std::int64_t i_;
        std::uint64_t u_;
        double d_;
        float f_;
        bool b_;
        char c_;
    };
    std::string_view s_;
};

// Appends the formatted text to `out`; with a malformed pattern appends the pattern unchanged.
void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args);
std::string Format(std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&> && ...)
std::string Format(std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};  // one spare keeps the array non-empty
    return Format(pattern, std::span<const FormatArg>(list, sizeof...(A)));
}

template <class... A>
    requires(std::is_constructible_v<FormatArg, const A&> && ...)
void FormatTo(std::string& out, std::string_view pattern, const A&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
    FormatTo(out, pattern, std::span<const FormatArg>(list, sizeof...(A)));
}

// One value with one format ("F2", "00", "" for the default text); false on a bad format, leaving
// `out` unchanged.
bool FormatValueTo(std::string& out, const FormatArg& value, std::string_view format);

// The default text of a value, as "{0}" gives it.
std::string ToInvariantString(const FormatArg& value);
template <class T>
std::string ToInvariantString(const T& value) {
    return ToInvariantString(FormatArg(value));
}

}  // namespace Tallowpine::Util
