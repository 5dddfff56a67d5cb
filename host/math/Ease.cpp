/*
 * Evaluates each curve as a closed formula on the clamped fraction, and converts between curves
 * and names by scanning one shared table. A new curve therefore needs both a case in the switch
 * and a row in that table.
 */
#include "host/math/Ease.h"

#include <cmath>

#include "host/math/Interpolation.h"

namespace Host {
namespace {

// Four parabolas that meet at 1: the first reaches it at t = 1/2.75, as 7.5625 is 2.75 squared,
// and the others dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.f / kSpan) return kScale * t * t;
    if (t < 2.f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

}  // namespace

float Ease(EaseType type, float t, float overshoot) {
    t = Clamp01(t);
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::InQuad: return t * t;
        case EaseType::OutQuad: return t * (2.f - t);
        case EaseType::InOutQuad: {
            if (t < 0.5f) return 2.f * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * 0.5f;
        }
        case EaseType::OutQuart: {
            const float u = 1.f - t;
            return 1.f - u * u * u * u;
        }
        // The formula alone would stop at 1 - 2^-10, about 0.999, so the end is set to exactly 1.
        case EaseType::OutExpo: return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case EaseType::OutBack: {
            const float u = t - 1.f;
            return 1.f + u * u * ((overshoot + 1.f) * u + overshoot);
        }
        case EaseType::InBounce: return 1.f - OutBounce(1.f - t);
        case EaseType::OutBounce: return OutBounce(t);
    }
    return t;
}

std::string_view NameOf(EaseType type) {
    for (const auto& entry : kEaseNames)
        if (entry.type == type) return entry.name;
    return {};
}

std::optional<EaseType> EaseFromName(std::string_view name) {
    for (const auto& entry : kEaseNames)
        if (entry.name == name) return entry.type;
    return std::nullopt;
}

}  // namespace Host
