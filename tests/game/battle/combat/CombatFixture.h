#pragma once
// Two bodies ready to hit each other: each an actor with a health and a damage calculator on the
// null team, a seeded generator, and a recorder of the hit events in the order they came.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/events/Subscription.h"
#include "game/battle/actors/Actor.h"
#include "game/core/CombatEvents.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/random/Random.h"

namespace CombatTest {

using Framework::Character::Actor;
using Framework::Damage::DamageSource;
using Framework::Damage::HitResult;

struct HitEvent {
    std::string name;
    Actor* attacker = nullptr;
    Actor* defender = nullptr;
    HitResult result;
    float sourceValue = 0.f;
    Framework::Damage::MethodType method = Framework::Damage::MethodType::NONE;
};

class HitEvents {
public:
    HitEvents() {
        using namespace Framework::Damage;
        subs_.emplace_back("begincal", BeginCalculationCallback::Lambda(this, 0, [this](Actor* a, Actor* d, DamageSource& s) {
                               seen.push_back({"begincal", a, d, {}, s.Value(), s.Method});
                           }));
        for (const char* name : {"damresult", "killby"})
            subs_.emplace_back(name, DamageResultCallback::Lambda(this, 1, [this, name](Actor* a, Actor* d, DamageSource& s, HitResult r) {
                                   seen.push_back({name, a, d, r, s.Value(), s.Method});
                               }));
        subs_.emplace_back("hchange", HealthChangeCallback::Lambda(this, 2, [this](int, float amount) {
                               seen.push_back({"hchange", nullptr, nullptr, {}, amount});
                           }));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : seen) names.push_back(e.name);
        return names;
    }
    std::vector<HitEvent> seen;

private:
    std::vector<Tallowpine::EventSystem::Subscription> subs_;
};

class CombatFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::Random::InitState(1234);
    }
    void TearDown() override { Host::Engine::Reset(); }

    // A body with `hp` hit points, every hero stat at its default (and the extra names given), and
    // the Extra engines the actor finds when it awakes.
    template <class HealthKind = Framework::Character::Health, class... Extra>
    Actor& MakeActor(const char* name, float hp) {
        auto& go = Host::GameObject::Create(name);
        auto& health = go.AddComponent<HealthKind>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        (go.AddComponent<Extra>(), ...);
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(hp);
        health.SetCurrentHealth(hp);
        health.SetInitialized(true);
        return actor;
    }
    static void Stat(Actor& actor, Framework::Attributes::StatKey key, float value) {
        if (!actor.Stats().HasStat(key)) actor.Stats().AddStat(key, value, -1e9f, 1e9f);
        actor.Stats().SetBaseValue(key, value);
    }
    // The random factor the next physical or magic hit will draw first (evasion off).
    static float NextFactor() {
        const auto state = Host::Random::state();
        const float factor = Host::Random::Range(1.f, 1.1f);
        Host::Random::setState(state);
        return factor;
    }
    static Framework::Damage::DamageCalculator& Calculator(Actor& actor) {
        return *actor.GetComponent<Framework::Damage::DamageCalculator>();
    }
};

}  // namespace CombatTest
