// 10,000 hits through dealer, calculator and health, with two one-hit temporary modifiers added by
// a before-hit effect, against the same arithmetic written as one plain function over floats.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/AllocationCounter.h"
#include "framework/stat/StatModifier.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/random/Random.h"

namespace {

using namespace Framework::Damage;
using Framework::Character::Actor;
namespace Keys = Framework::Attributes::StatKeys;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModType;

// Hits per iteration, and also the divisor that turns the allocation total into allocations per
// hit.
constexpr int kHits = 10000;

// Adds +20 armor to the defender and +0.1 crit chance to the attacker for the hit in progress.
class TwoModifierEffect : public BaseDamageEffect {
public:
    // Both modifiers are created once and handed out again for each hit, so applying the effect
    // creates no new ones. This relies on the calculator dropping temporary modifiers after a hit;
    // otherwise armor would climb by 20 each time.
    Tallowpine::Stat::StatModifierPtr armor = std::make_shared<StatModifier>(20.f, StatModType::Flat);
    Tallowpine::Stat::StatModifierPtr crit = std::make_shared<StatModifier>(0.1f, StatModType::Flat);
    HitEffectApplyOrder ApplyOrder() const override { return HitEffectApplyOrder::BEFORE; }
    // Both modifiers go to the defender's calculator, even the attacker's crit chance, so the
    // attacker argument is not needed.
    void Apply(Actor&, Actor& defender) override {
        defender.DamageCalculator().AddDefenderTemporaryModifier("Armor", armor);
        defender.DamageCalculator().AddAttackerTemporaryModifier("CritChance", crit);
    }
};

Actor& MakeActor(const char* name) {
    auto& go = Host::GameObject::Create(name);
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<DamageCalculator>();
    auto& actor = go.AddComponent<Actor>();
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    // Hero and monster get the same stat table. The entries must exist before the benchmark
    // overrides the base values of Armor and CritChance.
    for (const auto& stat : Framework::Attributes::kHeroStats)
        actor.Stats().AddStat(Framework::Attributes::StatKey(stat.name), stat.base, stat.min, stat.max);
    actor.Health().SetMaxHealth(1e9f);
    actor.Health().SetCurrentHealth(1e9f);
    actor.Health().SetInitialized(true);
    return actor;
}

void BM_Hit_DealerCalculatorHealth(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Random::InitState(7);
    Actor& hero = MakeActor("Hero");
    Actor& monster = MakeActor("Monster");
    // Armor 30 and crit chance 0.2 repeat the defaults of PlainSide; change them together to keep
    // the baseline comparable.
    monster.Stats().SetBaseValue(Keys::Armor, 30);
    hero.Stats().SetBaseValue(Keys::CritChance, 0.2f);
    auto& effect = hero.gameObject().AddComponent<TwoModifierEffect>();
    DamageDealer dealer;
    dealer.AddEffect(effect);
    dealer.DamageSource().SetValue(50);
    for (int i = 0; i < 16; ++i) dealer.DealDamage(hero, monster);  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) benchmark::DoNotOptimize(dealer.DealDamage(hero, monster));
        monster.Health().SetCurrentHealth(1e9f);
    }
    // Read before the counters are filled, because storing a counter can allocate.
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs_per_hit"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kHits);
    if (allocations != 0) state.SkipWithError("a warm hit allocated");
    Host::Engine::Reset();
}
BENCHMARK(BM_Hit_DealerCalculatorHealth)->Unit(benchmark::kMicrosecond);

// The same draws and arithmetic on plain floats: the baseline.
struct PlainSide {
    // One set of defaults serves both sides: PlainHit reads armor from the defender and crit from
    // the attacker.
    float armor = 30, evasion = 0, crit = 0.2f, critMul = 1.5f, critRed = 0, block = 0, blockRed = 0, pierce = 0,
          reflect = 0, dmgRed = 0, melee = 0, lifeSteal = 0, hurt = 0, hp = 1e9f, hpMax = 1e9f;
};
// Follows the hit step by step, with the effect's +20 armor and +0.1 crit chance written in as
// constants.
float PlainHit(PlainSide& a, PlainSide& d, float value) {
    const float armor = d.armor + 20.f;
    const float crit = a.crit + 0.1f;
    if (Host::Random::value() <= d.evasion) return 0.f;
    float dmg = value * Host::Random::Range(1.f, 1.1f);
    const bool pierce = Host::Random::value() <= a.pierce;
    float blocked = 0.f;
    // The block roll is drawn only when the hit does not pierce, and the blocked amount is taken
    // from the damage before a crit raises it.
    if (!pierce && Host::Random::value() <= d.block) blocked = dmg * d.blockRed;
    if (Host::Random::value() <= crit) dmg = dmg * a.critMul * (1.f - d.critRed);
    const float x = dmg - blocked;
    // Armor takes a smaller share of bigger hits. With armor 50, a hit of 50 keeps 50 * (1 -
    // 50/550), about 45.5, while a crit of 75 keeps 75 * (1 - 50/800), about 70.3.
    dmg = x * (1.f - armor / (armor + 10.f * x));
    dmg *= 1.f - d.melee;
    dmg = (1.f - d.dmgRed) * dmg;
    a.hp = std::min(a.hp + a.lifeSteal * dmg, a.hpMax);
    // The value is thrown away, but the draw still costs time and advances the random sequence.
    Host::Random::value();  // the hurt roll
    // A hit that was not evaded deals at least 1, while the life steal above uses the damage
    // before this minimum.
    const float total = dmg >= 1.f ? dmg : 1.f;
    d.hp = std::max(d.hp - total, 0.f);
    return total;
}

void BM_Hit_PlainFunction(benchmark::State& state) {
    Host::Random::InitState(7);
    PlainSide hero, monster;
    for (auto _ : state) {
        for (int i = 0; i < kHits; ++i) benchmark::DoNotOptimize(PlainHit(hero, monster, 50.f));
        // A hit deals at most 50 * 1.1 * 1.5 = 82.5 before armor, so a batch takes under 825,000
        // of the 1e9 health.
        monster.hp = 1e9f;
    }
}
BENCHMARK(BM_Hit_PlainFunction)->Unit(benchmark::kMicrosecond);

}  // namespace
