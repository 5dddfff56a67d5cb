/*
 * Shifts a box back inside a centred screen, applying the same one-axis rule to x and then to y.
 */
#include "framework/util/CanvasUtils.h"

namespace Tallowpine::Util {

namespace {

// One axis: the edges are measured once, before either correction.
float StayInside(float at, float size, float pivot, float halfScreen, float edgeDistance) {
    // The position is that of the pivot. At 380 with size 100, pivot 0.5, half screen 400 and
    // distance 10, the edges are 330 and 430; the high one sticks out, so the result is 400 - 10 -
    // 50 = 340.
    const float low = at - size * pivot;
    const float high = low + size;
    float result = at;
    if (low < -halfScreen) result = -halfScreen + edgeDistance + size * pivot;
    if (high > halfScreen) result = halfScreen - edgeDistance - size * (1.f - pivot);
    return result;
}

}  // namespace

void CanvasUtils::StayInsideScreen(Host::RectTransform& box, float screenWidth, float screenHeight, float edgeDistance) {
    const Host::Rect rect = box.rect();
    const Host::Vector3 local = box.localPosition();
    const Host::Vector2 pivot = box.pivot();
    const float x = StayInside(local.x, rect.width, pivot.x, screenWidth * 0.5f, edgeDistance);
    const float y = StayInside(local.y, rect.height, pivot.y, screenHeight * 0.5f, edgeDistance);
    box.SetLocalPosition({x, y, local.z});
}

}  // namespace Tallowpine::Util
