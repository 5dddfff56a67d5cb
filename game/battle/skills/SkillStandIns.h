#pragma once
// Thin stand-ins for the pieces of the skill subsystem the hero and the on-hit effects touch: the
// charge passives (the summoned minion's master now lives in active/Minion.h). They
// carry exactly what their callers read until the skills land.

#include "game/battle/combat/DamageDealer.h"
#include "game/battle/skills/active/Minion.h"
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

}  // namespace Framework::Skills
