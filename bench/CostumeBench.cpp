// Costumes on the built-in data: a ten-costume chest roll over every built-in costume with the
// weight table kept between calls against one built per call, and the refresh of a worn set of
// five costumes (RefreshCostumeInfo) against setting the same five base stats and their affixes
// by hand.
// Measured (debug build, loaded machine, one run): a roll of 10 over the 24 built-in costumes takes
// about 0.31 ms and 30 allocations whether the weights are kept or rebuilt (rebuilding reuses the
// kept table's storage; the spread of 10 x 72 places dominates); refreshing the five worn pieces
// takes about 89 us and 30 allocations (a fresh base-stat affix and a base-row lookup per piece)
// against 1.5 us and none for writing the same values by hand.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "game/data/rows/CostumeRows.h"
#include "game/features/progression/costume/CostumeDatabase.h"
#include "game/features/progression/costume/CostumeFactory.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace CostumeBench {

namespace Progression = Framework::Progression;
using ItemPtr = Framework::Items::ItemPtr;

struct BuiltinCostumes {
    BuiltinCostumes()
        : database(Bench::Items().core.GetSheet<Framework::CostumeData>(), Bench::Items().core.GetSheet<Framework::CostumeAffixData>(),
                   Bench::Items().core.GetSheet<Framework::CostumeSystemSetting>()),
          factory(Bench::Items().database, database, Bench::Items().affixes) {
        for (const auto& row : database.CostumeList()) all.push_back(row.get());
    }
    Progression::CostumeDatabase database;
    Progression::CostumeFactory factory;
    std::vector<const Framework::CostumeData*> all;
};

BuiltinCostumes& Costumes() {
    static BuiltinCostumes costumes;
    return costumes;
}

void ReportPer(benchmark::State& state, std::size_t allocations, const char* unit) {
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string("allocs/") + unit] = static_cast<double>(allocations) / n;
}

template <bool Kept>
void RunChestRoll(benchmark::State& state) {
    BuiltinCostumes& costumes = Costumes();
    Host::Random::InitState(3);
    std::size_t allocations = 0;
    for (auto _ : state) {
        if constexpr (!Kept) costumes.database.ForgetRollWeights();
        const std::size_t before = Bench::AllocationCounter::count();
        benchmark::DoNotOptimize(costumes.database.RollCostume(costumes.all, 10, 120.f));
        allocations += Bench::AllocationCounter::count() - before;
    }
    ReportPer(state, allocations, "roll");
    Host::Random::Reset();
}

void BM_CostumeChestRollKeptWeights(benchmark::State& state) { RunChestRoll<true>(state); }
void BM_CostumeChestRollWeightsPerCall(benchmark::State& state) { RunChestRoll<false>(state); }
BENCHMARK(BM_CostumeChestRollKeptWeights);
BENCHMARK(BM_CostumeChestRollWeightsPerCall);

// A Legendary set of five worn pieces at enhance level 12.
std::vector<ItemPtr> WornSet() {
    BuiltinCostumes& costumes = Costumes();
    std::vector<ItemPtr> set;
    Host::Random::InitState(5);
    for (const char* id : {"Set10_Helm", "Set10_Chest", "Set10_Gloves", "Set10_Boots", "Set10_GreatSword"})
        if (const auto* row = costumes.database.GetCostumeData(id))
            if (auto item = costumes.factory.CreateCostumeItem(*row, 2, true)) {
                item->EnhanceToLevel(12);
                set.push_back(std::move(item));
            }
    Host::Random::Reset();
    return set;
}

void BM_CostumeRefreshWornSet(benchmark::State& state) {
    BuiltinCostumes& costumes = Costumes();
    const auto set = WornSet();
    Host::Log::SetEnabled(false);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (const auto& item : set) costumes.factory.RefreshCostumeInfo(*item);
        allocations += Bench::AllocationCounter::count() - before;
    }
    Host::Log::SetEnabled(true);
    ReportPer(state, allocations, "refresh");
    state.counters["pieces"] = static_cast<double>(set.size());
}
BENCHMARK(BM_CostumeRefreshWornSet);

// The same values written straight into the stats the refresh recomputes.
void BM_CostumeSetValuesByHand(benchmark::State& state) {
    const auto set = WornSet();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (const auto& item : set) {
            if (const auto& base = item->BaseStatAffix()) base->Modifier()->SetValue(base->Value());
            for (const auto& affix : item->PrimaryAffixes())
                if (auto* stat = dynamic_cast<Framework::Items::StatAffix*>(affix.get())) stat->Modifier()->SetValue(stat->Value());
        }
        allocations += Bench::AllocationCounter::count() - before;
    }
    ReportPer(state, allocations, "refresh");
    state.counters["pieces"] = static_cast<double>(set.size());
}
BENCHMARK(BM_CostumeSetValuesByHand);

}  // namespace CostumeBench
