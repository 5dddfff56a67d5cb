// Delivery of a skeleton's notifications to the ISkeletonListener components of its object.

#include "host/core/GameObject.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Host::Skeleton {

// Does nothing when the component has no object or the object has no listener, which spares the
// walk over its components.
void SkeletonAnimation::Forward(EventType type, TrackEntry& entry, const Event* e) {
    GameObject* go = gameObjectOrNull();
    if (!go || !go->HasListeners<ISkeletonListener>()) return;
    go->Notify<ISkeletonListener>([&](ISkeletonListener& l) {
        switch (type) {
        case EventType::Start: l.OnAnimationStart(*this, entry); break;
        case EventType::Complete: l.OnAnimationComplete(*this, entry); break;
        case EventType::End: l.OnAnimationEnd(*this, entry); break;
        // Only this case reads e, so it must not be null for an Event; the other types may pass
        // null.
        case EventType::Event: l.OnAnimationEvent(*this, entry, *e); break;
        // Interruptions are not passed on to listeners.
        case EventType::Interrupt: break;
        }
    });
}

}  // namespace Host::Skeleton
