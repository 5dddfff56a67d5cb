#include "host/time/Clock.h"

namespace Host {
namespace {

struct ClockState {
    bool manual = true;
    Clock::time_point now = Clock::HeadlessStart();
};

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
void Clock::UseSystemClock() { State().manual = false; }
bool Clock::IsManual() { return State().manual; }

void Clock::Advance(duration by) {
    auto& s = State();
    if (s.manual) s.now += by;
}

void Clock::Reset() { State() = {}; }

}  // namespace Host
