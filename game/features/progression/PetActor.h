#pragma once
// Stand-in for the hero's pet body (the pets module): the hero only holds it.

#include "game/battle/actors/Actor.h"

namespace Framework::Progression {

class PetActor : public Character::Actor {};

}  // namespace Framework::Progression
