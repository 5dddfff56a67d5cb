/*
 * Places a rectangle relative to its parent's rectangle through anchors, a pivot and a size delta.
 * What is stored is the ordinary local position; the anchored position is derived by subtracting a
 * reference point inside the parent's rect. That point moves when the parent's rect changes, so
 * Set, KeepAnchored and the offset setters run inside KeepingDescendants, which records the
 * anchored positions below and writes them back afterwards.
 */
#include "host/core/RectTransform.h"

#include <utility>
#include <vector>

#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Host {

// The point between the anchors picked by the pivot, in the parent's local space. For a parent
// rect with x -50 and width 100, anchors 0.5 to 1 and pivot 0.5 give 0.75, hence -50 + 75 = 25.
// Without a rect parent it is zero, and the anchored position equals the local one.
Vector2 RectTransform::AnchorReference() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    if (!parentRect) return {};
    const Rect p = parentRect->rect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {p.x + p.width * ax, p.y + p.height * ay};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 local = localPosition();
    const Vector2 ref = AnchorReference();
    return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    const Vector2 ref = AnchorReference();
    SetLocalPosition({ref.x + v.x, ref.y + v.y, localPosition().z});
}

namespace {

void CollectAnchored(const GameObject& go, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (int i = 0; i < go.transform().childCount(); ++i) {
        GameObject& child = go.transform().GetChild(i).gameObject();
        RectTransform* rect = child.rectTransform();
        // Skips the whole branch: a rect below a plain Transform has a zero reference, so no
        // change further up shifts it.
        if (!rect) continue;
        out.emplace_back(rect, rect->anchoredPosition());
        CollectAnchored(child, out);
    }
}

// Runs a change of `self`'s rect and puts every rect descendant back at its anchored position
// (pre-order: a parent is settled before its children read its rect).
template <class F>
void KeepingDescendants(RectTransform& self, F&& change) {
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Without a game object there are no descendants to record, but the change still runs.
    if (self.gameObjectOrNull()) CollectAnchored(self.gameObject(), kept);
    change();
    for (auto& [rect, anchored] : kept) rect->SetAnchoredPosition(anchored);
}

}  // namespace

// Leaves the local position alone, so this rect's own anchored position may read differently
// afterwards; KeepAnchored instead moves the rect to hold it.
void RectTransform::Set(Vector2& field, Vector2 value) {
    KeepingDescendants(*this, [&] {
        field = value;
        MarkChanged();
    });
}

void RectTransform::KeepAnchored(Vector2& field, Vector2 value) {
    KeepingDescendants(*this, [&] {
        // Must be read before the field changes, because the reference point depends on the
        // anchors and pivot.
        const Vector2 anchored = anchoredPosition();
        field = value;
        SetAnchoredPosition(anchored);  // moves the counter too
    });
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The upper corner stays; size and position follow the lower one.
    KeepingDescendants(*this, [&] {
        const Vector2 max = offsetMax();
        sizeDelta_ = max - v;
        // The pivot lies its fraction of the size above the lower corner: with the upper corner at
        // 110 and v at 10, the size is 100 and a pivot of 0.5 gives 60.
        SetAnchoredPosition(v + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y});
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    KeepingDescendants(*this, [&] {
        const Vector2 min = offsetMin();
        sizeDelta_ = v - min;
        SetAnchoredPosition(min + Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y});
    });
}

// Computed afresh up the chain of rect parents, with the pivot as origin. A parent width of 200,
// anchors 0.25 to 0.75 and a size delta of 20 give width 120, and pivot 0.5 puts x at -60.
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

// A plain Transform as source leaves the anchors, pivot and size unchanged; the base placement is
// copied either way.
void RectTransform::CopyPlacementFrom(const Transform& other) {
    if (const auto* o = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = o->anchorMin_;
        anchorMax_ = o->anchorMax_;
        pivot_ = o->pivot_;
        sizeDelta_ = o->sizeDelta_;
    }
    Transform::CopyPlacementFrom(other);
}

}  // namespace Host

HOST_REGISTER_TYPE(Host::RectTransform, Host::Transform);
