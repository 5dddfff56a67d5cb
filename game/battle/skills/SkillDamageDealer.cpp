/*
 * Registers the damage dealer component with the host as a Behaviour.
 */
#include "game/battle/skills/SkillDamageDealer.h"

#include "host/core/TypeRegistry.h"

HOST_REGISTER_TYPE(Framework::Skills::SkillDamageDealer, Host::Behaviour);
