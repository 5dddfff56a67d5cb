#pragma once
// The short-lived fighters some moves put on the field (the ultimate's creature, the lightning
// tower, the trident): spawned as actors, given a fixed stat set and the hero's team, then made
// to cast their own skill 0 at once.

#include <memory>

#include "host/math/Vector.h"

namespace Host {
class GameObject;
}
namespace Framework::Combat {
class TeamModel;
}

namespace Framework::Character {

class Actor;

// The summoned actor from its pool at `at` (identity rotation), with "Damage" 0, "Hp" 99999,
// "AttackSpeed" 1, "MoveSpeed" 0, "Armor" 0, "CritChance" 0 and "CritDamageMul" 1 (each within 0
// and the largest float), then "Damage" set to `damage`. `enableAI` switches its AI on before it
// joins `team`; otherwise its AI flag stays as the template has it. Nullptr (logged) when the
// template carries no actor.
Actor* SpawnAttacker(Host::GameObject& attackerTemplate, Host::Vector3 at, float damage,
                     const std::shared_ptr<Combat::TeamModel>& team, bool enableAI);

}  // namespace Framework::Character
