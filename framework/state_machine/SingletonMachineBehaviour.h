#pragma once
// A state machine that is also the one scene-wide instance of T, through the same registry and the
// same facade as SingletonScenelet<T>.

#include "framework/singletons/SingletonFacade.h"
#include "framework/state_machine/MachineBehaviour.h"

namespace Tallowpine::StateMachine {

// Instance() logs "No singleton component ..." when none can be found or created.
template <class T>
using SingletonMachineBehaviour = Singletons::SingletonFacade<T, MachineBehaviour, true>;

}  // namespace Tallowpine::StateMachine
