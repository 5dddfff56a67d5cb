/*
 * Holds one shared clock state that is either a manual instant or a switch to the system clock; a
 * frame-start hook feeds unscaled frame time into Advance.
 */
#include "host/time/Clock.h"

#include "host/core/Service.h"

namespace Host {
namespace {

struct ClockState {
    bool manual = true;
    Clock::time_point now = Clock::HeadlessStart();
};

// Built on the first call, so static initialisers in other files can use the clock in any order.
ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

Clock::time_point Clock::HeadlessStart() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1};
}

Clock::time_point Clock::UtcNow() {
    const auto& s = State();
    return s.manual ? s.now : std::chrono::system_clock::now();
}

void Clock::SetManual(time_point now) { State() = {true, now}; }
// Leaves the manual instant in place, but SetManual and Reset both overwrite it.
void Clock::UseSystemClock() { State().manual = false; }
bool Clock::IsManual() { return State().manual; }

void Clock::Advance(duration by) {
    auto& s = State();
    // In system mode the step is ignored, not saved up.
    if (s.manual) s.now += by;
}

void Clock::Reset() { State() = {}; }

namespace {
// The headless clock follows the frames, so a run repeats exactly.
ServiceSpec ClockService() {
    return {.name = "clock",
            .order = ServiceOrder::Basics,
            .reset = [] { Clock::Reset(); },
            .hooks = {{FramePhase::FrameStart, [](const FrameTime& time) {
                           if (!Clock::IsManual()) return;
                           const auto delta = std::chrono::duration<double>(time.unscaledDeltaTime);
                           // The cast truncates to whole system_clock ticks.
                           Clock::Advance(std::chrono::duration_cast<Clock::duration>(delta));
                       }}}};
}
HOST_INSTALL_SERVICE(ClockService);
}  // namespace

}  // namespace Host
