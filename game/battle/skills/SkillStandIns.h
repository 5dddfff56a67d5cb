#pragma once
// Thin stand-ins for the pieces of the skill subsystem the on-hit effects touch: the summoned
// minion's master. It carries exactly what its callers read until the summons land.

#include "game/battle/combat/DamageDealer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

// A summoned unit; its summoner (or none).
class Minion : public Host::Behaviour {
public:
    Host::Handle<Character::Actor> Master;
};

}  // namespace Framework::Skills
