#pragma once
// Actors with a status engine, status templates of a few recording classes, the pools, and a
// recorder of "ast" and "rst" in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace StatusTest {

using Framework::Character::Actor;
using Framework::Status::BaseStatus;
using Framework::Status::StatusEngine;

// Counts its steps; the counts live on the copy, so each spawned instance tells its own story.
class RecordingStatus : public BaseStatus {
public:
    int starts = 0;
    int executes = 0;
    int ends = 0;
    int overrides = 0;
    bool allow = true;
    void StartStatus() override {
        BaseStatus::StartStatus();
        ++starts;
    }
    void OnOverride() override { ++overrides; }
    bool ValidateAddingCondition(Actor*, Actor*) override { return allow; }

protected:
    void Execute() override { ++executes; }
    void End() override { ++ends; }
};
class StunProbe : public RecordingStatus {};
class BleedProbe : public RecordingStatus {};
class BurnProbe : public RecordingStatus {};

struct StatusEvent {
    std::string name;
    Actor* source = nullptr;
    Actor* target = nullptr;
    BaseStatus* status = nullptr;
};

class StatusEvents {
public:
    StatusEvents() {
        using namespace Framework::Status;
        subs_.emplace_back("ast", AddStatusCallback::Lambda(this, 0, [this](Actor* s, Actor* t, BaseStatus* st) {
                               seen.push_back({"ast", s, t, st});
                           }));
        subs_.emplace_back("rst", RemoveStatusCallback::Lambda(this, 1, [this](Actor* t, BaseStatus* st) {
                               seen.push_back({"rst", nullptr, t, st});
                           }));
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : seen) n += e.name == name;
        return n;
    }
    std::vector<StatusEvent> seen;

private:
    std::vector<Tallowpine::EventSystem::Subscription> subs_;
};

class StatusFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    Actor& MakeActor(const char* name) {
        auto& go = Host::GameObject::Create(name);
        go.AddComponent<StatusEngine>();
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        return actor;
    }
    static StatusEngine& Engine(Actor& actor) { return *actor.GetComponent<StatusEngine>(); }

    // A template held inactive, so it never runs itself.
    template <class T = StunProbe> T& MakeTemplate(const char* name, float duration = 1.f) {
        auto& go = Host::GameObject::Create(name);
        go.SetActive(false);
        auto& status = go.AddComponent<T>();
        status.SetDuration(duration);
        return status;
    }
    // One frame of the engine as the actor drives it: tick, then the late pass.
    static void Frame(StatusEngine& engine, float dt = 0.1f) {
        engine.Tick(dt);
        engine.LateTick(dt);
    }
};

}  // namespace StatusTest
