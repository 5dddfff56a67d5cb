#pragma once
// A caster for the skill tests: an actor "Caster" with a skill engine and one probe skill per
// child, initialized in the null team; the probe counts its hooks and the interrupt event.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/events/MulticastEvent.h"
#include "host/log/Log.h"

namespace SkillTestKit {

using Framework::Character::Actor;
using Framework::Skills::BaseSkill;
using Framework::Skills::SkillEngine;

// Counts its hooks; Finish ends its execution the way a skill's own work does. With `runFor` set
// it finishes by itself after that many ticks of execution.
class ProbeSkill : public BaseSkill {
public:
    int completes = 0;
    int exits = 0;
    int awakes = 0;
    int enables = 0;
    int disables = 0;
    int enablesAfterAwake = 0;  // enables that came after an awake of the same life
    int runFor = 0;
    void Finish() { SetIsExecuting(false); }
    Framework::Skills::SkillEvent& InterruptEvent() { return OnInterruptEvent(); }

    void StagehostAwake() override {
        BaseSkill::StagehostAwake();
        ++awakes;
        _awakeInLife = true;
    }
    void StagehostEnable() override {
        ++enables;
        if (_awakeInLife) ++enablesAfterAwake;
        _awakeInLife = false;
    }
    void StagehostDisable() override { ++disables; }

protected:
    void OnCooldownComplete() override { ++completes; }
    void OnCasting() override { _ran = 0; }
    void OnExecuting() override {
        if (runFor > 0 && ++_ran >= runFor) Finish();
    }
    void OnExit() override {
        ++exits;
        BaseSkill::OnExit();
    }

private:
    Host::RuntimeOnly<bool> _awakeInLife;
    Host::RuntimeOnly<int> _ran;
};

struct Spec {
    int id;
    int priority = 0;
    float cooldown = 1.f;
};

// One child probe skill "Skill<id>" of `root` per (id, priority, cooldown).
inline void AddProbeSkills(Host::GameObject& root, std::initializer_list<Spec> specs) {
    for (const Spec& spec : specs) {
        Host::GameObject& child = Host::GameObject::Create("Skill" + std::to_string(spec.id), &root.transform());
        auto& skill = child.AddComponent<ProbeSkill>();
        skill.SetId(spec.id);
        skill.SetPriority(spec.priority);
        skill.SetCooldown(spec.cooldown);
    }
}

class SkillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        // Statuses and pooled actors come from the pools.
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Host::Log::Reset();
    }

    // An actor "Caster" carrying a skill engine and one child probe skill per (id, priority,
    // cooldown); `before` may add components to the actor's object before it is initialized.
    template <class Before>
    SkillEngine& MakeCaster(std::initializer_list<Spec> specs, Before before) {
        Host::GameObject& go = Host::GameObject::Create("Caster");
        SkillEngine& engine = go.AddComponent<SkillEngine>();
        AddProbeSkills(go, specs);
        before(go);
        actor = &go.AddComponent<Actor>();
        actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        return engine;
    }
    SkillEngine& MakeCaster(std::initializer_list<Spec> specs) {
        return MakeCaster(specs, [](Host::GameObject&) {});
    }
    static ProbeSkill& Skill(SkillEngine& engine, int id) { return *static_cast<ProbeSkill*>(engine.GetSkillById(id)); }

    Actor* actor = nullptr;
};

}  // namespace SkillTestKit
