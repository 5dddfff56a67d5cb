/*
 * Wires plain callbacks into UI event triggers and scrolls content to a chosen element. The two
 * functions share no state; each changes the component it is handed.
 */
#include "framework/util/GraphicExtensions.h"

#include "host/core/GameObject.h"
#include "host/ui/Canvas.h"

namespace Tallowpine::Util {

Host::ListenerToken EventTriggerExtension::AddEntry(Host::UI::EventTrigger& trigger,
                                                    Host::UI::EventTriggerType triggerType,
                                                    std::function<void()> callback) {
    Host::UI::EventTrigger::Entry entry;
    entry.eventID = triggerType;
    // The listener is registered while the entry is still local, because the next step moves the
    // entry into the trigger's list.
    Host::ListenerToken token =
        entry.callback.AddListener([callback = std::move(callback)](const Host::UI::PointerEventData&) {
            if (callback) callback();
        });
    trigger.triggers.push_back(std::move(entry));
    return token;
}

void ScrollRectExtension::SnapTo(Host::UI::ScrollRect& scroll, Host::RectTransform& target) {
    Host::UI::Canvas::ForceUpdateCanvases();
    Host::RectTransform* content = scroll.content.get();
    // A scroll view without content is left as it is, though the canvases have been updated by
    // then.
    if (!content) return;
    const Host::Transform& view = scroll.transform();
    const Host::Vector3 contentAt = view.InverseTransformPoint(content->position());
    const Host::Vector3 targetAt = view.InverseTransformPoint(target.position());
    // Both points are in the view's space, so their difference is the content's offset from the
    // target: content at (0, 50) and target at (0, -150) give an anchored position of (0, 200).
    content->SetAnchoredPosition((contentAt - targetAt).xy());
}

}  // namespace Tallowpine::Util
