/*
 * Delivers pointer events to UI objects: a target is first tested for reachability, then its
 * parent chain is climbed until an object with listeners for that event type is found. A click is
 * three separate deliveries, so down, up and click may each end at a different object, and each
 * repeats the reachability test.
 */
#include "host/ui/Pointer.h"

#include "host/core/GameObject.h"
#include "host/core/Listeners.h"
#include "host/ui/Canvas.h"

HOST_REGISTER_LISTENER(Host::UI::IPointerDownHandler);
HOST_REGISTER_LISTENER(Host::UI::IPointerUpHandler);
HOST_REGISTER_LISTENER(Host::UI::IPointerClickHandler);

namespace Host::UI {

namespace {

template <class I, class F>
bool Deliver(GameObject& target, F&& send) {
    if (!Pointer::CanReach(target)) return false;
    for (Transform* at = &target.transform(); at; at = at->parent()) {
        GameObject& go = at->gameObject();
        if (!go.HasListeners<I>()) continue;
        go.Notify<I>(send);
        // Stops at the first receiver and leaves the chain alone afterwards, since a callback may
        // have destroyed the objects on it.
        return true;
    }
    return false;
}

}  // namespace

bool Pointer::CanReach(const GameObject& target) {
    if (!target.activeInHierarchy() || target.isAsset()) return false;
    for (Transform* at = &target.transform(); at; at = at->parent()) {
        const GameObject& go = at->gameObject();
        // Groups are read from the target upwards, and a disabled one has no say.
        if (const auto* group = go.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
            if (!group->blocksRaycasts) return false;
            // Checked after blocksRaycasts: a group that ignores its parents can still block by
            // its own setting, but nothing above it is asked.
            if (group->ignoreParentGroups) break;
        }
    }
    const Canvas* canvas = target.GetComponentInParent<Canvas>();
    if (!canvas) return true;  // no canvas above: an object the input layer hits directly
    if (!canvas->isActiveAndEnabled()) return false;
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    // A canvas without a raycaster counts as reachable; only a raycaster that isn't running
    // blocks.
    return !raycaster || raycaster->isActiveAndEnabled();
}

bool Pointer::Down(GameObject& target, const PointerEventData& data) {
    return Deliver<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool Pointer::Up(GameObject& target, const PointerEventData& data) {
    return Deliver<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

bool Pointer::ClickOnly(GameObject& target, const PointerEventData& data) {
    return Deliver<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

bool Pointer::Click(GameObject& target, const PointerEventData& data) {
    // The handle: a receiver of the down or up event may destroy or deactivate the target.
    const Handle<GameObject> handle(&target);
    // The results of down and up are dropped, so an object that listens only for clicks still gets
    // its click.
    Down(target, data);
    if (GameObject* go = handle.get()) Up(*go, data);
    GameObject* go = handle.get();
    return go && ClickOnly(*go, data);
}

}  // namespace Host::UI
