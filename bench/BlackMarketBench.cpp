// The black market's refresh cost: rolling the list from the seed (the balanced shuffle, in the
// generator's saved and restored scope) and then making the eight slots' offers (each slot
// reseeded, equipment made from the templates), over the built-in market rows, against the
// shuffle alone over the same weights. "x_baseline" is the refresh's time over the shuffle's,
// measured side by side in the same loop.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "framework/util/SpotifyRandom.h"
#include "game/data/tables/EnumCollection.h"
#include "game/data/rows/EconomyRows.h"
#include "game/features/items/LootCreators.h"
#include "game/features/items/LootKinds.h"
#include "game/features/shop/blackmarket/BlackMarketManager.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using Clock = std::chrono::steady_clock;

// Builds a small template database in code: a magic and a rare price curve with keys at five
// levels, and one base item for each item type, so that an offer of any type has a template to be
// made from.
Items::BlackMarketRandomDatabase BenchMarketTemplates() {
    Items::BlackMarketRandomDatabase db;
    for (const float level : {1.f, 10.f, 20.f, 35.f, 50.f}) {
        db.magicWeaponRandomPrice.keys.push_back({level, 0.f, 0.f, 0.f});
        db.rareWeaponRandomPrice.keys.push_back({level, 0.f, 0.f, 0.f});
    }
    for (const Data::ItemType type : Data::EnumCollection::AllItemTypes()) {
        Items::EquipableItemObjectData data;
        data.itemType = type;
        data.primaryAffix = {{"PA_Hp", "Hp", StatModType::Flat, 0.f}};
        db.baseItems.push_back(data);
    }
    return db;
}

void BM_BlackMarket_RefreshWithEightOffers(benchmark::State& state) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Bench::BuiltinItems& items = Bench::Items();
    const auto rows = items.core.GetSheet<BlackMarketItemData>();
    LootFactory loots;
    loots.AddLootCreator(std::make_shared<CurrencyLootCreator>());
    loots.AddLootCreator(std::make_shared<RandomRuneLootCreator>(*items.runes));
    loots.AddLootCreator(std::make_shared<MaterialLootCreator>());
    loots.AddLootCreator(std::make_shared<StaminaLootCreator>());
    // Stands in for a full item creator. The third parameter is read just when there are at least
    // three; "Rare" there gives a rare item, and any other text or a shorter list gives a magic
    // one.
    loots.AddLootCreator(Data::LootType::Item, [](const LootParams& p) -> LootPtr {
        const auto rarity = p.Params.size() > 2 && p.Params[2] == "Rare" ? Data::ItemRarity::Rare : Data::ItemRarity::Magic;
        return std::make_shared<ItemLoot>(1, rarity, 10, std::vector<std::string>{"All"});
    });
    BlackMarketManager market(rows, loots, *items.factory, items, {}, BenchMarketTemplates());
    // Unlocks all the slots, so that the loop below asks for offers from open slots alone.
    market.TotalUnlockedSlot = BlackMarketManager::BlackMarketMaxItem;
    std::vector<std::pair<std::shared_ptr<BlackMarketItemData>, float>> weights;
    // Built once, outside both clocks, so the baseline is the shuffle and not the gathering of
    // weights.
    for (const auto& row : rows) weights.emplace_back(row, row->Weight);
    // The draw limit grows with the sheet: 40 rows would give 40 times RollDrawsPerRow.
    const int limit = BlackMarketManager::RollDrawsPerRow * static_cast<int>(rows.size());

    Clock::duration refresh{}, baseline{};
    std::size_t allocations = 0;
    int equipment = 0;
    int seed = 1;
    for (auto _ : state) {
        // A new seed for each refresh spreads the run over many different lists, and starting from
        // 1 makes the sequence repeatable.
        market.RandomSeed = seed++;
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        // Has to come before the slot loop, which reads its offers from this roll.
        market.InitRollItem();
        for (int slot = 0; slot < BlackMarketManager::BlackMarketMaxItem; ++slot) {
            LootPtr loot = market.GetLootFromRolledResult(slot);
            // The cast gives null for a missing loot and for any kind other than items, so
            // currency, runes and the like skip the equipment step.
            if (const auto* item = dynamic_cast<const ItemLoot*>(loot.get())) {
                Items::ItemPtr made = market.GetCustomItemFromRolledResult(slot, *item);
                equipment += made != nullptr;
                benchmark::DoNotOptimize(made);
            }
            benchmark::DoNotOptimize(loot);
        }
        refresh += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;
        // The library's timer is stopped for the baseline, so the reported time is the refresh
        // alone, while the ratio comes from the two clocks kept here.
        state.PauseTiming();
        const auto plainStart = Clock::now();
        Host::Random::InitState(seed);
        auto order = Tallowpine::Math::SpotifyRandom::ReturnRandomList(weights, limit, 66.f);
        baseline += Clock::now() - plainStart;
        benchmark::DoNotOptimize(order);
        state.ResumeTiming();
    }
    // With no equipment in the whole run, the costliest-looking step would have gone unmeasured,
    // so the result is marked as an error instead of being reported as a refresh.
    if (equipment == 0) state.SkipWithError("no equipment offer was made");
    const double n = static_cast<double>(state.iterations());
    state.counters["x_baseline"] = std::chrono::duration<double>(refresh) / std::chrono::duration<double>(baseline);
    state.counters["us_per_refresh"] = std::chrono::duration<double, std::micro>(refresh).count() / n;
    state.counters["allocs_per_refresh"] = static_cast<double>(allocations) / n;
    // The generator is shared state that the baseline has reseeded, so it is reset before another
    // benchmark runs in the same process.
    Host::Random::Reset();
}
BENCHMARK(BM_BlackMarket_RefreshWithEightOffers)->Unit(benchmark::kMicrosecond);

}  // namespace
