#pragma once
// The only source of the current UTC time. Headless runs start on a fixed instant and advance with
// the frames' unscaled time, so a run repeats exactly; the player's build uses the system clock.

#include <chrono>

namespace Host {

class Clock {
public:
    using time_point = std::chrono::system_clock::time_point;
    using duration = std::chrono::system_clock::duration;

    static time_point UtcNow();

    // Manual mode: the time stands at `now` and moves only by Advance.
    static void SetManual(time_point now);
    // System mode: the real wall clock.
    static void UseSystemClock();
    static bool IsManual();
    static void Advance(duration by);

    // Start-up state: manual, at kHeadlessStart.
    static void Reset();
    static time_point HeadlessStart();  // 2026-01-01T00:00:00Z
};

}  // namespace Host
