#pragma once
// A full 3D rotation, for the few places a side-view game needs one (aim cones, tilted effects).
// Euler angles are degrees applied z first, then x, then y, as the editor shows them.

#include <cmath>

#include "host/math/Vector.h"

namespace Host {

struct Quaternion {
    float x = 0.f, y = 0.f, z = 0.f, w = 1.f;

    static constexpr Quaternion identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        const float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        if (len == 0.f) return identity();
        const double half = static_cast<double>(degrees) * 3.14159265358979323846 / 360.0;
        const float s = static_cast<float>(std::sin(half)) / len;
        return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
    }

    static Quaternion Euler(Vector3 degrees) {
        return AngleAxis(degrees.y, {0.f, 1.f, 0.f}) * AngleAxis(degrees.x, {1.f, 0.f, 0.f}) *
               AngleAxis(degrees.z, {0.f, 0.f, 1.f});
    }

    // Degrees in [0, 360), the inverse of Euler (x kept in [-90, 90] before normalising).
    Vector3 eulerAngles() const {
        const double sinX = 2.0 * (static_cast<double>(w) * x - static_cast<double>(y) * z);
        double ex, ey, ez;
        constexpr double kDeg = 180.0 / 3.14159265358979323846;
        if (std::abs(sinX) >= 0.999999) {  // looking straight up or down: put all turn in y
            ex = std::copysign(90.0, sinX);
            ey = std::atan2(2.0 * (static_cast<double>(w) * y - static_cast<double>(x) * z),
                            1.0 - 2.0 * (static_cast<double>(y) * y + static_cast<double>(z) * z)) * kDeg;
            ez = 0.0;
        } else {
            ex = std::asin(sinX) * kDeg;
            ey = std::atan2(2.0 * (static_cast<double>(w) * y + static_cast<double>(x) * z),
                            1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(y) * y)) * kDeg;
            ez = std::atan2(2.0 * (static_cast<double>(w) * z + static_cast<double>(x) * y),
                            1.0 - 2.0 * (static_cast<double>(x) * x + static_cast<double>(z) * z)) * kDeg;
        }
        auto norm = [](double d) {
            double r = std::fmod(d, 360.0);
            if (r < 0.0) r += 360.0;
            if (r >= 359.99995) r = 0.0;
            return static_cast<float>(r);
        };
        return {norm(ex), norm(ey), norm(ez)};
    }

    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vector3 operator*(Vector3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        const Vector3 q{x, y, z};
        const Vector3 t{2.f * (q.y * v.z - q.z * v.y), 2.f * (q.z * v.x - q.x * v.z), 2.f * (q.x * v.y - q.y * v.x)};
        return {v.x + w * t.x + (q.y * t.z - q.z * t.y), v.y + w * t.y + (q.z * t.x - q.x * t.z),
                v.z + w * t.z + (q.x * t.y - q.y * t.x)};
    }

    Quaternion inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only

    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b) {
        const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        return dot >= 1.f ? 0.f : static_cast<float>(2.0 * std::acos(dot) * 180.0 / 3.14159265358979323846);
    }

    bool operator==(const Quaternion&) const = default;
};

}  // namespace Host
