#pragma once
// Summoned attackers built in code for the move tests: a goblin-skeleton creature whose skill 0
// is one of the orb's one-attack skills, and a tower whose skill 0 runs one lightning step.

#include <string>

#include "framework/events/Subscription.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/ai/UtilityStates.h"
#include "game/core/CombatEvents.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/status/StatusEngine.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/templates/TemplateRegistry.h"

namespace HeroStateKit {

// The body every summoned attacker has: the goblin skeleton, the engines, a death that stays.
inline Host::GameObject& AttackerBody(Host::GameObject& root) {
    using namespace Framework::Character;
    auto& graphic = Host::GameObject::Create("Graphic", &root.transform()).AddComponent<Host::Skeleton::SkeletonAnimation>();
    graphic.skeletonDataKey = "monsters/m0_goblin";
    root.AddComponent<SpineAnimationEngine>();
    root.AddComponent<SimpleMovementEngine>().MovementBound().Set(-50.f, 50.f, -1.f, 20.f);
    auto& health = root.AddComponent<Health>();
    health.SetMaxHealth(99999.f);
    health.SetCurrentHealth(99999.f);
    health.SetInitialized(true);
    root.AddComponent<Framework::Damage::DamageCalculator>();
    root.AddComponent<Framework::Status::StatusEngine>();
    root.AddComponent<TargetFinder>();
    root.AddComponent<Framework::Skills::SkillEngine>();
    root.AddComponent<Framework::AI::ActorIdleState>();
    root.AddComponent<DeathState>()._despawnOnDeath = false;
    return root;
}

inline void FinishAttacker(Host::GameObject& root) {
    auto& actor = root.AddComponent<Framework::Character::Actor>();
    actor.SetStartingStateType(typeid(Framework::AI::ActorIdleState));
}

// A creature whose skill 0 (a Skill class of the orb's) blasts a circle of `radius` on the
// goblin's "attack".
template <class Skill>
void RegisterCreature(const char* key, float radius) {
    Host::TemplateRegistry::Register(key, [radius](Host::GameObject& root) {
        AttackerBody(root);
        auto& skill = Host::GameObject::Create("Skill0", &root.transform()).AddComponent<Skill>();
        skill.SetId(0);
        Host::TypeRegistry::FindField(typeid(Skill), "_animation")->set(skill, "attack", Host::FieldContext{&root});
        Host::TypeRegistry::FindField(typeid(Skill), "_radius")->set(skill, radius, Host::FieldContext{&root});
        FinishAttacker(root);
    });
}

// A tower whose skill 0 runs one step of class Step, its fields set from `fields`.
template <class Step>
void RegisterTower(const char* key, nlohmann::json fields) {
    Host::TemplateRegistry::Register(key, [fields](Host::GameObject& root) {
        AttackerBody(root);
        auto& skillObject = Host::GameObject::Create("Skill0", &root.transform());
        skillObject.AddComponent<Tallowpine::TaskManagement::TaskRunner>();
        skillObject.AddComponent<Framework::Skills::MultiTaskSkill>().SetId(0);
        auto& step = Host::GameObject::Create("Strike", &skillObject.transform()).AddComponent<Step>();
        for (const auto& [name, value] : fields.items())
            Host::TypeRegistry::FindField(typeid(Step), name)->set(step, value, Host::FieldContext{&root});
        FinishAttacker(root);
    });
}

// The value of the source each successful hit on `defender` was dealt with, in order.
class HitLog {
public:
    explicit HitLog(const Framework::Character::Actor& defender)
        : _defender(&defender),
          _subscription(Framework::Damage::Events::DamageResult,
                        Framework::Damage::DamageResultCallback::Lambda(
                            this, 0,
                            [this](Framework::Character::Actor*, Framework::Character::Actor* on, Framework::Damage::DamageSource& source,
                                   Framework::Damage::HitResult) {
                                if (on == _defender) values.push_back(source.Value());
                            })) {}
    std::vector<float> values;

private:
    const Framework::Character::Actor* _defender;
    Tallowpine::EventSystem::Subscription _subscription;
};

}  // namespace HeroStateKit
