/*
 * Holds the typed forms of reading the current state, adding a component state and testing the
 * previous one. MachineBehaviour.h includes it after the class, so its users get these bodies too.
 */
#pragma once
// Template members of MachineBehaviour.

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/state_machine/MachineBehaviour.h"
#include "host/core/TypeLookup.h"
#include "host/log/Log.h"

namespace Tallowpine::StateMachine {

template <class T>
T* MachineBehaviour::CurrentState() const {
    StateInterface* current = currentState.get();
    if (!current) return nullptr;
    if (auto* typed = dynamic_cast<T*>(current)) return typed;
    throw std::bad_cast();
}

template <class T>
bool MachineBehaviour::AddState() {
    // Tested first, so a refused call adds no component to the object.
    if (HasState(typeid(T))) return false;
    T* component = gameObject().GetComponent<T>();
    if (!component) component = &gameObject().AddComponent<T>();
    // The key is T as written, while AddState(StateInterface&) uses the object's run-time class.
    // The cast throws std::bad_cast when T is not a state.
    return AddStateAs(typeid(T), dynamic_cast<StateInterface&>(*component));
}

template <class T>
bool MachineBehaviour::IsPreviousState(bool allowBaseType) const {
    const StateInterface* previous = previousState.get();
    if (!previous) return false;
    const std::type_index type = typeid(*previous);
    if (!allowBaseType) return type == typeid(T);
    // C++ can't name a class's direct base at run time: the registry's first declared base stands in.
    const Host::TypeInfo* info = Host::TypeRegistry::Find(type);
    if (!info) {
        Host::Log::Error("IsPreviousState: state class " + Host::TypeRegistry::FullName(type) +
                         " is not registered with the type registry, so its base class is unknown");
        return false;
    }
    // Only the first declared base counts: if Run is registered with base Move, and Move with base
    // Ground, a previous Run matches Move but not Ground.
    return !info->bases.empty() && info->bases.front() == typeid(T);
}

}  // namespace Tallowpine::StateMachine
