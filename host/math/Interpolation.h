#pragma once
// The scalar interpolation every moving thing shares: tweens, the camera's follow and zoom, bars
// filling up. Plain functions of floats, nothing stored.

namespace Host {

// The platform's clamp: below `min` gives `min`, else above `max` gives `max`; a reversed range
// (a room narrower than its margins) therefore keeps a point left of it on its lower edge.
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.f, 1.f); }

// a at t = 0, b at t = 1; t outside [0, 1] extrapolates.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// As LerpUnclamped with t clamped into [0, 1]: never past either end.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Where value lies between a and b, clamped into [0, 1]; an empty range (a == b) gives 0.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.f;
    return Clamp01((value - a) / (b - a));
}

}  // namespace Host
