#pragma once
// The resolutions the screens are laid out for. Nothing reads it at run time; the list keeps its
// two repeated entries as the layouts were authored.

#include <array>

#include "host/math/Vector.h"

namespace Tallowpine::UI {

class SupportScreenSize {
public:
    static constexpr std::array<Host::Vector2Int, 15> ScreenSizes{{
        {1280, 720}, {1920, 1080}, {800, 480}, {854, 480}, {960, 540},
        {1024, 600}, {1280, 800}, {2560, 1440}, {480, 320}, {1920, 1200},
        {1024, 768}, {2960, 1440}, {2160, 1080}, {1024, 600}, {1280, 800},
    }};
};

}  // namespace Tallowpine::UI
