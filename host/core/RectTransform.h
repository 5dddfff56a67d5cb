#pragma once
// The transform of a UI object: anchors in the parent's rect, a pivot, an anchored position and a
// size delta, as the UI toolkit lays them out. Every setter moves the change counter.

#include "host/core/Transform.h"

namespace Host {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool operator==(const Rect&) const = default;
};

class RectTransform final : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { Set(pivot_, v); }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { Set(anchoredPosition_, v); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

    // Corners relative to the anchors: lower left and upper right.
    Vector2 offsetMin() const { return anchoredPosition_ - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y}; }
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

    void Set(Vector2& field, Vector2 value) {
        field = value;
        MarkChanged();
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
};

}  // namespace Host
