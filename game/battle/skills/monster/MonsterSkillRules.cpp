#include "game/battle/skills/monster/MonsterSkillRules.h"

#include <algorithm>

#include "game/battle/actors/Actor.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"

namespace Framework::Skills {

using Character::Actor;

namespace MonsterSkillRules {

void StatusTemplatePointers(const MonsterStatusTemplates& from, std::vector<const Host::GameObject*>& to) {
    to.clear();
    for (const auto& h : from)
        if (const Host::GameObject* go = h.get()) to.push_back(go);
}

bool WithinReach(const Actor& a, const Actor& b, float reach) {
    const Host::Vector3 d = a.CachedTransform().position() - b.CachedTransform().position();
    return d.x * d.x + d.y * d.y + d.z * d.z <= reach * reach;
}

namespace {
bool ListedIn(const Character::ActorList& list, const Actor& actor) {
    return std::any_of(list.begin(), list.end(), [&](const Character::ActorHandle& h) { return h.get() == &actor; });
}
}  // namespace

bool IsListedEnemy(const Actor& caster, const Actor& actor) { return ListedIn(caster.TargetFinder().Enemies(), actor); }
bool IsListedAlly(const Actor& caster, const Actor& actor) { return ListedIn(caster.TargetFinder().Allies(), actor); }

}  // namespace MonsterSkillRules

}  // namespace Framework::Skills
