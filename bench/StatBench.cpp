// Stat reads and modifier changes against the plain arithmetic they stand for. A read through a
// stat group is a virtual call and two loads; a read by text hashes the name once, building nothing.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "bench/AllocationCounter.h"
#include "game/battle/actors/stats/PlayerStat.h"

namespace {

using Framework::PlayerStat;
using Framework::Attributes::IStatGroup;
using Framework::Attributes::StatKeys::Damage;
using Tallowpine::Stat::StatModifier;
using Tallowpine::Stat::StatModifierPtr;
using Tallowpine::Stat::StatModType;

// The hero with 8 modifiers on "Damage" (the 2 of the level scaling and 6 more of every type).
std::unique_ptr<PlayerStat> HeroWithEightDamageModifiers() {
    auto hero = PlayerStat::DefaultPlayerStat();
    hero->SetCharacterStatBasedLevel(20);
    const float values[] = {5.f, 3.f, 0.2f, 0.3f, 0.5f, -0.2f};
    const StatModType types[] = {StatModType::Flat,       StatModType::Flat,       StatModType::PercentAdd,
                                 StatModType::PercentAdd, StatModType::PercentMul, StatModType::PercentMul};
    for (int i = 0; i < 6; ++i) hero->AddModifier(Damage, std::make_shared<StatModifier>(values[i], types[i]), nullptr);
    return hero;
}

void ReportAllocations(benchmark::State& state, std::size_t before) {
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the stat path allocated");
}

void BM_StatRead_GroupByKey(benchmark::State& state) {
    auto hero = HeroWithEightDamageModifiers();
    IStatGroup* group = hero.get();
    benchmark::DoNotOptimize(group);
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        float value = group->GetValue(Damage, 0.f);
        benchmark::DoNotOptimize(value);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StatRead_GroupByKey);

void BM_StatRead_GroupByText(benchmark::State& state) {
    auto hero = HeroWithEightDamageModifiers();
    IStatGroup* group = hero.get();
    benchmark::DoNotOptimize(group);
    const char* name = "Damage";
    benchmark::DoNotOptimize(name);
    benchmark::DoNotOptimize(group->GetValue(name, 0.f));  // the name table is built on its first use
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        float value = group->GetValue(name, 0.f);
        benchmark::DoNotOptimize(value);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StatRead_GroupByText);

// Baseline: the damage as a plain float member.
void BM_StatRead_PlainFloat(benchmark::State& state) {
    struct Fighter {
        float hp = 100.f;
        float damage = 27.f;
    };
    auto fighter = std::make_unique<Fighter>();
    Fighter* f = fighter.get();
    benchmark::DoNotOptimize(f);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        float value = f->damage;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StatRead_PlainFloat);

// A hit's temporary modifier: added to the 8 (sorted in, recomputed), then removed (recomputed).
void BM_StatModifier_AddRemove(benchmark::State& state) {
    auto hero = HeroWithEightDamageModifiers();
    IStatGroup* group = hero.get();
    auto buff = std::make_shared<StatModifier>(0.1f, StatModType::PercentAdd);
    const int skill = 0;
    group->AddModifier(Damage, buff, &skill);  // the lists reach their size once, outside the timing
    group->RemoveModifier(Damage, buff);
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        group->AddModifier(Damage, buff, &skill);
        group->RemoveModifier(Damage, buff);
        float value = group->GetValue(Damage, 0.f);
        benchmark::DoNotOptimize(value);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StatModifier_AddRemove);

// Baseline: the same arithmetic by hand on a fixed array: append, recompute, drop, recompute.
void BM_StatModifier_ByHand(benchmark::State& state) {
    struct Mod {
        float value;
        int type;
    };
    std::array<Mod, 9> mods{{{240.f, 0}, {20.f, 0}, {5.f, 0}, {3.f, 0}, {0.2f, 1}, {0.3f, 1}, {0.5f, 2}, {-0.2f, 2}}};
    benchmark::DoNotOptimize(mods.data());
    auto compute = [&](std::size_t count) {
        float flat = 0, add = 0, up = 0, down = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Mod& m = mods[i];
            if (m.type == 0) flat += m.value;
            else if (m.type == 1) add += m.value;
            else (m.value >= 0 ? up : down) += m.value;
        }
        float v = (1 + down) * ((1 + up) * ((0.f + flat) * (1 + add)));
        return v < 0.f ? 0.f : v;
    };
    for (auto _ : state) {
        mods[8] = {0.1f, 1};
        float withBuff = compute(9);
        benchmark::DoNotOptimize(withBuff);
        float without = compute(8);
        benchmark::DoNotOptimize(without);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StatModifier_ByHand);

}  // namespace
