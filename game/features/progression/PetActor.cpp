#include "game/features/progression/PetActor.h"

#include "host/core/TypeRegistry.h"

// Pets are pooled copies of their templates.
HOST_REGISTER_TYPE(Framework::Progression::PetActor, Framework::Character::Actor);
