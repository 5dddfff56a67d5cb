#include "host/core/RectTransform.h"

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Host {

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper corner stays; size and position follow the lower one.
    const Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    MarkChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
    MarkChanged();
}

Rect RectTransform::rect() const {
    Vector2 span{};
    if (const Transform* up = parent()) {
        if (const auto* parentRect = dynamic_cast<const RectTransform*>(up)) {
            const Rect p = parentRect->rect();
            span = {p.width * (anchorMax_.x - anchorMin_.x), p.height * (anchorMax_.y - anchorMin_.y)};
        }
    }
    const float width = span.x + sizeDelta_.x;
    const float height = span.y + sizeDelta_.y;
    return {-pivot_.x * width, -pivot_.y * height, width, height};
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        anchoredPosition_ = o->anchoredPosition_;
        sizeDelta_ = o->sizeDelta_;
    }
    Transform::CopyPlacementFrom(other);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::RectTransform, Host::Transform);
