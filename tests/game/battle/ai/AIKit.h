#pragma once
// Monsters for the brain's decisions and states: a goblin built in code on a ground line (y held
// to 0), with its brain runner, a bounded movement engine, health, statuses, the closest-target
// finder, skills -1, 0, 1 and 2 and the dashes 6 and 7, the idle state as default and whatever
// AI states the test asks for; dummies to fight on the other team.

#include <gtest/gtest.h>

#include <string>

#include "game/battle/actors/Teams.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/actors/brain/StateMachineInput.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/ai/BrainDecisions.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/skills/Dash.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/core/stats/StatKey.h"
#include "host/random/Random.h"
#include "tests/game/battle/actors/ActorTestKit.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace AIKit {

using namespace HeroStateKit;
using namespace Framework::AI;
using Framework::Combat::TeamManager;
using Framework::Skills::BaseSkill;
using Framework::Skills::Dash;

struct Mind {
    NpcActor* actor = nullptr;
    StateMachineInput* brain = nullptr;
    SimpleMovementEngine* movement = nullptr;
    Health* health = nullptr;
    Framework::Skills::SkillEngine* skills = nullptr;

    Actor& operator*() const { return *actor; }
    NpcActor* operator->() const { return actor; }
    Host::Vector3 At() const { return actor->transform().position(); }
    template <class S> S& State() const { return *actor->GetComponent<S>(); }
    template <class S> bool In() const { return actor->IsCurrentState(typeid(S)); }
    BaseSkill* Skill(int id) const { return skills->GetSkillById(id); }
};

class AITest : public HeroStatesTest {
protected:
    void SetUp() override {
        HeroStatesTest::SetUp();
        Host::Random::InitState(7);
    }

    // A monster of `team` at `at`, idle, 100 health, with the states S... besides the idle one.
    template <class... S>
    Mind MakeMonster(Host::Vector3 at, int team = 1, const char* name = "Goblin") {
        Mind m;
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition(at);
        Host::GameObject::Create("Graphic", &go.transform()).AddComponent<Sk::SkeletonAnimation>().skeletonDataKey =
            "monsters/m0_goblin";
        go.AddComponent<SpineAnimationEngine>();
        m.movement = &go.AddComponent<SimpleMovementEngine>();
        m.movement->SetSpeed(2.f);
        m.movement->MovementBound().Set(-20.f, 20.f, 0.f, 0.f);
        m.health = &go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<TargetFinder>();
        go.AddComponent<ClosestTargetQuery>();
        m.skills = &go.AddComponent<Framework::Skills::SkillEngine>();
        for (int id : {-1, 0, 1, 2}) {
            BaseSkill& skill = Host::GameObject::Create("Skill" + std::to_string(id), &go.transform()).AddComponent<BaseSkill>();
            skill.SetId(id);
            skill.SetCooldown(1.f);
            skill.SetCastingRange(1.f);
        }
        for (int id : {6, 7}) {
            Dash& dash = Host::GameObject::Create("Dash" + std::to_string(id), &go.transform()).AddComponent<Dash>();
            dash.SetId(id);
            dash.SetCooldown(4.f);
            dash.Distance = 3.f;
            dash.SetBlink(true);  // lands at its cast and is over on the next tick, so a state ends in frames
        }
        go.AddComponent<ActorIdleState>();
        (go.AddComponent<S>(), ...);
        go.AddComponent<DeathState>()._despawnOnDeath = false;
        m.brain = &go.AddComponent<StateMachineInput>();
        m.actor = &go.AddComponent<NpcActor>();
        m.actor->SetStartingStateType(typeid(ActorIdleState));
        m.actor->Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        teams->AddActor(team, *m.actor);
        m.actor->InitializeActor(teams->GetTeamModel(team));
        return m;
    }

    // A still body with health and a target finder, on `team`.
    Actor& MakeDummy(Host::Vector3 at, int team = 0, const char* name = "Dummy") {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition(at);
        go.AddComponent<SimpleMovementEngine>();
        Health& health = go.AddComponent<Health>();
        go.AddComponent<TargetFinder>();
        go.AddComponent<ClosestTargetQuery>();
        go.AddComponent<ActorTestKit::Idle>();
        Actor& actor = go.AddComponent<Actor>();
        actor.SetStartingStateType(typeid(ActorTestKit::Idle));
        teams->AddActor(team, actor);
        actor.InitializeActor(teams->GetTeamModel(team));
        health.SetMaxHealth(100.f);
        health.SetCurrentHealth(100.f);
        return actor;
    }

    std::shared_ptr<TeamManager> teams = TeamManager::MakeGameplayTeams();
};

}  // namespace AIKit
