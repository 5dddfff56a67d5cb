#pragma once
// Layout groups and the content-size fitter, as far as the screens read them back: a group stacks
// its active children along one axis (or in a grid) when the layout is forced, and a fitter sizes
// its rect to what its group needs. Switching one off leaves the children where they are.

#include "host/core/Component.h"
#include "host/math/Vector.h"

namespace Host {
class RectTransform;
template <class T> class TypeBuilder;
}

namespace Host::UI {

struct Padding {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

class LayoutGroup : public Behaviour {
public:
    Padding padding;

    // Places the children; returns the size (width, height) they need with the padding.
    virtual Vector2 Arrange(RectTransform& rect) = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
};

// Children from the top down (vertical) or from the left (horizontal), each at its own size,
// anchored at the top left corner.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    Vector2 Arrange(RectTransform& rect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

// Rows of cells of one size, left to right, then top down; `constraintCount` columns (0: as many
// as fit the width).
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing{};
    int constraintCount = 0;

    Vector2 Arrange(RectTransform& rect) override;
};

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

class LayoutRebuilder {
public:
    // Arranges the running layout groups of the rect's subtree, children first (a group needs
    // its children's fitted sizes), and applies the fitters.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
};

}  // namespace Host::UI
