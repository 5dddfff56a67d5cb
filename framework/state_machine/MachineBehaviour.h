#pragma once
// The framework's state machine: a component whose states are further components of its object or
// plain objects, registered by exact run-time type. A change only stores the next state; the next
// per-frame step exits the old state, enters the new one and executes it.

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/state_machine/MachineInterface.h"
#include "framework/state_machine/StateRef.h"
#include "framework/state_machine/StateTable.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Tallowpine::StateMachine {

class MachineBehaviour : public Host::Behaviour, public MachineInterface {
public:
    MachineBehaviour() = default;

    // The serialized starting state; set in templates by a registered class name.
    void SetStartingStateType(std::optional<std::type_index> type) { _startingState = type; }
    std::optional<std::type_index> StartingStateType() const { return _startingState; }
    bool IsInDefaultState() const;

    using MachineInterface::AddState;
    using MachineInterface::ChangeState;
    using MachineInterface::GetState;
    using MachineInterface::HasState;
    using MachineInterface::IsCurrentState;
    using MachineInterface::RemoveState;
    using MachineInterface::SetInitialState;

    void SetInitialState(std::type_index type) override;
    void ChangeState(std::type_index type) override;
    bool IsCurrentState(std::type_index type) const override;
    StateInterface* GetState(std::type_index type) override;
    StateInterface* CurrentState() const override { return currentState.get(); }
    // Throws std::bad_cast when the current state is not a T.
    template <class T> T* CurrentState() const;
    bool AddState(StateInterface& state) override;
    bool AddState(std::shared_ptr<StateInterface> state) override;
    bool AddStateAs(std::type_index type, StateInterface& state) override;
    bool AddStateAs(std::type_index type, std::shared_ptr<StateInterface> state) override;
    bool AddState(std::type_index type) override;
    // The typed form of AddState(type): the T on this object, added when there is none.
    template <class T> bool AddState();
    void RemoveState(std::type_index type) override;
    bool HasState(std::type_index type) const override;
    void RemoveAllStates() override;
    void Reset() override;
    const std::string& name() const override;
    void SetName(std::string name) override;

    // allowBaseType: the previous state's class derives directly from T (one level), so a previous
    // state of exactly T gives false. The direct base is the first base given to HOST_REGISTER_TYPE,
    // so register every state class with its direct base class first; an unregistered class gives
    // false and an error log.
    template <class T> bool IsPreviousState(bool allowBaseType = false) const;
    bool IsInEmptyState() const;

    void ChangeToEmptyState();
    void BackToDefaultState();
    void BackToPreviousState();

    // The owner calls this once its states are in place; until then the per-frame step is idle.
    virtual void InitializeStateMachine();
    // Derived machines register their code-made states here.
    virtual void AddStatesManually() {}
    // The per-frame step, run from Update. An override calls it from its own step.
    virtual void UpdateMachine();

    StateInterface* PreviousState() const { return previousState.get(); }
    StateInterface* NextState() const { return nextState.get(); }
    StateInterface* InitialState() const { return initialState.get(); }
    bool OnEnter() const { return onEnter; }
    bool OnExit() const { return onExit; }
    bool IsInitialized() const { return isInitialized; }
    // Registered types in registration order.
    std::vector<std::type_index> StateTypes() const;

    static void DeclareFields(Host::TypeBuilder<MachineBehaviour>& builder);

protected:
    void Update() override { UpdateMachine(); }
    // Whether a component of this object is this machine itself (a machine is never its own state).
    virtual bool IsSelf(const StateInterface& state) const;

    std::optional<std::type_index> _startingState;
    Host::RuntimeOnly<StateRef> previousState;
    Host::RuntimeOnly<StateRef> currentState;
    Host::RuntimeOnly<StateRef> nextState;
    Host::RuntimeOnly<StateRef> initialState;
    Host::RuntimeOnly<bool> onEnter;
    Host::RuntimeOnly<bool> onExit;
    Host::RuntimeOnly<bool> isInitialized;

private:
    Host::RuntimeOnly<StateTable> states;
};

}  // namespace Tallowpine::StateMachine

#include "framework/state_machine/MachineBehaviourImpl.h"
