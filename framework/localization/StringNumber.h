#pragma once
// Texts of small numbers from tables made once, so labels that change every frame (counters, timers,
// levels, prices) show numbers without making a new text: every lookup is a clamp and a read. The
// texts are made on first use (the integer table a block at a time) and never change.

#include <string>
#include <string_view>

namespace Tallowpine::Localization {

class StringNumber {
public:
    static constexpr int kIntCount = 400'000;      // "{0}" of 0 to 399,999
    static constexpr int kTimeCount = 60;          // "{0:00}" of 0 to 59
    static constexpr int kPercentageCount = 1'001;  // "{0:0.0}" of i x 0.1 (single precision), 0.0 to 100.0

    // Clamped into the table: below 0 gives "0", 400,000 and more give "399999".
    static std::string_view IntToText(int number);
    static std::string_view ToText(int number) { return IntToText(number); }
    // Truncated toward zero, then as IntToText.
    static std::string_view ToIntText(float numberF);
    // Two digits, clamped into 00..59.
    static std::string_view IntToTimeText(int number);
    // To the nearest tenth (halves to even), clamped into 0.0..100.0.
    static std::string_view PercentageToText(float percentage);
    // "2m 5s"; builds a new text on each call.
    static std::string SecondsToMinuteText(int secs);

    // Builds the tables now rather than at the first lookup (e.g. during loading).
    static void Warm();
};

}  // namespace Tallowpine::Localization
