/*
 * Tests how close vectors are, draws random points in a rectangle and rounds components to a
 * number of decimals. Both Round overloads hand each component to RoundDecimals, which works in
 * double and is narrowed to float at the end.
 */
#include "framework/util/Vector3Extension.h"

#include <algorithm>
#include <cmath>

#include "host/random/Random.h"

namespace Tallowpine::Util {

double RoundDecimals(double value, int digits, MidpointRounding rule) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Digits outside 0 to 15 use the nearest entry, so -2 rounds to whole numbers.
    const double power = kPowers[std::clamp(digits, 0, 15)];
    // For 0.125 to two digits this is 12.5: ToEven makes it 12 and returns 0.12, AwayFromZero
    // makes it 13 and returns 0.13.
    const double scaled = value * power;
    // nearbyint rounds halves to even in the default rounding mode; round takes them away from zero.
    const double whole = rule == MidpointRounding::ToEven ? std::nearbyint(scaled) : std::round(scaled);
    return whole / power;
}

// To accept points up to 0.1 apart, pass an epsilon of about 0.01.
bool Vector3Extension::Compare(Host::Vector3 first, Host::Vector3 second, double epsilon) {
    const Host::Vector3 d = first - second;
    return static_cast<double>(d.x * d.x + d.y * d.y + d.z * d.z) <= epsilon;
}

bool Vector3Extension::InsideCircle(Host::Vector3 v, Host::Vector3 center, float radius) {
    // The z difference counts too, so this is a sphere, with its surface included.
    const Host::Vector3 d = v - center;
    return d.x * d.x + d.y * d.y + d.z * d.z <= radius * radius;
}

Host::Vector3 Vector3Extension::RandomInBound2D(Host::Vector3 v, const Math::Bound2D& bound) {
    const float x = Host::Random::Range(bound.XLow, bound.XHigh);
    const float y = Host::Random::Range(bound.YLow, bound.YHigh);
    return {x, y, v.z};
}

Host::Vector3 Vector3Extension::Round(Host::Vector3 v, int digit, MidpointRounding rule) {
    return {static_cast<float>(RoundDecimals(v.x, digit, rule)), static_cast<float>(RoundDecimals(v.y, digit, rule)),
            static_cast<float>(RoundDecimals(v.z, digit, rule))};
}

Host::Vector2 Vector3Extension::Round(Host::Vector2 v, int digit, MidpointRounding rule) {
    return {static_cast<float>(RoundDecimals(v.x, digit, rule)), static_cast<float>(RoundDecimals(v.y, digit, rule))};
}

}  // namespace Tallowpine::Util
