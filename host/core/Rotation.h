#pragma once
// Rotation of a side-view object: an angle about the view axis, then the 180-degree facing flip
// about the vertical axis, the order of the editor's Euler angles (0, 180, z), so a flipped z means
// what the editor shows. The pair composes exactly, so facing never drifts.

#include <cmath>

#include "host/math/Vector.h"

namespace Host {

struct Rotation {
    bool flipped = false;  // mirrored about the vertical axis (facing left)
    float z = 0.f;         // degrees about the view axis, kept in [0, 360)

    constexpr Rotation() = default;
    Rotation(bool flipped_, float z_) : flipped(flipped_), z(Normalize(z_)) {}

    static Rotation identity() { return {}; }
    static Rotation Euler(float zDegrees) { return {false, zDegrees}; }
    static Rotation Flip(float zDegrees = 0.f) { return {true, zDegrees}; }

    // this applied after `o`: o's flip reverses the sense of this angle.
    Rotation operator*(Rotation o) const { return {flipped != o.flipped, (o.flipped ? -z : z) + o.z}; }
    Rotation inverse() const { return {flipped, flipped ? z : -z}; }

    Vector3 operator*(Vector3 v) const {
        float c, s;
        CosSin(z, c, s);
        const Vector3 turned{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
        return flipped ? Vector3{-turned.x, turned.y, -turned.z} : turned;
    }

    // As the editor shows it: (0, 180 when flipped, z).
    Vector3 eulerAngles() const { return {0.f, flipped ? 180.f : 0.f, z}; }

    bool operator==(const Rotation&) const = default;

    static float Normalize(float degrees) {
        float r = std::fmod(degrees, 360.f);
        if (r < 0.f) r += 360.f;
        if (r >= 360.f || r == 0.f) r = 0.f;  // also turns -0 into 0
        return r;
    }

private:
    // Quarter turns are exact so axis-aligned objects keep integral positions.
    static void CosSin(float degrees, float& c, float& s) {
        if (degrees == 0.f) { c = 1.f; s = 0.f; return; }
        if (degrees == 90.f) { c = 0.f; s = 1.f; return; }
        if (degrees == 180.f) { c = -1.f; s = 0.f; return; }
        if (degrees == 270.f) { c = 0.f; s = -1.f; return; }
        const double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        c = static_cast<float>(std::cos(rad));
        s = static_cast<float>(std::sin(rad));
    }
};

}  // namespace Host
