#pragma once
// Small vector steps the projectiles share. Every result is finite for finite input: a zero
// direction stays zero instead of turning into NaN.

#include <cmath>

#include "host/math/Vector.h"

namespace Tallowpine::Bullet2D::ProjectileMath {

// `current` moved towards `target` by at most `maxDelta`, landing on it exactly when in reach.
inline Host::Vector3 MoveTowards(Host::Vector3 current, Host::Vector3 target, float maxDelta) {
    const Host::Vector3 d = target - current;
    const float sqr = d.sqrMagnitude();
    if (sqr == 0.f || (maxDelta >= 0.f && sqr <= maxDelta * maxDelta)) return target;
    return current + d / std::sqrt(sqr) * maxDelta;
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float AtanDegrees(float dy, float dx) {
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159265358979323846);
}

}  // namespace Tallowpine::Bullet2D::ProjectileMath
