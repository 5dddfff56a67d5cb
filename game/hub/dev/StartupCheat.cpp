#include "game/hub/dev/StartupCheat.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::StartupCheat, Framework::CheatButtons);
