#pragma once
// Monster skill fixture: monsters of the gameplay teams (the caster and its allies on the monster
// team, its enemies on the player team), a skill of class T added as skill 3 with its template
// fields set by name, status templates registered by key, and frames of the engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/battle/actors/Teams.h"
#include "game/battle/status/BaseStatus.h"
#include "host/core/TypeFields.h"
#include "host/templates/TemplateRegistry.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace MonsterSkillKit {

using namespace StatusActorKit;
using Framework::Combat::MonsterTeamId;
using Framework::Combat::PlayerTeamId;
using Framework::Combat::TeamManager;

constexpr float kFrame = 1.f / 60.f;

// "cast" carries the "buff" event twice.
inline std::shared_ptr<const Sk::SkeletonData> CasterSkeleton() {
    return AnimationTestKit::Parse(R"({"bones": [{"name": "root"}], "slots": [], "events": [{"name": "buff"}],
        "animations": [{"name": "idle", "duration": 1}, {"name": "run", "duration": 1}, {"name": "stun", "duration": 1},
                       {"name": "cast", "duration": 0.5, "events": [{"time": 0.1, "name": "buff"}, {"time": 0.3, "name": "buff"}]}]})",
                                   "caster");
}

template <class T>
void SetFields(T& component, const nlohmann::json& fields) {
    for (const auto& [name, value] : fields.items()) {
        const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name);
        ASSERT_NE(field, nullptr) << name;
        field->set(component, value, Host::FieldContext{&component.transform().root().gameObject()});
    }
}

class MonsterSkillTest : public StatusActorTest {
protected:
    void SetUp() override {
        StatusActorTest::SetUp();
        teams = TeamManager::MakeGameplayTeams();
        // Plain statuses that stack, so every grant shows as one more copy.
        Host::TemplateRegistry::Register("test/Mark", [](Host::GameObject& go) {
            auto& status = go.AddComponent<Framework::Status::NullStatus>();
            status.SetMaxLocalStack(100);
            status.SetDuration(60.f);
        });
    }
    void TearDown() override {
        teams.reset();
        StatusActorTest::TearDown();
    }

    // A monster at `at` on team `teamId`, on the caster skeleton unless given another.
    Monster Member(int teamId, Host::Vector3 at, const char* name, std::shared_ptr<const Sk::SkeletonData> skeleton = nullptr) {
        Monster m = MakeMonster(at, name, skeleton ? std::move(skeleton) : CasterSkeleton());
        m.skills->StagehostDisable();
        teams->AddActor(teamId, *m);
        m->InitializeActor(teams->GetTeamModel(teamId));
        return m;
    }
    // `T` as skill `id` of `m`, fields set by name, and the monster's new life in its team.
    template <class T>
    T& AddSkill(Monster& m, const nlohmann::json& fields, int teamId = MonsterTeamId, int id = 3) {
        Host::GameObject& skill = Host::GameObject::Create("Skill" + std::to_string(id), &m->transform());
        T& component = skill.AddComponent<T>();
        component.SetId(id);
        SetFields(component, fields);
        m.skills->StagehostDisable();
        m->InitializeActor(teams->GetTeamModel(teamId));
        Host::Engine::Step(kFrame);  // the skills' start
        return component;
    }
    // Frames until `done` holds, at most `limit`; whether it did.
    template <class Done> static bool FramesUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    // Frames while `going` holds, at most `limit`; how many ran.
    template <class Going> static int FramesWhile(Going going, int limit = 600) {
        int frames = 0;
        for (; frames < limit && going(); ++frames) Frames(1);
        return frames;
    }
    static int Marks(const Actor& target, const Actor* source) {
        return target.StatusEngine().CountStatus(typeid(Framework::Status::NullStatus), source);
    }

    std::shared_ptr<TeamManager> teams;
};

}  // namespace MonsterSkillKit
