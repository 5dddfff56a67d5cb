#pragma once
// The hero's pet body: it follows its master, attacks with its skill 0, and picks up drops it
// touches (and those its magnet pulls in) into its master's loot bag.

#include <memory>

#include "game/battle/actors/Actor.h"
#include "game/core/ISkillEngine.h"
#include "game/core/LootBag.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/physics/Contact2D.h"

namespace Framework::Progression {

class PetActor : public Character::Actor, public Items::ILootCollector, public Host::Physics::ITriggerListener2D {
public:
    // Set per life by the battle that brings it; set before InitializeActor.
    Host::RuntimeOnly<Host::Handle<Character::Actor>> Master;
    const std::shared_ptr<Items::LootBag>& LootBag() const { return _lootBag; }
    // None: it leaves drops lying (the pet of a hero standing for another player).
    void SetLootBag(std::shared_ptr<Items::LootBag> bag) { _lootBag = std::move(bag); }
    Items::LootBag* CollectingBag() const override { return _lootBag.get(); }
    // Its attack, the skill of id 0; none without a skill engine or that skill.
    Skills::BaseSkill* SkillZero() const { return SkillEngine().GetSkillById(0); }

    // A pet always runs on its brain.
    bool EnableAI() const override { return true; }
    void SetEnableAI(bool) override {}
    void InitializeActor(std::shared_ptr<Combat::TeamModel> teamModel) override;
    // The hero's body was swapped: follow the new one.
    void SwitchMaster(Character::Actor& master);
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override;

protected:
    void Awake() override;

private:
    void FollowMaster();
    Host::RuntimeOnly<std::shared_ptr<Items::LootBag>> _lootBag;
};

}  // namespace Framework::Progression
