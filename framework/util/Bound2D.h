#pragma once
// The framework's name for the host's rectangle of movement areas, camera rooms and spawn areas.

#include "host/math/Bound2D.h"

namespace Tallowpine::Math {

using Bound2D = Host::Bound2D;

}  // namespace Tallowpine::Math
