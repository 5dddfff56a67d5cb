#pragma once
// What a machine needs of a state: entry, per-tick execute, exit, reset, and the machine it belongs to.

namespace Tallowpine::StateMachine {

class MachineInterface;

class StateInterface {
public:
    virtual ~StateInterface() = default;

    // The machine's current state is exactly of this state's run-time type.
    virtual bool IsActive() const = 0;
    virtual void SetMachine(MachineInterface* machine) = 0;
    // The machine this state was registered with; nullptr when none (or it is gone).
    virtual MachineInterface* machine() const = 0;
    // The machine as a T; nullptr without a machine; throws std::runtime_error when it is not a T.
    template <class T>
    T* GetMachine() const;

    virtual void InitializeStateMachine() = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    virtual void Reset() = 0;
};

}  // namespace Tallowpine::StateMachine
