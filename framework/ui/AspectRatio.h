#pragma once
// Reduces a resolution to a small whole-number aspect ratio (1920 x 1080 -> 16:9), which the
// start-up screens use to pick their layout.

#include "host/math/Vector.h"

namespace Tallowpine::UI {

class AspectRatio {
public:
    // (width part, height part): the first multiple n of x / y that is whole to two decimals gives
    // (that multiple, n). With debug, "Aspect ratio is W:H (Resolution: XxY)" is logged first.
    // A zero height has no ratio: it is logged and (x, y) comes back unreduced.
    static Host::Vector2 GetAspectRatio(int x, int y, bool debug = false);
    static Host::Vector2 GetAspectRatio(Host::Vector2 xy, bool debug = false) {
        return GetAspectRatio(static_cast<int>(xy.x), static_cast<int>(xy.y), debug);
    }
};

}  // namespace Tallowpine::UI
