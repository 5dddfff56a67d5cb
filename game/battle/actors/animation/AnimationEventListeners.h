#pragma once
// The listeners of one skeleton's keyed animation events, heard through a single subscription to
// its animation state. Hurt reactions and skill steps join and leave on every hit and cast, so a
// join or leave allocates nothing once the list has held that many listeners. Delivery keeps the
// state's own rules: the listeners present when an event starts hear it, in the order they
// joined; a listener may join or leave (itself too) while it hears one, and each is guarded.

#include <vector>

#include "game/core/engines/IAnimationEngine.h"
#include "host/skeleton/Callbacks.h"

namespace Host::Skeleton {
class AnimationState;
}

namespace Framework::Character {

class AnimationEventListeners {
public:
    AnimationEventListeners() = default;
    // A copied engine hears nothing of the original's skeleton.
    AnimationEventListeners(const AnimationEventListeners&) : AnimationEventListeners() {}
    AnimationEventListeners& operator=(const AnimationEventListeners&) = delete;

    // Hears `state` from now on. Listeners that joined on another state, which has gone, are
    // dropped with it; listening again to the same state changes nothing.
    void Listen(Host::Skeleton::AnimationState& state);
    // Listens to `state` first.
    void Add(Host::Skeleton::AnimationState& state, const AnimationEventCallback& callback);
    // The first listener equal to `callback` leaves; none equal: nothing happens.
    void Remove(const AnimationEventCallback& callback);

private:
    struct Listener {
        AnimationEventCallback callback;
        bool removed = false;
    };
    void Deliver(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e);
    void Compact();

    std::vector<Listener> _listeners;
    Host::Skeleton::CallbackSubscription _subscription;
    const Host::Skeleton::AnimationState* _state = nullptr;
    int _walking = 0;
    bool _dirty = false;
};

}  // namespace Framework::Character
