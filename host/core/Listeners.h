#pragma once
// Typed listener lists on scene objects. A listener interface (contacts, pointer events, animation
// events...) is a plain abstract class registered once with HOST_REGISTER_LISTENER; every
// behaviour that implements it joins its object's list when it is enabled and leaves it when it is
// disabled or dies, as with the update list. A sender calls GameObject::Notify<I>: no component
// scan, no name lookup, no allocation.

#include <typeindex>
#include <vector>

namespace Host {

class Component;

namespace detail {

using ListenerCast = void* (*)(Component&);  // the component as the interface, or nullptr

int RegisterListenerKind(std::type_index type, ListenerCast cast);

template <class I>
struct ListenerKindId {
    static inline int value = -1;  // set by the registration; constant-initialised before it
};

// The kinds a component's dynamic type implements, with the pointers to give the senders.
struct JoinedKind {
    int kind;
    void* listener;
};
void KindsOf(Component& component, std::vector<JoinedKind>& out);

}  // namespace detail

template <class I>
struct ListenerRegistration {
    ListenerRegistration() {
        detail::ListenerKindId<I>::value = detail::RegisterListenerKind(
            typeid(I), [](Component& c) -> void* { return dynamic_cast<I*>(&c); });
    }
};

}  // namespace Host

#define HOST_LISTENER_CONCAT_(a, b) a##b
#define HOST_LISTENER_CONCAT(a, b) HOST_LISTENER_CONCAT_(a, b)
// At namespace scope in one .cpp per interface.
#define HOST_REGISTER_LISTENER(Interface)                                                   \
    [[maybe_unused]] static const ::Host::ListenerRegistration<Interface> HOST_LISTENER_CONCAT( \
        hostListenerRegistration_, __COUNTER__)
