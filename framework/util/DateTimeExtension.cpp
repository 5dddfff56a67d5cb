/*
 * Converts between tick-based UTC dates and their texts: the save-file number, the ISO text with
 * an offset, and countdowns. Saving clamps the date and sets the UTC mark; loading looks at the
 * two top bits to decide how the remaining ticks are to be read, and falls back to the current
 * time when the text is unusable. The device offset is process-wide state that affects ToISO8601
 * and the loading of values without a kind mark.
 */
#include "framework/util/DateTimeExtension.h"

#include <algorithm>
#include <charconv>

#include "framework/util/TextCase.h"
#include "host/log/Log.h"

namespace Tallowpine::Util {
namespace {

std::chrono::minutes& Offset() {
    static std::chrono::minutes offset{0};
    return offset;
}

// The low 62 bits hold the ticks and the two above them the kind. kTicksCeiling is the modulus at
// which negative local ticks wrap.
constexpr std::int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t kLocalMask = std::int64_t(0x8000'0000'0000'0000ULL);
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

// Writes the last two digits of a non-negative number, so 7 gives "07". ToISO8601 builds the year
// from two calls: 2026 as 20 and 26.
void AppendTwo(std::string& out, long v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::chrono::minutes LocalTimeZone::UtcOffset() { return Offset(); }
void LocalTimeZone::SetUtcOffset(std::chrono::minutes offset) { Offset() = offset; }
void LocalTimeZone::Reset() { Offset() = std::chrono::minutes{0}; }

DateTime DateTimeExtension::UtcNow() { return FromClock(Host::Clock::UtcNow()); }

// Rounds to the earlier tick, also for times before 1970, where a plain cast would round to the
// later one.
DateTime DateTimeExtension::FromClock(Host::Clock::time_point t) {
    return std::chrono::floor<Ticks>(t);
}

std::int64_t DateTimeExtension::ToTicks(DateTime t) { return t.time_since_epoch().count() + kTicksAtUnixEpoch; }

DateTime DateTimeExtension::FromTicks(std::int64_t ticks) { return DateTime(Ticks(ticks - kTicksAtUnixEpoch)); }

std::string DateTimeExtension::ToUniversalBinaryString(DateTime date) {
    char buf[24];
    // The largest tick count is below 2^62, so after clamping the mark's bit is free and OR adds
    // it without disturbing the ticks. The result has at most 19 digits and fits the buffer.
    const auto res = std::to_chars(buf, buf + sizeof buf, ToTicks(std::clamp(date, MinValue(), MaxValue())) | kUtcMark);
    return std::string(buf, res.ptr);
}

std::string DateTimeExtension::ToISO8601(DateTime date) {
    using namespace std::chrono;
    const minutes offset = LocalTimeZone::UtcOffset();
    // The offset is added to the instant before it is split into day and time, so the date can
    // change too: 20:00 UTC at +09:00 shows as 05:00 on the next day.
    const auto local = std::clamp(date, MinValue(), MaxValue()) + offset;
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss<Ticks> tod{local - day};
    std::string out;
    const int y = static_cast<int>(ymd.year());
    AppendTwo(out, y / 100);
    AppendTwo(out, y % 100);
    out += '-';
    AppendTwo(out, static_cast<long>(static_cast<unsigned>(ymd.month())));
    out += '-';
    AppendTwo(out, static_cast<long>(static_cast<unsigned>(ymd.day())));
    out += ' ';
    AppendTwo(out, tod.hours().count());
    out += ':';
    AppendTwo(out, tod.minutes().count());
    out += ':';
    AppendTwo(out, static_cast<long>(tod.seconds().count()));
    const long total = static_cast<long>(offset.count());
    // The sign is written once and both parts come from the absolute value: -210 minutes gives
    // "-03:30".
    out += total < 0 ? '-' : '+';
    AppendTwo(out, (total < 0 ? -total : total) / 60);
    out += ':';
    AppendTwo(out, (total < 0 ? -total : total) % 60);
    return out;
}

DateTime DateTimeExtension::StartOfWeek(DateTime date, DayOfWeek firstDay) {
    using namespace std::chrono;
    const auto day = floor<days>(date);
    const int weekday = static_cast<int>(std::chrono::weekday(day).c_encoding());
    // Adding 7 keeps the remainder non-negative. With Monday as first day, a Sunday gives (0 - 1 +
    // 7) % 7 = 6 days back and a Monday gives 0.
    const int back = (weekday - static_cast<int>(firstDay) + 7) % 7;
    return DateTime(day - days(back));
}

std::string DateTimeExtension::ReadableSeconds(std::int64_t seconds) {
    // Each part is the remainder below the next larger unit, and days are unbounded: 93605 seconds
    // gives 1, 2, 0 and 5.
    const std::int64_t parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
    const char letters[4] = {'d', 'h', 'm', 's'};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] < 1) continue;
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, parts[i]);
        out.append(buf, res.ptr);
        out += letters[i];
        out += ' ';
    }
    return out.empty() ? std::string("0 seconds") : out;
}

DateTime StringExtension::ToBinaryUniversalDateTime(std::string_view text) {
    std::string_view digits = Trim(text);
    // One optional sign, as the platform's integer parse takes it.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text, so trailing characters or a value beyond 64 bits
    // count as unreadable. This case returns the current time without a log entry.
    if (digits.empty() || res.ec != std::errc() || res.ptr != digits.data() + digits.size()) {
        return DateTimeExtension::UtcNow();
    }
    std::int64_t ticks = 0;
    // The top bit is tested first, so a value with both bits set is read as local.
    if ((value & kLocalMask) != 0) {
        // A local date stores its UTC ticks; negative ones wrap into the top of the range.
        ticks = value & kTicksMask;
        // Only wrapped negatives lie within a day of 2^62, as real dates end far below it. One
        // hour before year 1 is stored as 2^62 - 36,000,000,000, and the subtraction restores
        // -36,000,000,000.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    } else if ((value & DateTimeExtension::kUtcMark) != 0) {
        ticks = value & kTicksMask;
    } else {
        // No kind: local wall-clock ticks.
        ticks = value - std::chrono::duration_cast<Ticks>(LocalTimeZone::UtcOffset()).count();
    }
    // The mask lets through up to 2^62 - 1 ticks, which is more than year 9999 needs, so the range
    // is checked after all three kinds.
    if (ticks < 0 || ticks > DateTimeExtension::kMaxTicks) {
        Host::Log::Warning("Save date text " + std::string(text) + " is out of the date range; using the current time");
        return DateTimeExtension::UtcNow();
    }
    return DateTimeExtension::FromTicks(ticks);
}

std::string StringExtension::ToTitleCase(std::string_view title) { return TextCase::ToTitleCase(title); }

}  // namespace Tallowpine::Util
