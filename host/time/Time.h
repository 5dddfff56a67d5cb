#pragma once
// Frame timing as the game reads it. The engine's frame loop is the only writer (BeginFrame).

#include <cstdint>

namespace Host {

struct FrameTime {
    float deltaTime = 0.f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.f;  // real seconds of this frame
    double time = 0.0;              // scaled seconds since start
    double unscaledTime = 0.0;      // real seconds since start
    std::int64_t frameCount = 0;    // frames begun since start
    float timeScale = 1.f;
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

    // Starts a frame of `unscaledDelta` real seconds; the scaled delta uses the current scale.
    static void BeginFrame(float unscaledDelta) {
        if (!(unscaledDelta >= 0.f)) unscaledDelta = 0.f;  // time never runs backwards
        current_.unscaledDeltaTime = unscaledDelta;
        current_.deltaTime = unscaledDelta * current_.timeScale;
        current_.unscaledTime += unscaledDelta;
        current_.time += current_.deltaTime;
        ++current_.frameCount;
    }
    static void Reset() { current_ = {}; }

private:
    static inline FrameTime current_{};
};

}  // namespace Host
