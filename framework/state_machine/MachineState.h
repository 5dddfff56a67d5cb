#pragma once
// A machine that is itself a state of another machine. It steps its own states every frame whether
// or not it is its parent's current state; as a state its Enter, Execute and Exit do nothing.

#include <typeinfo>

#include "framework/state_machine/MachineBehaviour.h"
#include "framework/state_machine/StateInterface.h"
#include "host/core/RuntimeOnly.h"

namespace Tallowpine::StateMachine {

class MachineState : public MachineBehaviour, public StateInterface {
public:
    bool IsActive() const override;
    void SetMachine(MachineInterface* machine) override { _machine = machine; }
    MachineInterface* machine() const override { return _machine.get(); }
    // The machine's own initialization and reset serve as the state's.
    void InitializeStateMachine() override { MachineBehaviour::InitializeStateMachine(); }
    void Reset() override { MachineBehaviour::Reset(); }
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}

    void RemapHandles(const Host::HandleRemap& remap) override { remap.Remap(_machine); }

private:
    Host::Handle<MachineInterface> _machine;
};

template <class M>
class TypedMachineState : public MachineState {
public:
    M* Machine() const { return _typedMachine.Resolve(machine()); }
    void SetMachine(MachineInterface* machine) override {
        MachineState::SetMachine(machine);
        _typedMachine.Forget();
    }
    void RemapHandles(const Host::HandleRemap& remap) override {
        MachineState::RemapHandles(remap);
        _typedMachine.Forget();
    }

private:
    mutable Host::RuntimeOnly<detail::TypedMachine<M>> _typedMachine;
};

}  // namespace Tallowpine::StateMachine

#include "framework/state_machine/GetMachine.h"
