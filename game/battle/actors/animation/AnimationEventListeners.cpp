#include "game/battle/actors/animation/AnimationEventListeners.h"

#include <exception>

#include "host/log/Log.h"
#include "host/skeleton/AnimationState.h"

namespace Framework::Character {

namespace {
// Listeners an engine's skeleton has at once in a busy fight (its states, a hurt, a skill's steps):
// room for them up front, so the first hits and casts don't grow the list.
constexpr std::size_t kUsualListeners = 8;
}  // namespace

void AnimationEventListeners::Listen(Host::Skeleton::AnimationState& state) {
    if (_state == &state && _subscription.active()) return;
    if (_walking > 0) {
        for (Listener& listener : _listeners) listener.removed = true;
        _dirty = !_listeners.empty();
    } else {
        _listeners.clear();
        _dirty = false;
    }
    if (_listeners.capacity() < kUsualListeners) _listeners.reserve(kUsualListeners);
    _state = &state;
    _subscription = state.onEvent.Subscribe(
        [this](Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) { Deliver(entry, e); });
}

void AnimationEventListeners::Add(Host::Skeleton::AnimationState& state,
                                  const AnimationEventCallback& callback) {
    Listen(state);
    _listeners.push_back({callback});
}

void AnimationEventListeners::Remove(const AnimationEventCallback& callback) {
    for (Listener& listener : _listeners)
        if (!listener.removed && listener.callback == callback) {
            listener.removed = true;
            _dirty = true;
            Compact();
            return;
        }
}

void AnimationEventListeners::Deliver(Host::Skeleton::TrackEntry& entry, const Host::Skeleton::Event& e) {
    // Objects are destroyed at the end of the frame, never while their skeleton plays, so the
    // list outlives the walk.
    ++_walking;
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
        if (_listeners[i].removed) continue;
        // A copy: a listener joining now may move the list.
        const AnimationEventCallback callback = _listeners[i].callback;
        try {
            callback(entry, e);
        } catch (const std::exception& error) {
            Host::Log::Exception(error.what());
        } catch (...) {
            Host::Log::Exception("unknown exception in a skeleton callback");
        }
    }
    --_walking;
    Compact();
}

void AnimationEventListeners::Compact() {
    if (_walking > 0 || !_dirty) return;
    std::erase_if(_listeners, [](const Listener& listener) { return listener.removed; });
    _dirty = false;
}

}  // namespace Framework::Character
