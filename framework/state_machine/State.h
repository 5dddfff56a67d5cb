#pragma once
// Base of component states. Every hook does nothing here; a state overrides the ones it needs.

#include <typeinfo>

#include "framework/state_machine/GetMachine.h"
#include "framework/state_machine/MachineInterface.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::StateMachine {

class State : public Host::Behaviour, public StateInterface {
public:
    bool IsActive() const override;
    void SetMachine(MachineInterface* machine) override { _machine = machine; }
    MachineInterface* machine() const override { return _machine.get(); }
    void InitializeStateMachine() override {}
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
    void Reset() override {}

    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(_machine); }

private:
    Host::Handle<MachineInterface> _machine;
};

// A state that knows its machine's type: Machine() is the machine as an M, nullptr without one,
// and throws std::bad_cast when the machine is not an M.
template <class M>
class TypedState : public State {
public:
    M* Machine() const { return _typedMachine.Resolve(machine()); }
    void SetMachine(MachineInterface* machine) override {
        State::SetMachine(machine);
        _typedMachine.Forget();
    }
    void RemapHandles(const Host::HandleRemap& remap) override {
        State::RemapHandles(remap);
        _typedMachine.Forget();
    }

private:
    mutable Host::RuntimeOnly<detail::TypedMachine<M>> _typedMachine;
};

}  // namespace Tallowpine::StateMachine
