#pragma once
// Small conveniences on any component: its rect transform, and linear remapping of a value.

#include "host/core/Component.h"
#include "host/core/RectTransform.h"

namespace Tallowpine::Util {

class ComponentExtensions {
public:
    // The component's transform when it is a rect transform, else nullptr.
    static Host::RectTransform* rectTransform(const Host::Component& component) {
        return component.gameObject().rectTransform();
    }
    // Maps value from [from1, to1] onto [from2, to2], unclamped; from1 == to1 divides by zero.
    static constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
};

}  // namespace Tallowpine::Util
