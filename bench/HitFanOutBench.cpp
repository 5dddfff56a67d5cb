// One hit among N actors that each carry M hit listeners (the hurt state, the hit sound, statuses
// that react to hits), against the same hit between two bare actors with no listener at all. The
// difference is what every other actor's listeners cost a hit that is not theirs.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/sounds/ActorSounds.h"
#include "game/battle/actors/states/ActionStates.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/status/HitReactionStatuses.h"
#include "game/battle/status/StatStatuses.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/random/Random.h"

namespace {

using Framework::Character::Actor;
using Framework::Damage::DamageDealer;

constexpr float kHealth = 1e9f;
constexpr int kHitsPerRefill = 4096;  // ~50 damage a hit: health never runs out

Actor& MakeActor(int listeners, Host::GameObject* contagion, Host::GameObject* buff) {
    auto& go = Host::GameObject::Create("Actor");
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Damage::DamageCalculator>();
    if (listeners > 0) go.AddComponent<Framework::Character::HurtState>();
    if (listeners > 1) go.AddComponent<Framework::Character::ActorHitSound>();
    if (listeners > 2) go.AddComponent<Framework::Status::StatusEngine>();
    auto& actor = go.AddComponent<Actor>();
    if (listeners > 0) actor.AddState<Framework::Character::HurtState>();
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // The rest are statuses, a defender's (begincal) and an attacker's (damresult) in turn.
    for (int i = 2; i < listeners; ++i) actor.StatusEngine().AddStatus(&actor, i % 2 == 0 ? *buff : *contagion, false);
    actor.Health().SetMaxHealth(kHealth);
    actor.Health().SetCurrentHealth(kHealth);
    actor.Health().SetInitialized(true);
    return actor;
}

template <class T>
Host::GameObject& MakeStatusTemplate(const char* name) {
    auto& go = Host::GameObject::Create(name);
    go.SetActive(false);
    auto& status = go.AddComponent<T>();
    status.SetDuration(1e9f);  // they stay for the whole run
    status.SetMaxLocalStack(64);
    return go;
}

// Actor 0 hits actor 1, one hit per iteration; every actor carries `listeners` listeners.
void MeasureHit(benchmark::State& state, int actors, int listeners) {
    Host::Engine::Reset();
    Host::Random::InitState(7);
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Host::GameObject& contagion = MakeStatusTemplate<Framework::Status::Contagion>("Contagion");
    Host::GameObject& buff = MakeStatusTemplate<Framework::Status::BuffAttackerOnHit>("BuffAttackerOnHit");
    std::vector<Actor*> crowd;
    for (int i = 0; i < actors; ++i) crowd.push_back(&MakeActor(listeners, &contagion, &buff));
    Actor& attacker = *crowd[0];
    Actor& defender = *crowd[1];
    DamageDealer dealer;
    dealer.DamageSource().SetValue(50);
    for (int i = 0; i < 16; ++i) dealer.DealDamage(attacker, defender);  // warm
    int untilRefill = kHitsPerRefill;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dealer.DealDamage(attacker, defender));
        if (--untilRefill == 0) {
            defender.Health().SetCurrentHealth(kHealth);
            untilRefill = kHitsPerRefill;
        }
    }
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["listeners"] = static_cast<double>(actors * listeners);
    if (allocations != 0) state.SkipWithError("a warm hit allocated");
    Host::Engine::Reset();
}

// The hit itself: two actors and nothing listening.
void BM_HitFanOut_Bare(benchmark::State& state) { MeasureHit(state, 2, 0); }
BENCHMARK(BM_HitFanOut_Bare)->Unit(benchmark::kNanosecond);

// Args: actors, listeners each. N = 2 is the pair's own listeners alone.
void BM_HitFanOut_Crowd(benchmark::State& state) {
    MeasureHit(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_HitFanOut_Crowd)
    ->ArgNames({"actors", "each"})
    ->Args({2, 4})
    ->Args({10, 4})
    ->Args({50, 4})
    ->Args({200, 4})
    ->Args({50, 1})
    ->Args({50, 2})
    ->Args({50, 8})
    ->Unit(benchmark::kNanosecond);

}  // namespace
