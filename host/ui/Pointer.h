#pragma once
// Pointer events: what a touch does to the UI. Receivers implement the listener interfaces below
// and get the events through their object's listener lists; `Pointer` is how the input layer (and
// a test) sends them. Nothing draws, so nothing is hit-tested: the sender names the object.

#include "host/math/Vector.h"

namespace Host {
class GameObject;
}

namespace Host::UI {

struct PointerEventData {
    Vector2 position{};  // screen pixels
    int pointerId = 0;
    int clickCount = 1;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class Pointer {
public:
    // Whether a touch on the object reaches the UI at all: the object is active, its canvas is
    // enabled, that canvas's raycaster (when it has one) is enabled and no canvas group above it
    // stops raycasts.
    static bool CanReach(const GameObject& target);

    // Each event goes to the first object, from the target up its parents, with receivers of that
    // event, as a touch bubbles up to the button that holds the touched label. False when the
    // touch can't reach the target or nobody received it.
    static bool Down(GameObject& target, const PointerEventData& data = {});
    static bool Up(GameObject& target, const PointerEventData& data = {});
    static bool ClickOnly(GameObject& target, const PointerEventData& data = {});
    // A whole tap: down, up, then click. True when the click was received.
    static bool Click(GameObject& target, const PointerEventData& data = {});
};

}  // namespace Host::UI
