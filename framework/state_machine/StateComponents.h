#pragma once
// States that are components of the machine's own object: the one of `type` (or derived from it)
// already there, else a new one added by type. Shared by every machine kind.

#include <typeindex>

#include "host/core/GameObject.h"

namespace Tallowpine::StateMachine {

// nullptr (and an error log naming the machine) when none is there and none can be made.
Host::Component* FindOrAddStateComponent(Host::GameObject& machineObject, std::type_index type);

}  // namespace Tallowpine::StateMachine
