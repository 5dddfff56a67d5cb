#pragma once
// A scroll view: a content rect moved inside a viewport. Headless there is no drag; code sets the
// content position or the normalised position, and layouts are forced through the canvas.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/ui/WidgetEvent.h"

namespace Host {
class RectTransform;
template <class T> class TypeBuilder;
}

namespace Host::UI {

class ScrollRect : public Behaviour {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: the scroll rect's own rect
    bool horizontal = true;
    bool vertical = true;
    Vector2 velocity{};

    WidgetEvent<Vector2> onValueChanged;  // the normalised position after a move

    // 0..1 per axis: x 0 shows the content's left edge, y 1 its top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    // Moves the content (anchored position) and tells the listeners.
    void SetContentPosition(Vector2 anchoredPosition);
    void StopMovement() { velocity = {}; }

    static void DeclareFields(TypeBuilder<ScrollRect>& builder);

private:
    Vector2 ViewSize() const;
};

}  // namespace Host::UI
