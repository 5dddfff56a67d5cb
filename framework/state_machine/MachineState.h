#pragma once
// A machine that is itself a state of another machine. It steps its own states every frame whether
// or not it is its parent's current state; as a state its Enter, Execute and Exit do nothing.

#include <typeinfo>

#include "framework/state_machine/MachineBehaviour.h"
#include "framework/state_machine/StateInterface.h"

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
    M* Machine() const { return detail::MachineAs<M>(machine()); }
};

}  // namespace Tallowpine::StateMachine

#include "framework/state_machine/GetMachine.h"
