#pragma once
// Small rules the monster skills share: status template lists, reach and side tests.

#include <vector>

#include "host/core/Handle.h"

namespace Host {
class GameObject;
}
namespace Framework::Character {
class Actor;
}

namespace Framework::Skills {

using MonsterStatusTemplates = std::vector<Host::Handle<Host::GameObject>>;

namespace MonsterSkillRules {
// The templates that still exist, as the status engine takes them.
void StatusTemplatePointers(const MonsterStatusTemplates& from, std::vector<const Host::GameObject*>& to);
// Straight-line reach between two actors' positions, bounds included.
bool WithinReach(const Character::Actor& a, const Character::Actor& b, float reach);
// Whether `actor` is listed among the caster's enemies (or allies).
bool IsListedEnemy(const Character::Actor& caster, const Character::Actor& actor);
bool IsListedAlly(const Character::Actor& caster, const Character::Actor& actor);
}  // namespace MonsterSkillRules

}  // namespace Framework::Skills
