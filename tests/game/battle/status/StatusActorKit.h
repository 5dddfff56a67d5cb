#pragma once
// Actors for the status family tests: the hero of HeroStateKit and a monster built in code (the
// goblin skeleton, a bounded movement engine, health, damage, statuses, a target finder, skills
// -1, 0, 1 and 2, a kinematic body and collider, the AI's idle and dodge states with the fall and
// death, the tags "Monster" and "OnStanding", an input handler), status templates of any class,
// and frames of the whole engine.

#include <gtest/gtest.h>

#include <initializer_list>

#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/ai/CombatMovementStates.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/core/stats/StatKey.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "tests/game/battle/actors/states/HeroStateKit.h"

namespace StatusActorKit {

using namespace HeroStateKit;
using Framework::Status::BaseStatus;
using Framework::Status::StatusEngine;

struct Monster {
    Framework::AI::NpcActor* actor = nullptr;
    BehaviourTreeInput* input = nullptr;
    Host::Physics::Rigidbody2D* body = nullptr;
    SimpleMovementEngine* movement = nullptr;
    SpineAnimationEngine* animation = nullptr;
    Health* health = nullptr;
    StatusEngine* statuses = nullptr;
    Framework::Skills::SkillEngine* skills = nullptr;

    Actor& operator*() const { return *actor; }
    Actor* operator->() const { return actor; }
    float X() const { return actor->transform().position().x; }
    float Y() const { return actor->transform().position().y; }
    template <class S> bool In() const { return actor->IsCurrentState(typeid(S)); }
    bool Has(const char* tag) const { return actor->Tagger().HasTag(tag); }
    Framework::Skills::BaseSkill* Skill(int id) const { return skills->GetSkillById(id); }
};

class StatusActorTest : public HeroStatesTest {
protected:
    // A goblin at `at`, facing right, in its idle state, with 100 health.
    // A skeleton built in code (`skeleton`) replaces the goblin's.
    // ActorType: the monster's actor class (an NpcActor or one derived from it).
    template <class ActorType = Framework::AI::NpcActor>
    static Monster MakeMonster(Host::Vector3 at = {0.f, 0.f, 0.f}, const char* name = "Goblin",
                               std::shared_ptr<const Sk::SkeletonData> skeleton = nullptr) {
        Monster m;
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& graphic = Host::GameObject::Create("Graphic", &go.transform()).AddComponent<Sk::SkeletonAnimation>();
        if (skeleton) graphic.SetSkeletonData(std::move(skeleton));
        else graphic.skeletonDataKey = "monsters/m0_goblin";
        m.animation = &go.AddComponent<SpineAnimationEngine>();
        m.movement = &go.AddComponent<SimpleMovementEngine>();
        m.movement->SetSpeed(2.f);
        m.movement->MovementBound().Set(-20.f, 20.f, 0.f, 20.f);  // the ground line is the bound's floor
        m.movement->SetUsingVerticalBound(false);
        m.health = &go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        m.statuses = &go.AddComponent<StatusEngine>();
        go.AddComponent<TargetFinder>();
        m.skills = &go.AddComponent<Framework::Skills::SkillEngine>();
        for (int id : {-1, 0, 1, 2}) {
            Host::GameObject& skill = Host::GameObject::Create("Skill" + std::to_string(id), &go.transform());
            skill.AddComponent<Framework::Skills::BaseSkill>().SetId(id);
        }
        m.body = &go.AddComponent<Host::Physics::Rigidbody2D>();
        m.body->SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        m.body->SetFreezeRotation(true);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();

        go.AddComponent<Framework::AI::ActorIdleState>();
        go.AddComponent<Framework::AI::ActorDodgeState>();
        go.AddComponent<FallingState>();
        go.AddComponent<DeathState>()._despawnOnDeath = false;

        m.actor = &go.AddComponent<ActorType>();
        m.actor->SetStartingStateType(typeid(Framework::AI::ActorIdleState));
        m.actor->SetRigidbody(m.body);
        m.actor->SetCollider(&collider);
        m.actor->Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        m.actor->Tagger().AddTag("Monster");
        m.actor->Tagger().AddTag("OnStanding");
        m.input = &go.AddComponent<BehaviourTreeInput>();
        m.actor->SetInputHandler(m.input);
        m.actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        m.input->SetActive(true);
        return m;
    }

    // A template of class T, held inactive so it never runs itself.
    template <class T> static T& MakeStatus(const char* name = "Status", float duration = 1.f) {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.SetActive(false);
        T& status = go.AddComponent<T>();
        status.SetDuration(duration);
        return status;
    }
    // Puts a copy of the template on the target from the source; null when refused.
    template <class T> static T* Add(Actor& target, const T& status, Actor* source = nullptr, bool forced = false) {
        return static_cast<T*>(target.StatusEngine().AddStatus(source, status.gameObject(), forced).get());
    }
    // The copy of class T running on the actor, if any.
    template <class T>
    static T* Running(const Actor& actor) {
        return actor.StatusEngine().GetStatus<T>().get();
    }
};

}  // namespace StatusActorKit
