/*
 * Walks the machine object's components in index order and adds one only when none fits, so
 * repeated calls reuse the existing state.
 */
#include "framework/state_machine/StateComponents.h"

#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"

namespace Tallowpine::StateMachine {

Host::Component* FindOrAddStateComponent(Host::GameObject& machineObject, std::type_index type) {
    for (int i = 0; i < machineObject.componentCount(); ++i) {
        Host::Component& candidate = machineObject.componentAt(i);
        // When several components fit, the lowest index wins, so reordering them can change the
        // state used.
        if (Host::TypeRegistry::IsA(typeid(candidate), type)) return &candidate;
    }
    if (Host::Component* added = machineObject.AddComponent(type)) return added;
    // Not creatable by type (abstract or unregistered); the engine has logged why.
    Host::Log::Error("No state component " + Host::TypeRegistry::ShortName(type) + " on machine " + machineObject.name());
    return nullptr;
}

}  // namespace Tallowpine::StateMachine
