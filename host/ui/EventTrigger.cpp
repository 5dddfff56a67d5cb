#include "host/ui/EventTrigger.h"

#include "host/core/TypeRegistry.h"

namespace Host::UI {

void EventTrigger::Raise(EventTriggerType type, const PointerEventData& data) {
    // By index, and over the entries there were: a callback may add entries. Invoke walks its own
    // snapshot, so a reallocation under it is harmless.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        triggers[i].callback.Invoke(data);
    }
}

}  // namespace Host::UI

HOST_REGISTER_TYPE(Host::UI::EventTrigger, Host::Behaviour);
