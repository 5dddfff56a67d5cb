#pragma once
// The title and loading screens shrink their character art a little on the long phone shapes
// (21:9 and 18:9), where it would otherwise reach the buttons.

#include "framework/ui/AspectRatio.h"

namespace Framework::StartupScreenShape {

inline bool Near(Host::Vector2 ratio, float x, float y) {
    const float dx = ratio.x - x, dy = ratio.y - y;
    return dx * dx + dy * dy < 1e-10f;
}

// True for 21:9 (2520 x 1080 -> 7:3) and 18:9 (2160 x 1080 -> 2:1).
inline bool IsLongScreen(int width, int height) {
    const Host::Vector2 ratio = Tallowpine::UI::AspectRatio::GetAspectRatio(width, height);
    return Near(ratio, 7.f, 3.f) || Near(ratio, 2.f, 1.f);
}

inline constexpr float kLongScreenArtScale = 0.95f;

}  // namespace Framework::StartupScreenShape
