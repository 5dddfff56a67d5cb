#pragma once
// Comparisons, random points and decimal trimming of vectors.

#include "framework/util/Bound2D.h"
#include "host/math/Vector.h"

namespace Tallowpine::Util {

// How a value exactly halfway between two neighbours is rounded.
enum class MidpointRounding { ToEven, AwayFromZero };

class Vector3Extension {
public:
    // The squared distance is at most epsilon: epsilon is compared with the square, not the distance.
    static bool Compare(Host::Vector3 first, Host::Vector3 second, double epsilon);
    static bool InsideCircle(Host::Vector3 v, Host::Vector3 center, float radius);
    // (x drawn in [XLow, XHigh], then y drawn in [YLow, YHigh], v.z): two draws of Host::Random.
    static Host::Vector3 RandomInBound2D(Host::Vector3 v, const Math::Bound2D& bound);
    // Each component to `digit` decimals in double precision.
    static Host::Vector3 Round(Host::Vector3 v, int digit, MidpointRounding rule = MidpointRounding::ToEven);
    static Host::Vector2 Round(Host::Vector2 v, int digit, MidpointRounding rule = MidpointRounding::ToEven);
};

// A double to `digits` decimals (0..15): scaled, rounded to a whole number, scaled back.
double RoundDecimals(double value, int digits, MidpointRounding rule = MidpointRounding::ToEven);

}  // namespace Tallowpine::Util
