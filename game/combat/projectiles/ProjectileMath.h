#pragma once
// Small vector steps the projectiles share. Every result is finite for finite input: a zero
// direction stays zero instead of turning into NaN.

#include <cmath>

#include "host/math/Vector.h"

namespace Tallowpine::Bullet2D::ProjectileMath {

inline float SqrMagnitude(Host::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

inline Host::Vector3 Normalized(Host::Vector3 v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Host::Vector3::zero();
}

// `current` moved towards `target` by at most `maxDelta`, landing on it exactly when in reach.
inline Host::Vector3 MoveTowards(Host::Vector3 current, Host::Vector3 target, float maxDelta) {
    const Host::Vector3 d = target - current;
    const float sqr = SqrMagnitude(d);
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
