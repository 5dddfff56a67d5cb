#pragma once
// The do-nothing state every machine knows. One shared instance; its machine is the machine that
// registered it last.

#include <memory>

#include "framework/state_machine/MachineInterface.h"
#include "host/core/Handle.h"

namespace Tallowpine::StateMachine {

class EmptyState : public StateInterface {
public:
    static const std::shared_ptr<EmptyState>& NullState();

    bool IsActive() const override { return false; }
    void SetMachine(MachineInterface* machine) override { _machine = machine; }
    MachineInterface* machine() const override { return _machine.get(); }
    void InitializeStateMachine() override {}
    void Enter() override {}
    void Execute() override {}
    void Exit() override {}
    void Reset() override {}

private:
    Host::Handle<MachineInterface> _machine;
};

}  // namespace Tallowpine::StateMachine
