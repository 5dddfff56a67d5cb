#pragma once
// Frame timing as the game reads it. The engine's frame loop is the only writer (BeginFrame and
// the fixed-step pair), so every reader of one frame sees the same values.

#include <cstdint>

namespace Host {

struct FrameTime {
    float deltaTime = 0.f;          // scaled seconds of this frame; the fixed step inside fixed phases
    float unscaledDeltaTime = 0.f;  // real seconds of this frame
    double time = 0.0;              // scaled seconds since start; the fixed time inside fixed phases
    double unscaledTime = 0.0;      // real seconds since start
    std::int64_t frameCount = 0;    // frames begun since start
    float timeScale = 1.f;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime() { return current_.deltaTime; }
    static float unscaledDeltaTime() { return current_.unscaledDeltaTime; }
    static double time() { return current_.time; }
    static double unscaledTime() { return current_.unscaledTime; }
    static std::int64_t frameCount() { return current_.frameCount; }
    static float timeScale() { return current_.timeScale; }
    // Negative and NaN scales count as 0 (a NaN would keep every scaled delay from ending).
    static void setTimeScale(float scale) { current_.timeScale = scale >= 0.f ? scale : 0.f; }
    static const FrameTime& now() { return current_; }

    // The fixed step: physics and FixedUpdate run in whole steps of scaled time. A frame runs at
    // most maximumFixedSteps of them; time beyond that is dropped so a long stall cannot snowball.
    static float fixedDeltaTime() { return fixedDelta_; }
    static void SetFixedDeltaTime(float seconds);  // refused unless > 0 and finite
    static int maximumFixedSteps() { return maxFixedSteps_; }
    static void SetMaximumFixedSteps(int steps);  // at least 1
    static double fixedTime() { return fixedTime_; }
    static bool inFixedTimeStep() { return current_.inFixedStep; }
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    static constexpr int kDefaultMaximumFixedSteps = 8;

    // Starts a frame of `unscaledDelta` real seconds; the scaled delta uses the current scale.
    static void BeginFrame(float unscaledDelta) {
        if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // time never runs backwards
        current_.unscaledDeltaTime = unscaledDelta;
        current_.deltaTime = unscaledDelta * current_.timeScale;
        current_.unscaledTime += unscaledDelta;
        current_.time += current_.deltaTime;
        ++current_.frameCount;
    }
    // How many fixed steps this frame owes, taking them from the accumulator.
    static int TakeFixedSteps();
    // Inside a fixed step deltaTime and time read the fixed values.
    static void BeginFixedStep();
    static void EndFixedStep();
    static double fixedAccumulator() { return accumulator_; }
    // Drops the fraction of a step owed: the next frames take their steps as from a fresh start.
    static void RestartFixedSteps() { accumulator_ = 0.0; }

    static void Reset();

private:
    static inline FrameTime current_{};
    static inline FrameTime frameValues_{};  // the frame's own values, put back after a fixed step
    static inline float fixedDelta_ = kDefaultFixedDeltaTime;
    static inline int maxFixedSteps_ = kDefaultMaximumFixedSteps;
    static inline double fixedTime_ = 0.0;
    static inline double accumulator_ = 0.0;
};

}  // namespace Host
