// Delivery of a skeleton's notifications to the ISkeletonListener components of its object.

#include "host/core/GameObject.h"
#include "host/skeleton/SkeletonAnimation.h"

namespace Host::Skeleton {

void SkeletonAnimation::Forward(EventType type, TrackEntry& entry, const Event* e) {
    GameObject& go = gameObject();
    // By index: a listener may add components; destruction waits for the end of the frame.
    for (int i = 0; i < go.componentCount(); ++i) {
        Component& c = go.componentAt(i);
        auto* listener = dynamic_cast<ISkeletonListener*>(&c);
        if (!listener || !c.isActiveAndEnabled()) continue;
        try {
            switch (type) {
            case EventType::Start: listener->OnAnimationStart(*this, entry); break;
            case EventType::Complete: listener->OnAnimationComplete(*this, entry); break;
            case EventType::End: listener->OnAnimationEnd(*this, entry); break;
            case EventType::Event: listener->OnAnimationEvent(*this, entry, *e); break;
            case EventType::Interrupt: break;
            }
        } catch (const std::exception& ex) {
            Log::Exception(ex.what());
        }
    }
}

}  // namespace Host::Skeleton
