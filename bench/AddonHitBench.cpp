// 10,000 hits, each broadcast as "hittag" and through the calculator ("damresult", "dtd"), with 50
// monsters listening through three add-ons and passives each (a counter-attack on hit, a cast on
// dealt damage, a quiet-time buff), against the same hits with the 50 monsters carrying none.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/skills/addons/SkillTriggerAddons.h"
#include "game/battle/skills/passives/PassiveSkills.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/random/Random.h"

namespace {

using Framework::Character::Actor;
// Measures what a crowd of listeners adds to the price of a hit. RunAddonHits builds a plain hero
// and target plus 50 bystanders, sends some warm-up hits, then times batches of 10,000. The two
// benchmarks differ only in the flag that gives the bystanders their add-ons.
constexpr int kAddonHits = 10000;
constexpr int kListeners = 50;

// Builds one actor with a skill on a child object. The other components and the Hp stat are in
// place before InitializeActor, and health is filled after it.
Actor& MakeAddonBenchActor(const char* name, bool withAddons) {
    auto& go = Host::GameObject::Create(name);
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Damage::DamageCalculator>();
    go.AddComponent<Framework::Skills::SkillEngine>();
    auto& skillObject = Host::GameObject::Create("Skill0", &go.transform());
    skillObject.AddComponent<Framework::Skills::BaseSkill>();
    if (withAddons) {
        skillObject.AddComponent<Framework::Skills::CastOnHit>().Skill();  // its own object's skill
        skillObject.AddComponent<Framework::Skills::CastOnDealDamage>();
        auto& quiet = Host::GameObject::Create("Quiet", &go.transform()).AddComponent<Framework::Skill::BuffOnNotReceiveDamage>();
        quiet.SetId(5);
    }
    auto& actor = go.AddComponent<Actor>();
    actor.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 1e9f, 0.f, 1e9f);
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    actor.Health().SetMaxHealth(1e9f);
    actor.Health().SetCurrentHealth(1e9f);
    actor.Health().SetInitialized(true);
    return actor;
}

void RunAddonHits(benchmark::State& state, bool withAddons) {
    Host::Engine::Reset();
    // A fixed seed starts both variants from the same random sequence.
    Host::Random::InitState(7);
    Actor& hero = MakeAddonBenchActor("Hero", false);
    Actor& target = MakeAddonBenchActor("Target", false);
    for (int i = 0; i < kListeners; ++i) MakeAddonBenchActor("Listener", withAddons);
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(50);
    const auto hit = [&] {
        Framework::Skills::SendHitTag(&hero, &target, 0);
        benchmark::DoNotOptimize(dealer.DealDamage(hero, target));
    };
    // Lets first-use allocations happen before the counter is read.
    for (int i = 0; i < 16; ++i) hit();  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kAddonHits; ++i) hit();
        // Refills the target after each batch. At the dealer's base value of 50, a batch is worth
        // 500,000 against 1e9 health, so the target outlasts it.
        target.Health().SetCurrentHealth(1e9f);
    }
    // Read before the counters are filled in, because adding entries to that map allocates too.
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    const double hits = static_cast<double>(state.iterations()) * kAddonHits;
    state.counters["allocs_per_hit"] = static_cast<double>(allocations) / hits;
    // The inverted rate is seconds divided by hits * 1e-9, which gives nanoseconds per hit: 10,000
    // hits in 0.002 s show as 200.
    state.counters["ns_per_hit"] = benchmark::Counter(hits * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // One allocation in the whole timed loop is enough to turn the result into an error, in either
    // variant.
    if (allocations != 0) state.SkipWithError("a warm hit allocated");
    Host::Engine::Reset();
}

void BM_AddonHits_FiftyListeningMonsters(benchmark::State& state) { RunAddonHits(state, true); }
BENCHMARK(BM_AddonHits_FiftyListeningMonsters)->Unit(benchmark::kMillisecond);

// The gap in ns_per_hit between this and the run above is the price of 150 listening components,
// three on each of 50 actors.
void BM_AddonHits_FiftyPlainMonsters(benchmark::State& state) { RunAddonHits(state, false); }
BENCHMARK(BM_AddonHits_FiftyPlainMonsters)->Unit(benchmark::kMillisecond);

}  // namespace
