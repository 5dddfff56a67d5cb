#pragma once
// How the framework's UI places a copied view: under a rect, at scale one and local zero, and
// stretched over it.

#include "host/core/Transform.h"

namespace Tallowpine::UI::detail {

// Parents `child` under `parent` keeping its world position, then local scale one and local
// position zero; then, when both are rects, offsets zero, pivot centred, anchors over the whole
// parent.
void AttachStretched(Host::Transform& child, Host::Transform& parent);

}  // namespace Tallowpine::UI::detail
