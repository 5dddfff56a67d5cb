#include "game/battle/skills/SkillStandIns.h"

#include "game/battle/actors/Actor.h"
#include "host/core/TypeRegistry.h"

// Projectile templates carry the area task, so copies of them copy it.
HOST_REGISTER_TYPE(Framework::Skills::AreaDamageTask, Host::Behaviour);
