#pragma once
// Keeping a pop-up box on screen.

#include "host/core/RectTransform.h"

namespace Tallowpine::Util {

class CanvasUtils {
public:
    // Moves the box (by its local position, relative to a screen of screenWidth x screenHeight
    // centred on its parent's origin) so that an edge that sticks out lands edgeDistance inside.
    // When both edges of an axis stick out, the right (top) edge wins. A box inside stays put.
    static void StayInsideScreen(Host::RectTransform& box, float screenWidth, float screenHeight, float edgeDistance);
};

}  // namespace Tallowpine::Util
