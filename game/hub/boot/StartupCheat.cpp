/*
 * Registers StartupCheat with the type registry, along with its base CheatButtons.
 */
#include "game/hub/boot/StartupCheat.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::StartupCheat, Framework::CheatButtons);
