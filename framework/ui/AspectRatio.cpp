#include "framework/ui/AspectRatio.h"

#include <charconv>
#include <cmath>
#include <string>

#include "framework/util/Vector3Extension.h"
#include "host/log/Log.h"

namespace Tallowpine::UI {

namespace {

// The float's shortest text that reads back as the same float ("16", "1.78").
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, result.ptr};
}

}  // namespace

Host::Vector2 AspectRatio::GetAspectRatio(int x, int y, bool debug) {
    if (y == 0) {
        // x / 0 has no multiple that is whole: the search would never end.
        Host::Log::Error("AspectRatio: no aspect ratio for a zero height (Resolution: " + std::to_string(x) + "x" +
                         std::to_string(y) + ")");
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    const float ratio = static_cast<float>(x) / static_cast<float>(y);
    // Every real number has a multiple within 0.005 of a whole number below n = 200, so this ends.
    int n = 1;
    float v = ratio;
    double kept = 0.0;
    for (;; ++n) {
        v = ratio * static_cast<float>(n);
        kept = Util::RoundDecimals(v, 2);
        if (kept == std::nearbyint(static_cast<double>(v))) break;
    }
    const float width = static_cast<float>(kept);
    if (debug) {
        // The multiple as found, before it is kept to two decimals.
        Host::Log::Info("Aspect ratio is " + FloatText(v) + ":" + std::to_string(n) +
                        " (Resolution: " + std::to_string(x) + "x" + std::to_string(y) + ")");
    }
    return {width, static_cast<float>(n)};
}

}  // namespace Tallowpine::UI
