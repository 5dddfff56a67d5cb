/*
 * Asks the owning machine whether this component's most derived type is current; a state without a
 * machine is inactive.
 */
#include "framework/state_machine/State.h"

#include "host/core/TypeRegistry.h"

namespace Tallowpine::StateMachine {

bool State::IsActive() const {
    const MachineInterface* owner = machine();
    return owner && owner->IsCurrentState(typeid(*this));
}

}  // namespace Tallowpine::StateMachine

HOST_REGISTER_TYPE(Tallowpine::StateMachine::State, Host::Behaviour);
