#pragma once
// Thin stand-ins for the pieces of the skill subsystem the hero and the on-hit effects touch: the
// charge passives, the summoned minion's master and the area-damage task's two references. They
// carry exactly what their callers read until the skills land.

#include "game/battle/combat/DamageDealer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

// A passive perk of the hero that is switched on and off (the charge passives).
class IPassive {
public:
    virtual ~IPassive() = default;
    virtual void Apply() = 0;
    virtual void Remove() = 0;
};

// A summoned unit; its summoner (or none).
class Minion : public Host::Behaviour {
public:
    Host::Handle<Character::Actor> Master;
};

// A skill step dealing area damage; a projectile's adapter sets both when it starts. The task owns
// its dealer (a dealer is no scene object a handle could name).
class AreaDamageTask : public Host::Behaviour {
public:
    Host::Handle<Character::Actor> actor;
    Damage::DamageDealer damageDealer;
};

}  // namespace Framework::Skills
