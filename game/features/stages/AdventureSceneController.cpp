/*
 * Registers the adventure scene controller with the host's type registry.
 */
#include "game/features/stages/AdventureSceneController.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Stages::AdventureSceneController);
