// Kept apart: the screen header's Camera component and the camera service's namespace share a
// name, so this one call lives where nothing else is included.
#include "host/ui/Screen.h"

namespace Framework {

void KeepScreenAwake() { Host::Screen::SetSleepTimeout(Host::SleepTimeout::NeverSleep); }

}  // namespace Framework
