/*
 * Arranges a subtree of rects from the leaves up: each rect's active children are rebuilt first,
 * then its own layout group places them and reports the size they need, and a fitter on the same
 * object may take that size over. The groups read child sizes straight from the rects, so this
 * order is what lets a parent see sizes its children's fitters have just set. Nothing here runs by
 * itself; a layout changes only when a rebuild is forced.
 */
#include "host/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"

namespace Host::UI {

namespace {

// Pins a child at the top left corner of its parent with its top left corner at `topLeft`.
void Place(RectTransform& child, Vector2 topLeft) {
    const Vector2 size = child.sizeDelta();
    const Vector2 pivot = child.pivot();
    child.SetAnchorMin({0.f, 1.f});
    child.SetAnchorMax({0.f, 1.f});
    // The anchored position locates the pivot, not the corner, so the pivot's offset is added. A
    // 100 x 40 child with pivot (0.5, 0.5) and its corner at (10, -20) gets (60, -40); y grows
    // upwards, hence the 1 - pivot.y.
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, topLeft.y - size.y * (1.f - pivot.y)});
}

template <class F>
void ForEachLaidOutChild(RectTransform& rect, F&& f) {
    for (int i = 0; i < rect.childCount(); ++i) {
        Transform& child = rect.GetChild(i);
        // An inactive child takes no slot and no spacing, so the ones after it close the gap.
        if (!child.gameObject().activeSelf()) continue;
        if (auto* childRect = child.gameObject().rectTransform()) f(*childRect);
    }
}

void Rebuild(RectTransform& rect) {
    for (int i = 0; i < rect.childCount(); ++i) {
        if (auto* child = rect.GetChild(i).gameObject().rectTransform(); child && child->gameObject().activeSelf())
            Rebuild(*child);
    }
    // The children above are rebuilt even if this rect has no running group, so groups deeper down
    // are still reached. The fitter below acts only on a size its own object's group returned.
    auto* group = rect.gameObject().GetComponent<LayoutGroup>();
    if (!group || !group->isActiveAndEnabled()) return;
    const Vector2 needed = group->Arrange(rect);
    auto* fitter = rect.gameObject().GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->isActiveAndEnabled()) return;
    Vector2 size = rect.sizeDelta();
    // An unconstrained axis keeps the size it had.
    if (fitter->horizontalFit == FitMode::PreferredSize) size.x = needed.x;
    if (fitter->verticalFit == FitMode::PreferredSize) size.y = needed.y;
    rect.SetSizeDelta(size);
}

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& rect) {
    float along = 0.f;
    float across = 0.f;
    int count = 0;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        // Spacing goes in before every child but the first, so none trails the last one: sizes 50
        // and 30 with spacing 10 add up to 90.
        if (count++ > 0) along += spacing;
        const Vector2 size = child.sizeDelta();
        if (vertical_) {
            Place(child, {padding.left, -(padding.top + along)});
            along += size.y;
            across = std::max(across, size.x);
        } else {
            Place(child, {padding.left + along, -padding.top});
            along += size.x;
            across = std::max(across, size.y);
        }
    });
    const float width = vertical_ ? across : along;
    const float height = vertical_ ? along : across;
    return {width + padding.left + padding.right, height + padding.top + padding.bottom};
}

Vector2 GridLayoutGroup::Arrange(RectTransform& rect) {
    int columns = constraintCount;
    if (columns <= 0) {
        const float inner = rect.rect().width - padding.left - padding.right;
        // n cells need n - 1 gaps, so one extra gap is added before dividing: an inner width of
        // 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. At least one column is
        // kept, since the index is divided by this count below.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    }
    int index = 0;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        const int column = index % columns, row = index / columns;
        // The cell size is set first because Place reads the child's size to work out the pivot
        // offset.
        child.SetSizeDelta(cellSize);
        Place(child, {padding.left + static_cast<float>(column) * (cellSize.x + spacing.x),
                      -(padding.top + static_cast<float>(row) * (cellSize.y + spacing.y))});
        ++index;
    });
    const int usedColumns = std::min(index, columns);
    // Rounds up so that a part-filled last row counts: 7 children in 3 columns make (7 + 2) / 3 =
    // 3 rows.
    const int rows = index == 0 ? 0 : (index + columns - 1) / columns;
    // With no cells the gap term would be negative, so an empty grid needs only its padding.
    auto span = [](int n, float cell, float gap) { return n == 0 ? 0.f : static_cast<float>(n) * cell + static_cast<float>(n - 1) * gap; };
    return {span(usedColumns, cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect); }

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::LayoutGroup, Host::Behaviour);
HOST_REGISTER_TYPE(Host::UI::HorizontalOrVerticalLayoutGroup, Host::UI::LayoutGroup);
HOST_REGISTER_TYPE(Host::UI::VerticalLayoutGroup, Host::UI::HorizontalOrVerticalLayoutGroup);
HOST_REGISTER_TYPE(Host::UI::HorizontalLayoutGroup, Host::UI::HorizontalOrVerticalLayoutGroup);
HOST_REGISTER_TYPE(Host::UI::GridLayoutGroup, Host::UI::LayoutGroup);
HOST_REGISTER_TYPE(Host::UI::ContentSizeFitter, Host::Behaviour);
