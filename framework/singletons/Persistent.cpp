/*
 * Registers the persistent behaviour with the host's type registry as a Behaviour.
 */
#include "framework/singletons/Persistent.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Tallowpine::Singletons::Persistent, Host::Behaviour);
