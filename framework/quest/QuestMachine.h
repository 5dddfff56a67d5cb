#pragma once
// The quest's own state machine: the registration and queries of the framework's machine, but with
// no per-frame step: every change of state happens at once, inside the call that asks for it.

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

namespace Tallowpine::Quest {

class QuestMachine : public Host::Behaviour, public StateMachine::MachineInterface {
public:
    QuestMachine() = default;

    using MachineInterface::AddState;
    using MachineInterface::ChangeState;
    using MachineInterface::GetState;
    using MachineInterface::HasState;
    using MachineInterface::RemoveState;
    using MachineInterface::SetInitialState;

    // There is no initial state: the quest enters its first state itself.
    void SetInitialState(std::type_index) override {}
    // Logs "Missing state <T> on machine <name>" for an unregistered T and changes nothing.
    void ChangeState(std::type_index type) override;
    bool IsCurrentState(std::type_index type) const override;
    // allowBaseType: the current state's class derives directly from T (one level, read from the
    // type registry's first declared base).
    template <class T> bool IsCurrentState(bool allowBaseType = false) const;
    // No log: an unregistered type gives nullptr.
    StateMachine::StateInterface* GetState(std::type_index type) override;
    StateMachine::StateInterface* CurrentState() const override { return currentState.get(); }
    StateMachine::StateInterface* NextState() const { return nextState.get(); }
    bool AddState(StateMachine::StateInterface& state) override;
    bool AddState(std::shared_ptr<StateMachine::StateInterface> state) override;
    bool AddStateAs(std::type_index type, StateMachine::StateInterface& state) override;
    bool AddStateAs(std::type_index type, std::shared_ptr<StateMachine::StateInterface> state) override;
    bool AddState(std::type_index type) override;
    void RemoveState(std::type_index type) override;
    bool HasState(std::type_index type) const override;
    void RemoveAllStates() override;
    // Entry pending again, every state reset; the current state stays.
    void Reset() override;
    const std::string& name() const override;
    void SetName(std::string name) override;

    virtual void AddStatesManually() {}
    virtual void InitializeStateMachine();
    // Pending change: exit, switch, entry; else a pending entry; then execute. Only ChangeState runs it.
    void UpdateState();

    bool OnEnter() const { return onEnter; }
    bool OnExit() const { return onExit; }
    bool IsInitialized() const { return isInitialized; }

protected:
    Host::RuntimeOnly<StateMachine::StateRef> currentState;
    Host::RuntimeOnly<StateMachine::StateRef> nextState;
    Host::RuntimeOnly<bool> onEnter;
    Host::RuntimeOnly<bool> onExit;
    Host::RuntimeOnly<bool> isInitialized;

private:
    bool DirectBaseOfCurrentIs(std::type_index base) const;

    Host::RuntimeOnly<StateMachine::StateTable> states;
};

template <class T>
bool QuestMachine::IsCurrentState(bool allowBaseType) const {
    return allowBaseType ? DirectBaseOfCurrentIs(typeid(T)) : IsCurrentState(std::type_index(typeid(T)));
}

}  // namespace Tallowpine::Quest
