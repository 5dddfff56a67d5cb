#pragma once
// The hero's pet body (the pets module): it fights beside its master, picks up for its master's
// loot bag and attacks with its skill 0.

#include <memory>

#include "game/battle/actors/Actor.h"
#include "game/core/ISkillEngine.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"

namespace Framework::Items {
class LootBag;
}

namespace Framework::Progression {

class PetActor : public Character::Actor {
public:
    // Set per life by the battle that brings it.
    Host::RuntimeOnly<Host::Handle<Character::Actor>> Master;
    const std::shared_ptr<Items::LootBag>& LootBag() const { return _lootBag; }
    void SetLootBag(std::shared_ptr<Items::LootBag> bag) { _lootBag = std::move(bag); }
    // Its attack, the skill of id 0; none without a skill engine or that skill.
    Skills::BaseSkill* SkillZero() const { return SkillEngine().GetSkillById(0); }

private:
    Host::RuntimeOnly<std::shared_ptr<Items::LootBag>> _lootBag;
};

}  // namespace Framework::Progression
