// 10,000 hits between a hero and a monster holding BuffOnAttack, DebuffOnAttack and ReflectDamage
// (half by the monster, half on it, each of those reflected), against the same hits with no
// skill listening.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bench/AllocationCounter.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/skills/monster/HitSkills.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/random/Random.h"

namespace {

using namespace Framework::Damage;
using Framework::Character::Actor;

// Even on purpose: the parity of i swaps the two fighters, so each direction gets 5,000 hits.
constexpr int kMonsterHits = 10000;

// Puts the skill on a child object of the owner and fills its fields by registered name, the way
// data would, so no setters are needed here.
template <class T>
void AddMonsterSkill(Host::GameObject& owner, int id, const nlohmann::json& fields) {
    auto& go = Host::GameObject::Create("Skill" + std::to_string(id), &owner.transform());
    T& skill = go.AddComponent<T>();
    skill.SetId(id);
    // A name that FindField doesn't find is skipped silently, so a misspelt key leaves that field
    // as it was and the bench measures a differently set skill.
    for (const auto& [name, value] : fields.items())
        if (const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name))
            field->set(skill, value, Host::FieldContext{&owner});
}

Actor& MakeFighter(const char* name, bool withSkills) {
    auto& go = Host::GameObject::Create(name);
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<DamageCalculator>();
    go.AddComponent<Framework::Skills::SkillEngine>();
    const nlohmann::json mod = {{"_attributeName", "Armor"}, {"_modifier", {{"_value", -1.f}, {"_type", "Flat"}}}};
    if (withSkills) {
        AddMonsterSkill<Framework::Skills::BuffOnAttack>(
            go, 0, {{"_buff", {{"_attributeName", "CritChance"}, {"_modifier", {{"_value", 0.1f}, {"_type", "Flat"}}}}}});
        // The braces round mod make a JSON array with one entry, so the skill gets a list of
        // modifiers.
        AddMonsterSkill<Framework::Skills::DebuffOnAttack>(go, 1, {{"_modData", {mod}}});
        AddMonsterSkill<Framework::Skills::ReflectDamage>(go, 2, {{"_reflectPercentage", 0.1f}});
    }
    auto& actor = go.AddComponent<Actor>();
    for (const auto& stat : Framework::Attributes::kHeroStats)
        actor.Stats().AddStat(Framework::Attributes::StatKey(stat.name), stat.base, stat.min, stat.max);
    // The stats go in before this call and the health after it, so the health values below stand
    // whatever initialisation sets.
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // 5,000 hits each way at 50 come to 250,000 before modifiers and reflection, far below 1e9, so
    // nobody should die within an iteration.
    actor.Health().SetMaxHealth(1e9f);
    actor.Health().SetCurrentHealth(1e9f);
    actor.Health().SetInitialized(true);
    return actor;
}

void RunMonsterHits(benchmark::State& state, bool withSkills) {
    Host::Engine::Reset();
    Host::Random::InitState(7);
    Actor& hero = MakeFighter("Hero", false);
    Actor& monster = MakeFighter("Monster", withSkills);
    Host::Engine::Step(1.f / 60.f);  // the skills' start
    DamageDealer dealer;
    dealer.DamageSource().SetValue(50);
    // Eight hits each way, made before the counter is read, so that first-time allocations are not
    // charged to the measured hits.
    for (int i = 0; i < 16; ++i) dealer.DealDamage(i % 2 ? hero : monster, i % 2 ? monster : hero);  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kMonsterHits; ++i)
            benchmark::DoNotOptimize(dealer.DealDamage(i % 2 ? hero : monster, i % 2 ? monster : hero));
        // Refilled once per iteration, since the library picks the iteration count and the damage
        // would otherwise add up without limit. Two calls in 10,000 hits hardly touch the timing.
        hero.Health().SetCurrentHealth(1e9f);
        monster.Health().SetCurrentHealth(1e9f);
    }
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs_per_hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kMonsterHits);
    // Stricter than the counter: a single allocation in the whole run fails it, even where the
    // average would read as almost 0.
    if (allocations != 0) state.SkipWithError("a warm hit allocated");
    Host::Engine::Reset();
}

void BM_MonsterHitSkills_Listening(benchmark::State& state) { RunMonsterHits(state, true); }
// One iteration is 10,000 hits, so 1,000 microseconds here means 100 ns per hit.
BENCHMARK(BM_MonsterHitSkills_Listening)->Unit(benchmark::kMicrosecond);

// The same hits with nobody listening: the baseline.
void BM_MonsterHitSkills_NoListeners(benchmark::State& state) { RunMonsterHits(state, false); }
BENCHMARK(BM_MonsterHitSkills_NoListeners)->Unit(benchmark::kMicrosecond);

}  // namespace
