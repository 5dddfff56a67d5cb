#pragma once
// Monsters for the add-on and passive skill tests: the goblin of StatusActorKit with probe skills
// of chosen ids (or skills of a chosen class) in place of its plain ones, built in the order a
// template's copy is: engine, skills and add-ons first, the actor initialized last.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/events/Messenger.h"
#include "host/core/TypeFields.h"
#include "game/battle/skills/SkillEngine.h"
#include "tests/game/battle/skills/SkillTestKit.h"
#include "tests/game/battle/status/StatusActorKit.h"

namespace AddonTestKit {

using namespace StatusActorKit;
using Framework::Skills::BaseSkill;
using Framework::Skills::ISkillEngine;
using SkillTestKit::ProbeSkill;
using SkillTestKit::Spec;

struct Caster {
    Framework::AI::NpcActor* actor = nullptr;
    ISkillEngine* skills = nullptr;
    Health* health = nullptr;
    StatusEngine* statuses = nullptr;

    Actor& operator*() const { return *actor; }
    Actor* operator->() const { return actor; }
    Host::GameObject& Object() const { return actor->gameObject(); }
    Framework::Skills::SkillEngine& Engine() const { return static_cast<Framework::Skills::SkillEngine&>(*skills); }
    ProbeSkill& Skill(int id) const { return *static_cast<ProbeSkill*>(skills->GetSkillById(id)); }
};

class AddonTest : public StatusActorTest {
protected:
    void SetUp() override {
        StatusActorTest::SetUp();
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    }

    // A goblin "name" at `at` with one probe skill child "Skill<id>" per spec and an engine of
    // class E; `before(root)` adds add-ons (skills and engine in place) before the actor starts.
    template <class E = Framework::Skills::SkillEngine, class Before>
    static Caster MakeCaster(std::initializer_list<Spec> specs, Before before, Host::Vector3 at = {},
                             const char* name = "Caster") {
        Caster c;
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition(at);
        auto& graphic = Host::GameObject::Create("Graphic", &go.transform()).AddComponent<Sk::SkeletonAnimation>();
        graphic.skeletonDataKey = "monsters/m0_goblin";
        go.AddComponent<SpineAnimationEngine>();
        auto& movement = go.AddComponent<SimpleMovementEngine>();
        movement.MovementBound().Set(-20.f, 20.f, 0.f, 20.f);
        movement.SetUsingVerticalBound(false);
        c.health = &go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        c.statuses = &go.AddComponent<StatusEngine>();
        go.AddComponent<TargetFinder>();
        c.skills = &go.AddComponent<E>();
        SkillTestKit::AddProbeSkills(go, specs);
        before(go);
        // Add-ons wake here, their template fields set, as in a template's copy.
        for (int i = 0; i < go.transform().childCount(); ++i) go.transform().GetChild(i).gameObject().SetActive(true);
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
        auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
        go.AddComponent<Framework::AI::ActorIdleState>();
        go.AddComponent<DeathState>()._despawnOnDeath = false;
        c.actor = &go.AddComponent<Framework::AI::NpcActor>();
        c.actor->SetStartingStateType(typeid(Framework::AI::ActorIdleState));
        c.actor->SetRigidbody(&body);
        c.actor->SetCollider(&collider);
        c.actor->Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
        c.actor->Tagger().AddTag("Monster");
        c.actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        return c;
    }

    static Host::GameObject& SkillObject(Host::GameObject& root, int id) {
        return root.transform().Find("Skill" + std::to_string(id))->gameObject();
    }
    // An add-on on skill `id`'s object, or on a new child of the root: asleep until MakeCaster wakes
    // the children, so the caller can set its fields first.
    template <class T> static T& AddOn(Host::GameObject& root, int id) {
        SkillObject(root, id).SetActive(false);
        return SkillObject(root, id).AddComponent<T>();
    }
    template <class T> static T& AddChild(Host::GameObject& root, const char* name) {
        Host::GameObject& child = Host::GameObject::Create(name, &root.transform());
        child.SetActive(false);
        return child.AddComponent<T>();
    }

    // Sets one template field of `component` by name, as a template file rooted at `root` would.
    template <class T>
    static void SetField(Host::GameObject& root, T& component, const char* field, const nlohmann::json& value) {
        const auto* info = Host::TypeRegistry::FindField(typeid(T), field);
        ASSERT_NE(info, nullptr) << field;
        info->set(component, value, Host::FieldContext{&root});
    }

    static void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) Host::Engine::Step(dt);
    }
    static void Seconds(float s, float dt = kDt) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
};

}  // namespace AddonTestKit
