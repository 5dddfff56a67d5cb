#pragma once
// Finding widgets in a view, and where a rect sits in the world: what tests and screens use to
// reach a button by its object's name and click it in code.

#include <array>
#include <string_view>

#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/Transform.h"

namespace Host::UI {

// The first component T on `root` or below it (inactive objects included, hierarchy order) whose
// object is named `name`; nullptr when there is none.
template <class T>
T* FindWidget(const GameObject& root, std::string_view name) {
    if (root.name() == name) {
        if (T* found = root.GetComponent<T>()) return found;
    }
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (T* found = FindWidget<T>(t.GetChild(i).gameObject(), name)) return found;
    }
    return nullptr;
}

// The rect's corners in world space: lower left, upper left, upper right, lower right.
inline std::array<Vector3, 4> GetWorldCorners(const RectTransform& rect) {
    const Rect r = rect.rect();
    return {rect.TransformPoint({r.x, r.y, 0.f}), rect.TransformPoint({r.x, r.y + r.height, 0.f}),
            rect.TransformPoint({r.x + r.width, r.y + r.height, 0.f}), rect.TransformPoint({r.x + r.width, r.y, 0.f})};
}

}  // namespace Host::UI
