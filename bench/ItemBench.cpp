// Item creation on the built-in data: the kill-drop path (TryCreateEquipment of mixed rarities
// and levels with the "All" tag) against constructing bare items, seeded against unseeded
// creation, and the equip-unequip cycle of a worn item with five affixes and two runes.
// Measured (release, one run): about 7.6 us and 61 allocations per kill-drop item against 0.5 us
// and 11 for a bare item; seeded creation costs the same; a warm equip-unequip cycle allocates 0.

#include <benchmark/benchmark.h>


#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "game/battle/actors/stats/StatGroup.h"
#include "game/features/items/ItemFactory.h"
#include "game/features/items/Runes.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using namespace Framework::Items;

constexpr int kItems = 10000;

using Bench::BuiltinItems;
using Bench::Items;

const std::vector<std::string> kAll{"All"};

ItemRarity RarityOf(int i) { return static_cast<ItemRarity>(i % 4); }  // Normal to Legendary
int LevelOf(int i, int top) { return i % top + 1; }

void Report(benchmark::State& state, std::size_t allocations) {
    const double items = static_cast<double>(state.iterations()) * kItems;
    state.counters["allocs/item"] = static_cast<double>(allocations) / items;
    state.counters["items/s"] = benchmark::Counter(items, benchmark::Counter::kIsRate);
}

// Creates kItems drops a round through `create(i, level top, item)`, counting what they allocate.
template <class Create>
void RunKillDrops(benchmark::State& state, Create create) {
    BuiltinItems& items = Items();
    Host::Log::SetEnabled(false);
    const int top = items.database.MaxItemLevel();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kItems; ++i) {
            ItemPtr item;
            benchmark::DoNotOptimize(create(*items.factory, i, top, item));
        }
        allocations += Bench::AllocationCounter::count() - before;
    }
    Host::Log::SetEnabled(true);
    Report(state, allocations);
}

void BM_KillDropCreation(benchmark::State& state) {
    RunKillDrops(state, [](auto& factory, int i, int top, ItemPtr& item) {
        return factory.TryCreateEquipment(RarityOf(i), LevelOf(i, top), kAll, item);
    });
}
BENCHMARK(BM_KillDropCreation)->Unit(benchmark::kMillisecond);

void BM_SeededKillDropCreation(benchmark::State& state) {
    RunKillDrops(state, [](auto& factory, int i, int top, ItemPtr& item) {
        return factory.TryCreateEquipment(ItemLootParams{RarityOf(i), LevelOf(i, top), kAll, i}, item);
    });
}
BENCHMARK(BM_SeededKillDropCreation)->Unit(benchmark::kMillisecond);

// The baseline: the raw item alone, nothing rolled.
void BM_BareItemConstruction(benchmark::State& state) {
    BuiltinItems& items = Items();
    const auto& rows = items.database.GetBaseEquipmentData(Data::ItemType::GreatSword);
    const SetRow set = items.database.GetSetById("Set5");
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kItems; ++i)
            benchmark::DoNotOptimize(items.factory->CreateRawItem(Data::ItemType::GreatSword, RarityOf(i), 10, *rows.front(), set));
        allocations += Bench::AllocationCounter::count() - before;
    }
    Report(state, allocations);
}
BENCHMARK(BM_BareItemConstruction)->Unit(benchmark::kMillisecond);

// A worn weapon with five affixes and two runes, equipped and unequipped once warm.
void BM_EquipUnequipCycle(benchmark::State& state) {
    BuiltinItems& items = Items();
    Attributes::StatGroup stats;
    for (const char* name : {"Damage", "Hp", "Armor", "CritChance", "CritDamageMul"}) stats.AddStat(name, 10, 0, 1e9f);
    const auto& rows = items.database.GetBaseEquipmentData(Data::ItemType::GreatSword);
    ItemPtr item = items.factory->CreateRawItem(Data::ItemType::GreatSword, ItemRarity::Rare, 10, *rows.front(),
                                                items.database.GetSetById("Set5"));
    item->SetBaseStat(StatAffix::Create("base", "", "", "Damage", ModType::Flat, 20));
    item->AddBaseAffix(StatAffix::Create("b", "", "", "Hp", ModType::Flat, 5));
    item->AddPrimaryAffix(StatAffix::Create("p1", "", "", "Damage", ModType::PercentAdd, 0.1f));
    item->AddPrimaryAffix(StatAffix::Create("p2", "", "", "CritChance", ModType::Flat, 2));
    item->AddSecondaryAffix(StatAffix::Create("s1", "", "", "Armor", ModType::Flat, 3));
    item->AddSecondaryAffix(StatAffix::Create("s2", "", "", "CritDamageMul", ModType::Flat, 0.2f));
    for (const auto& rune : items.runes->RuneItems()) {
        if (item->SocketNumber() == 2) break;
        item->AddSocket(rune->Effect());
    }
    for (int i = 0; i < 4; ++i) {  // warm: every list has its room
        item->OnEquip(stats);
        item->OnUnequip();
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        item->OnEquip(stats);
        item->OnUnequip();
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["allocs/cycle"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EquipUnequipCycle);

}  // namespace
