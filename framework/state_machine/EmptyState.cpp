/*
 * Creates the shared do-nothing state on the first call and returns that same object afterwards.
 */
#include "framework/state_machine/EmptyState.h"

namespace Tallowpine::StateMachine {

const std::shared_ptr<EmptyState>& EmptyState::NullState() {
    static const std::shared_ptr<EmptyState> nullState = std::make_shared<EmptyState>();
    return nullState;
}

}  // namespace Tallowpine::StateMachine
