#pragma once
// What the on-hit effects fill or read on a status or a summoned unit, as interfaces those
// implement a floor area above: combat starts statuses through the actor's status engine and
// never includes the statuses or the skills themselves.

#include "game/battle/combat/DamageDealer.h"

namespace Framework::Character {
class Actor;
}

namespace Framework::Damage {

// A damage-over-time status: the effects add to its dealer's damage or set its rate.
class IDamageOvertimeStatus {
public:
    virtual ~IDamageOvertimeStatus() = default;
    virtual Damage::DamageDealer& DamageDealer() = 0;
    virtual void SetDamage(float damage) = 0;
};

// A summoned unit, whose hits may heal the one who summoned it.
class ISummonedUnit {
public:
    virtual ~ISummonedUnit() = default;
    // None until a summon sets it.
    virtual Character::Actor* SummonMaster() const = 0;
};

}  // namespace Framework::Damage
