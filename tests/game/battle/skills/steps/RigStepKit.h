#pragma once
// A caster and its enemies for the rig step tests: the goblin monster of StatusActorKit in the
// monster team (its enemies in the player team, on the player layer, with colliders), steps added
// under its skill 0 with their template fields set by name, and a chain of steps run by a real
// multi-task skill.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "framework/tasks/TaskRunner.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "host/core/TypeFields.h"
#include "host/physics/Physics2D.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace RigStepKit {

using namespace StatusActorKit;
using Framework::Combat::MonsterTeamId;
using Framework::Combat::PlayerTeamId;
using Framework::Combat::PlayerTeamLayer;
using Framework::Combat::TeamManager;

inline constexpr float kFrame = 1.f / 60.f;

template <class T>
void SetFields(T& component, const nlohmann::json& fields, Host::GameObject* root = nullptr) {
    for (const auto& [name, value] : fields.items()) {
        const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name);
        ASSERT_NE(field, nullptr) << name;
        if (!field) continue;
        field->set(component, value, Host::FieldContext{root ? root : &component.gameObject()});
    }
}

class RigStepTest : public StatusActorTest {
protected:
    void SetUp() override {
        StatusActorTest::SetUp();
        teams = TeamManager::MakeGameplayTeams();
    }

    // The caster at `at` in the monster team; `chain` may lay a multi-task skill's steps out as
    // skill 3 before the caster starts.
    Monster Caster(Host::Vector3 at = {}, const std::function<void(Host::GameObject&)>& chain = {}) {
        Monster m = MakeMonster(at, "Caster");
        m.health->SetMaxHealth(100.f);
        m.health->SetCurrentHealth(100.f);
        if (chain) {
            Host::GameObject& chainObject = Host::GameObject::Create("Chain", &m->transform());
            chainObject.SetActive(false);
            multiTask = &chainObject.AddComponent<Framework::Skills::MultiTaskSkill>();
            multiTask->SetId(3);
            chain(chainObject);
            chainObject.AddComponent<Tallowpine::TaskManagement::TaskRunner>();
            chainObject.SetActive(true);
        }
        m.skills->StagehostDisable();
        teams->AddActor(MonsterTeamId, *m);
        m->InitializeActor(teams->GetTeamModel(MonsterTeamId));
        return m;
    }
    // An enemy of the caster at `at`, on the player layer with its box collider in the physics world.
    Monster Enemy(Host::Vector3 at, const char* name = "Enemy") {
        Monster m = MakeMonster(at, name);
        m->gameObject().SetLayer(PlayerTeamLayer);
        teams->AddActor(PlayerTeamId, *m);
        m->InitializeActor(teams->GetTeamModel(PlayerTeamId));
        Host::Physics::Physics2D::SyncTransforms();
        return m;
    }
    // A step of class T on its own object under the caster's skill 0, fields set, woken, started.
    template <class T>
    static T& AddStep(Monster& m, const nlohmann::json& fields = nlohmann::json::object()) {
        T& step = Host::GameObject::Create("Step", &m.Skill(0)->transform()).AddComponent<T>();
        SetFields(step, fields, &m->gameObject());
        step.StagehostAwake();
        step.StagehostStart();
        return step;
    }
    // Frames with the step's run after each, until it completes; the frames it took.
    template <class T>
    static int RunStep(T& step, int limit, float dt = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            Host::Engine::Step(dt);
            step.Run();
            if (step.IsCompleted()) return i;
        }
        return limit + 1;
    }

    std::shared_ptr<TeamManager> teams;
    Framework::Skills::MultiTaskSkill* multiTask = nullptr;
};

}  // namespace RigStepKit
