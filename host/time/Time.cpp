#include "host/time/Time.h"

#include <cmath>

#include "host/core/Service.h"

namespace Host {

void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.f && std::isfinite(seconds)) fixedDelta_ = seconds;
}

void Time::SetMaximumFixedSteps(int steps) { maxFixedSteps_ = steps < 1 ? 1 : steps; }

int Time::TakeFixedSteps() {
    const double step = fixedDelta_;
    accumulator_ += current_.deltaTime;
    // A hair of tolerance: frames of 1/60 s must add up to whole steps without losing one to rounding.
    const double tolerance = step * 1e-6;
    int steps = 0;
    while (accumulator_ + tolerance >= step && steps < maxFixedSteps_) {
        accumulator_ -= step;
        ++steps;
    }
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    // Past the cap the owed steps are dropped; the fraction of a step stays.
    if (accumulator_ + tolerance >= step) accumulator_ = std::fmod(accumulator_, step);
    return steps;
}

void Time::BeginFixedStep() {
    frameValues_ = current_;
    fixedTime_ += fixedDelta_;
    current_.deltaTime = fixedDelta_;
    current_.time = fixedTime_;
    current_.inFixedStep = true;
}

void Time::EndFixedStep() {
    const float scale = current_.timeScale;  // a fixed step may change the scale; it stays changed
    current_ = frameValues_;
    current_.timeScale = scale;
}

void Time::Reset() {
    current_ = {};
    frameValues_ = {};
    fixedDelta_ = kDefaultFixedDeltaTime;
    maxFixedSteps_ = kDefaultMaximumFixedSteps;
    fixedTime_ = 0.0;
    accumulator_ = 0.0;
}

namespace {
ServiceSpec TimeService() { return {.name = "time", .order = ServiceOrder::Basics + 80, .reset = [] { Time::Reset(); }}; }
HOST_INSTALL_SERVICE(TimeService);
}  // namespace

}  // namespace Host
