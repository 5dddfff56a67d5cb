#pragma once
// How a machine holds a state: weakly for a component (it dies with its object), shared for a
// plain state object. Reads as nullptr once a component state is gone.

#include <memory>
#include <optional>
#include <typeindex>

#include "framework/state_machine/StateInterface.h"
#include "host/core/Object.h"

namespace Tallowpine::StateMachine {

class StateRef {
public:
    StateRef() = default;
    StateRef(std::type_index type, StateInterface& component, const Host::Object& object)
        : _type(type), _id(object.objectId()), _component(&component) {}
    StateRef(std::type_index type, std::shared_ptr<StateInterface> plain) : _type(type), _plain(std::move(plain)) {}

    StateInterface* get() const {
        if (_plain) return _plain.get();
        return _component && Host::Object::Find(_id) ? _component : nullptr;
    }
    // Never set (as opposed to set to a state that has died since).
    bool none() const { return !_plain && !_component; }
    // The type it was registered under.
    std::optional<std::type_index> type() const { return _type; }

private:
    std::optional<std::type_index> _type;
    Host::ObjectId _id;
    StateInterface* _component = nullptr;  // valid while _id names a live object
    std::shared_ptr<StateInterface> _plain;
};

}  // namespace Tallowpine::StateMachine
