/*
 * Turns dates into text and back by walking a culture's pattern one token at a time, where a token
 * is a run of the same letter or sign. Formatting and parsing read the same table of patterns, so
 * each token must be handled in both switches. Parsing only collects numbers into a Fields value;
 * Build then decides whether they form a real date. Stored text is tried in the invariant form,
 * then in the device culture's, then as ISO-8601. The device culture is one process-wide pointer
 * into the static table, put back to the invariant entry on engine reset.
 */
#include "framework/util/CultureDateText.h"

#include <array>
#include <cctype>

#include "host/core/Engine.h"

namespace Tallowpine::Util {

namespace {

// Entry 0 has to stay the invariant culture, because Invariant() and the initial device culture
// take it by position. The table is a function-local static, so it is built on first use and the
// pointers handed out stay valid.
const std::array<DateCulture, 10>& Known() {
    static const std::array<DateCulture, 10> cultures{{
        {"", "MM/dd/yyyy HH:mm:ss"},
        {"en-US", "M/d/yyyy h:mm:ss tt"},
        {"en-GB", "dd/MM/yyyy HH:mm:ss"},
        {"de-DE", "dd.MM.yyyy HH:mm:ss"},
        {"fr-FR", "dd/MM/yyyy HH:mm:ss"},
        {"ja-JP", "yyyy/MM/dd H:mm:ss"},
        {"ko-KR", "yyyy-MM-dd tt h:mm:ss"},
        {"vi-VN", "dd/MM/yyyy HH:mm:ss"},
        {"ru-RU", "dd.MM.yyyy H:mm:ss"},
        {"id-ID", "dd/MM/yyyy HH.mm.ss"},
    }};
    return cultures;
}

// Returns a reference to the pointer itself, so Set and Reset switch culture by assigning through
// the call. Nothing here locks it.
const DateCulture*& CurrentCulture() {
    static const DateCulture* current = &Known()[0];
    return current;
}

// The constant exists for its initializer, which registers the reset listener during static
// initialization.
const bool kCultureDateTextJoinsEngineReset = [] {
    Host::Engine::AddResetListener("device-culture", [] { DeviceCulture::Reset(); });
    return true;
}();

// Pads with zeros on the left and never cuts: width 2 turns 7 into "07", while width 1 still
// writes 12 in full.
void AppendNumber(std::string& out, long value, int width) {
    std::string digits = std::to_string(value);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    out += digits;
}

// The length of the token at `i`: the longest run of one letter, as far as the token allows.
std::size_t TokenLength(std::string_view pattern, std::size_t i) {
    std::size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
    return n;
}

// Defaults stand in for parts a pattern does not mention. In hour12 and pm, -1 means the text gave
// no such part, which is how Build tells a 12-hour clock from a 24-hour one.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int hour12 = -1;
    int pm = -1;
};

std::optional<DateTime> Build(const Fields& f) {
    using namespace std::chrono;
    int hour = f.hour;
    if (f.hour12 >= 0) {
        if (f.hour12 < 1 || f.hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon shift: 12 AM gives 0, 12 PM gives 12
        // and 3 PM gives 15. Without an AM/PM part the hour counts as morning.
        hour = f.hour12 % 12 + (f.pm == 1 ? 12 : 0);
    }
    const year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    // ok() rejects days the month lacks, such as 31 April or 29 February outside a leap year. Only
    // upper limits are needed for the clock parts, since ReadDigits never yields a negative
    // number.
    if (!ymd.ok() || f.year < 1 || f.year > 9999 || hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    const auto date = sys_days{ymd} + hours{hour} + minutes{f.minute} + seconds{f.second};
    return DateTime{std::chrono::duration_cast<Ticks>(date.time_since_epoch())};
}

// Stops at maxDigits even when more digits follow, leaving them for the next token. On failure
// `at` may already have moved, but `out` keeps its old value. Callers ask for at most four digits,
// so the sum cannot overflow.
bool ReadDigits(std::string_view text, std::size_t& at, int minDigits, int maxDigits, int& out) {
    int n = 0;
    int value = 0;
    while (n < maxDigits && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++n;
    }
    if (n < minDigits) return false;
    out = value;
    return true;
}

}  // namespace

const DateCulture& DateCulture::Invariant() { return Known()[0]; }

// The match is exact, case included. The pointer refers to the static table, so callers need not
// free or copy it.
const DateCulture* DateCulture::Find(std::string_view name) {
    for (const auto& c : Known())
        if (!c.Name.empty() && c.Name == name) return &c;
    return nullptr;
}

const DateCulture& DeviceCulture::Current() { return *CurrentCulture(); }

bool DeviceCulture::Set(std::string_view name) {
    const DateCulture* culture = name.empty() ? &DateCulture::Invariant() : DateCulture::Find(name);
    if (!culture) return false;
    CurrentCulture() = culture;
    return true;
}

void DeviceCulture::Reset() { CurrentCulture() = &DateCulture::Invariant(); }

std::string CultureDateText::Format(DateTime date, const DateCulture& culture) {
    using namespace std::chrono;
    // Clamping keeps the year within 1 to 9999, so it fits the four digits Parse demands.
    const auto clamped = std::clamp(date, DateTimeExtension::MinValue(), DateTimeExtension::MaxValue());
    // Rounds down, not toward zero, so dates before 1970 still get a non-negative time of day: one
    // second before the epoch is 23:59:59 on the previous day.
    const auto dayPoint = floor<days>(clamped);
    const year_month_day ymd{dayPoint};
    const hh_mm_ss<Ticks> tod{clamped - dayPoint};
    const long hour = tod.hours().count();
    std::string out;
    const std::string_view p = culture.GeneralPattern;
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t n = TokenLength(p, i);
        switch (p[i]) {
            case 'y': AppendNumber(out, static_cast<int>(ymd.year()), 4); break;
            case 'M': AppendNumber(out, static_cast<unsigned>(ymd.month()), n >= 2 ? 2 : 1); break;
            case 'd': AppendNumber(out, static_cast<unsigned>(ymd.day()), n >= 2 ? 2 : 1); break;
            case 'H': AppendNumber(out, hour, n >= 2 ? 2 : 1); break;
            // Hours 0 and 12 both show as 12, and 15 shows as 3. With "M/d/yyyy h:mm:ss tt", 5
            // January 2026 at 15:04:09 becomes "1/5/2026 3:04:09 PM".
            case 'h': AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, n >= 2 ? 2 : 1); break;
            case 'm': AppendNumber(out, tod.minutes().count(), 2); break;
            case 's': AppendNumber(out, static_cast<long>(tod.seconds().count()), 2); break;
            case 't': out += hour < 12 ? "AM" : "PM"; break;
            default: out.append(n, p[i]); break;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> CultureDateText::Parse(std::string_view text, const DateCulture& culture) {
    Fields f;
    std::size_t at = 0;
    const std::string_view p = culture.GeneralPattern;
    for (std::size_t i = 0; i < p.size();) {
        const std::size_t n = TokenLength(p, i);
        // A single-letter token accepts one or two digits, a doubled one needs exactly two: "M"
        // reads both "1" and "12", "MM" refuses "1/".
        const int minDigits = n >= 2 ? 2 : 1;
        bool ok = true;
        switch (p[i]) {
            case 'y': ok = ReadDigits(text, at, 4, 4, f.year); break;
            case 'M': ok = ReadDigits(text, at, minDigits, 2, f.month); break;
            case 'd': ok = ReadDigits(text, at, minDigits, 2, f.day); break;
            case 'H': ok = ReadDigits(text, at, minDigits, 2, f.hour); break;
            case 'h': ok = ReadDigits(text, at, minDigits, 2, f.hour12); break;
            case 'm': ok = ReadDigits(text, at, 2, 2, f.minute); break;
            case 's': ok = ReadDigits(text, at, 2, 2, f.second); break;
            case 't':
                if (text.substr(at, 2) == "AM") f.pm = 0;
                else if (text.substr(at, 2) == "PM") f.pm = 1;
                else ok = false;
                at += 2;
                break;
            default:
                // substr throws when `at` lies past the end. That cannot happen, because a tail
                // too short for its token compares unequal and ends the parse before `at` is used
                // again.
                ok = text.substr(at, n) == p.substr(i, n);
                at += n;
                break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over after the last token makes the whole parse fail.
    if (at != text.size()) return std::nullopt;
    return Build(f);
}

std::optional<DateTime> CultureDateText::ParseStored(std::string_view text) {
    // The invariant form wins when both readings fit: "03/04/2026 10:00:00" is 4 March even under
    // en-GB. "25/04/2026 10:00:00" has no month 25, so it falls through to the device culture.
    if (auto d = Parse(text, DateCulture::Invariant())) return d;
    if (auto d = Parse(text, DeviceCulture::Current())) return d;
    // ISO-8601.
    Fields f;
    std::size_t at = 0;
    auto expect = [&](char c) {
        if (at >= text.size() || text[at] != c) return false;
        ++at;
        return true;
    };
    if (!ReadDigits(text, at, 4, 4, f.year) || !expect('-') || !ReadDigits(text, at, 2, 2, f.month) || !expect('-') ||
        !ReadDigits(text, at, 2, 2, f.day))
        return std::nullopt;
    if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
    ++at;
    if (!ReadDigits(text, at, 2, 2, f.hour) || !expect(':') || !ReadDigits(text, at, 2, 2, f.minute) || !expect(':') ||
        !ReadDigits(text, at, 2, 2, f.second))
        return std::nullopt;
    Ticks fraction{0};
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The first fraction digit is worth 1,000,000 ticks, a tenth of a second, so ".25" adds
        // 2,000,000 + 500,000 ticks. Digits after the seventh are read but dropped.
        std::int64_t scale = 1'000'000;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (digits < 7) fraction += Ticks{(text[at] - '0') * scale};
            scale /= 10;
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
    }
    std::chrono::minutes offset{0};
    if (at < text.size()) {
        if (text[at] == 'Z') {
            ++at;
        } else if (text[at] == '+' || text[at] == '-') {
            const int sign = text[at] == '-' ? -1 : 1;
            ++at;
            int h = 0, m = 0;
            if (!ReadDigits(text, at, 2, 2, h)) return std::nullopt;
            // The result is ignored on purpose: the colon is optional, so "+0900" and "+09:00"
            // read alike.
            expect(':');
            if (!ReadDigits(text, at, 2, 2, m) || h > 14 || m > 59) return std::nullopt;
            offset = std::chrono::minutes{sign * (h * 60 + m)};
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    auto date = Build(f);
    if (!date) return std::nullopt;
    // Subtracting the offset gives UTC: 09:00 at +09:00 becomes 00:00. Text without an offset
    // keeps its clock time as it is; LocalTimeZone is not consulted.
    return *date + fraction - offset;
}

}  // namespace Tallowpine::Util
