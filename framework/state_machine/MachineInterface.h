#pragma once
// The operations every state machine offers: registration of states by exact type, deferred
// changes, queries and reset.

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/state_machine/StateInterface.h"

namespace Tallowpine::StateMachine {

class MachineInterface {
public:
    virtual ~MachineInterface() = default;

    template <class T> void SetInitialState() { SetInitialState(std::type_index(typeid(T))); }
    virtual void SetInitialState(std::type_index type) = 0;
    template <class T> void ChangeState() { ChangeState(std::type_index(typeid(T))); }
    virtual void ChangeState(std::type_index type) = 0;

    // allowBaseType: the current state is a T or derives from it at any depth.
    template <class T>
    bool IsCurrentState(bool allowBaseType = false) const {
        if (!allowBaseType) return IsCurrentState(std::type_index(typeid(T)));
        return dynamic_cast<const T*>(CurrentState()) != nullptr;
    }
    virtual bool IsCurrentState(std::type_index type) const = 0;

    // Logs "Missing State: " + the full type name when nothing is registered under the type.
    template <class T> T* GetState() { return dynamic_cast<T*>(GetState(std::type_index(typeid(T)))); }
    virtual StateInterface* GetState(std::type_index type) = 0;
    virtual StateInterface* CurrentState() const = 0;

    // A component state, registered under its run-time type; false when that type is registered.
    virtual bool AddState(StateInterface& state) = 0;
    // A plain state object, shared with the machine.
    virtual bool AddState(std::shared_ptr<StateInterface> state) = 0;
    template <class T> bool AddState(StateInterface& state) { return AddStateAs(typeid(T), state); }
    template <class T> bool AddState(std::shared_ptr<StateInterface> state) {
        return AddStateAs(typeid(T), std::move(state));
    }
    virtual bool AddStateAs(std::type_index type, StateInterface& state) = 0;
    virtual bool AddStateAs(std::type_index type, std::shared_ptr<StateInterface> state) = 0;
    // The component of that type on the machine's object, registered under it.
    virtual bool AddState(std::type_index type) = 0;

    template <class T> void RemoveState() { RemoveState(std::type_index(typeid(T))); }
    virtual void RemoveState(std::type_index type) = 0;
    template <class T> bool HasState() const { return HasState(std::type_index(typeid(T))); }
    virtual bool HasState(std::type_index type) const = 0;
    virtual void RemoveAllStates() = 0;
    virtual void Reset() = 0;

    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;
};

namespace detail {
// The typed states' view of their machine: nullptr without one, std::bad_cast when it is not an M.
template <class M>
M* MachineAs(MachineInterface* machine) {
    if (!machine) return nullptr;
    if (auto* typed = dynamic_cast<M*>(machine)) return typed;
    throw std::bad_cast();
}

// A typed state's machine, cast once per machine it is set to: the dynamic_cast compares type
// names, too dear for every call of Machine() in a frame. The owner forgets it whenever it is
// given another machine; between two sets the handle names one object, so the pointer it reads
// is that object or null.
template <class M>
class TypedMachine {
public:
    M* Resolve(MachineInterface* machine) {
        if (!machine) return nullptr;
        if (machine != from_) {
            typed_ = dynamic_cast<M*>(machine);
            from_ = machine;
        }
        if (!typed_) throw std::bad_cast();
        return typed_;
    }
    void Forget() { from_ = nullptr, typed_ = nullptr; }

private:
    MachineInterface* from_ = nullptr;
    M* typed_ = nullptr;
};
}  // namespace detail

}  // namespace Tallowpine::StateMachine
