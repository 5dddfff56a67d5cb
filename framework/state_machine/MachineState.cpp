/*
 * Asks the parent machine whether this nested machine's most derived type is its current state;
 * without a parent it is inactive.
 */
#include "framework/state_machine/MachineState.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::StateMachine {

bool MachineState::IsActive() const {
    const MachineInterface* owner = machine();
    return owner && owner->IsCurrentState(typeid(*this));
}

}  // namespace Tallowpine::StateMachine

HOST_REGISTER_TYPE(Tallowpine::StateMachine::MachineState, Tallowpine::StateMachine::MachineBehaviour);
