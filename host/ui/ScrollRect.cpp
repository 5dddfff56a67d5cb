/*
 * Converts between the content's anchored position and a normalized scroll position, using the
 * length of content that the viewport can't show on each axis. The normalized value isn't stored
 * but worked out from the rects when asked for, so resizing one can change it without an event.
 * Moves made here pass through SetContentPosition, which notifies the listeners.
 */
#include "host/ui/ScrollRect.h"

#include <algorithm>

#include "host/core/GameObject.h"
#include "host/core/RectTransform.h"
#include "host/core/TypeRegistry.h"

namespace Host::UI {

// The content's top left corner sits at the viewport's top left at (0, 1); scrolling moves the
// content up (y grows) and left (x shrinks) by the part of it that does not fit.
Vector2 ScrollRect::ViewSize() const {
    const RectTransform* view = viewport.get();
    // Without a viewport the scroll rect's own rectangle serves as the view.
    if (!view) view = gameObject().rectTransform();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.width, r.height};
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return {};
    const Rect r = c->rect();
    const Vector2 view = ViewSize();
    const float hiddenX = r.width - view.x, hiddenY = r.height - view.y;
    const Vector2 at = c->anchoredPosition();
    const float x = hiddenX > 0.f ? std::clamp(-at.x / hiddenX, 0.f, 1.f) : 0.f;
    // Content 1000 high in a view of 400 hides 600, so y = 150 reads as 1 - 150 / 600 = 0.75.
    // Content that fits reads as 1, the top, which also avoids dividing by zero.
    const float y = hiddenY > 0.f ? std::clamp(1.f - at.y / hiddenY, 0.f, 1.f) : 1.f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect r = c->rect();
    const Vector2 view = ViewSize();
    const float hiddenX = std::max(0.f, r.width - view.x), hiddenY = std::max(0.f, r.height - view.y);
    Vector2 at = c->anchoredPosition();
    // An axis that is switched off keeps its present offset.
    if (horizontal) at.x = -std::clamp(position.x, 0.f, 1.f) * hiddenX;
    if (vertical) at.y = (1.f - std::clamp(position.y, 0.f, 1.f)) * hiddenY;
    SetContentPosition(at);
}

void ScrollRect::SetContentPosition(Vector2 anchoredPosition) {
    RectTransform* c = content.get();
    if (!c) return;
    // An unchanged position raises no event, so a listener that sets the same position again
    // doesn't recurse.
    if (c->anchoredPosition() == anchoredPosition) return;
    c->SetAnchoredPosition(anchoredPosition);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::DeclareFields(TypeBuilder<ScrollRect>& builder) {
    builder.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::ScrollRect, Host::Behaviour);
