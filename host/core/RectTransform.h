#pragma once
// The transform of a UI object: anchors in the parent's rect, a pivot, an anchored position and a
// size delta, as the UI toolkit lays them out. The anchored position is the local position seen
// from the anchors' reference point, so moving one moves the other. Every setter moves the change
// counter.

#include "host/core/Transform.h"

namespace Host {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Transform {
public:
    // Anchors and pivot keep the anchored position: the object moves with its reference point.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { KeepAnchored(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { KeepAnchored(anchorMax_, v); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { KeepAnchored(pivot_, v); }
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

    // Corners relative to the anchors: lower left and upper right.
    Vector2 offsetMin() const { return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
    Vector2 offsetMax() const { return offsetMin() + sizeDelta_; }
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rect in local space around the pivot: the parent rect's anchored span plus the size delta.
    Rect rect() const;

protected:
    void CopyPlacementFrom(const Transform& other) override;

private:
    friend class GameObject;
    RectTransform() = default;

    // A change of this rect keeps every rect descendant's anchored position, as a layout would.
    void Set(Vector2& field, Vector2 value);
    void KeepAnchored(Vector2& field, Vector2 value);
    // Where the anchors put the pivot in the parent's local space: (0, 0) without a rect parent.
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace Host
