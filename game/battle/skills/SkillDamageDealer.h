#pragma once
// Stand-in for the damage dealer a skill's move carries, until the skill tasks land: a component
// on the skill's object (or a child of it) holding the dealer its hits go through, so statuses can
// change the skill's damage or add effects to its hits.

#include "game/battle/actors/Actor.h"
#include "game/battle/combat/DamageDealer.h"
#include "host/core/Component.h"

namespace Framework::Skills {

class SkillDamageDealer : public Host::Behaviour {
public:
    SkillDamageDealer() = default;

    Damage::DamageDealer& DamageDealer() { return _damageDealer; }
    const Damage::DamageDealer& DamageDealer() const { return _damageDealer; }

private:
    Damage::DamageDealer _damageDealer;
};

}  // namespace Framework::Skills
