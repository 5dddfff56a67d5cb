/*
 * Declares the name and colour fields of named components, has AutoGC reclaim memory as it wakes,
 * and registers three component types with Host::Behaviour as their base.
 */
#include "framework/util/SceneletHelpers.h"

#include "host/core/Serialization.h"
#include "host/core/TypeRegistry.h"
#include "host/ui/Layers.h"

namespace Tallowpine::Util {

void NamedScenelet::DeclareFields(Host::TypeBuilder<NamedScenelet>& builder) {
    builder.Field("scriptName", &NamedScenelet::scriptName).Field("scriptNameColor", &NamedScenelet::scriptNameColor);
}

void AutoGC::Awake() { Host::Memory::Reclaim(); }

}  // namespace Tallowpine::Util

HOST_REGISTER_TYPE(Tallowpine::Util::NamedScenelet, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::AutoGC, Host::Behaviour);
HOST_REGISTER_TYPE(Tallowpine::Util::TestCompression, Host::Behaviour);
