#pragma once
// A component that turns pointer events into lists of callbacks chosen per event kind: the
// entries a screen adds at run time ("on pointer down, do this").

#include <vector>

#include "host/core/Component.h"
#include "host/ui/Pointer.h"
#include "host/ui/WidgetEvent.h"

namespace Host::UI {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick };

class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    using TriggerEvent = WidgetEvent<const PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;

    // In the order added; every entry of the event's kind is called, in order.
    std::vector<Entry> triggers;

    void OnPointerDown(const PointerEventData& data) override { Raise(EventTriggerType::PointerDown, data); }
    void OnPointerUp(const PointerEventData& data) override { Raise(EventTriggerType::PointerUp, data); }
    void OnPointerClick(const PointerEventData& data) override { Raise(EventTriggerType::PointerClick, data); }

private:
    void Raise(EventTriggerType type, const PointerEventData& data);
};

}  // namespace Host::UI
