// The loot pipeline on the built-in data: making and granting 10,000 loots from the mix of reward
// texts the built-in sheets hold, against only splitting those texts into LootParams; and a seeded
// item loot's preview plus grant against one unseeded item creation.
// Measured (debug build, shared machine, one run): splitting a text 3.7 us and 5 allocations per
// loot; splitting, making and granting 49.6 us and 18 allocations per loot (137 texts, mostly
// currency, item and material loots; the item loots dominate); a seeded item loot's preview plus
// grant 317 us and 124 allocations (two creations) against 172 us and 61 for one unseeded creation.

#include <benchmark/benchmark.h>

#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "game/features/items/LootCreators.h"
#include "host/log/Log.h"
#include "host/random/Random.h"

namespace {

using namespace Framework;
using Bench::Items;

// Times reward texts on their way from sheet cell to granted loot, beside two cases that make
// single items. A text is split into parameters, the factory turns those into a loot, and the
// handler passes the loot to the processor that grants it. The texts are read once and one
// LootWorld is built once, both on first use and kept for the process, so the granting cases share
// its bags. Allocations are read just before and after the work, and the item bag is emptied
// outside that span.
constexpr int kLoots = 10000;

// Every loot text cell of the built-in sheets whose kind the items module grants, in file order.
const std::vector<std::string>& RewardTexts() {
    // The static is filled on the first call, which each case makes before its loop, so reading
    // and matching the sheets is not timed.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        // Group 1 is the whole cell without its quotes, group 2 the kind. The opening quote and
        // the semicolon pin the kind at both ends: a cell starting with RandomRune; cannot match
        // as Rune, and one starting with ItemLvOne; does not match as Item.
        const std::regex cell("\"((Currency|Item|Material|Booster|RandomRune|Stamina|Rune);[^\"]*)\"");
        for (const char* name : {"Core.json", "Adventure.json", "Tower.json", "Xmas.json", "Raid.json"}) {
            // A sheet that cannot be opened leaves the stream empty and adds no texts.
            std::ifstream file(Bench::SheetsDir() / name);
            std::stringstream text;
            text << file.rdbuf();
            // The regex iterators point into this string, so it has to be a named object that
            // lives through the loop; matches are copied out before it goes.
            const std::string json = text.str();
            for (auto it = std::sregex_iterator(json.begin(), json.end(), cell); it != std::sregex_iterator(); ++it)
                out.push_back((*it)[1]);
        }
        return out;
    }();
    return texts;
}

// The stores and registries of the items module's loot kinds, as the hub registers them.
struct LootWorld {
    // Creators and processors come in pairs, one of each for the seven kinds the pattern in
    // RewardTexts lets through. A kind added there needs both here.
    LootWorld() : materials(Items().core.GetSheet<MaterialData>()) {
        constexpr float kMax = std::numeric_limits<float>::max();
        for (auto type : {Data::CurrencyType::Gold, Data::CurrencyType::Gem})
            wallet.AddCurrency(std::make_unique<Items::Currency>(std::string(Tallowpine::Util::EnumName(type)), type, kMax));
        for (const char* id : {"ExpChar", "Gold"}) boosters.Add(id, std::numeric_limits<int>::max());
        // Runes and the item factory belong to the built-in data that the item benches also use,
        // while the wallet, boosters, materials and bag are this struct's own. Items followed by
        // parentheses is the Bench function; followed by two colons it is the namespace.
        Items::RuneBag& runes = *Items().runes;
        Items::ItemFactory& items = *Items().factory;
        factory.AddLootCreator(std::make_shared<CurrencyLootCreator>());
        factory.AddLootCreator(std::make_shared<ItemLootCreator>(items, bag));
        factory.AddLootCreator(std::make_shared<RuneLootCreator>(runes));
        factory.AddLootCreator(std::make_shared<RandomRuneLootCreator>(runes));
        factory.AddLootCreator(std::make_shared<MaterialLootCreator>());
        factory.AddLootCreator(std::make_shared<BoosterLootCreator>());
        factory.AddLootCreator(std::make_shared<StaminaLootCreator>());
        handler.AddLootProcessor(std::make_shared<CurrencyLootProcessor>(wallet));
        handler.AddLootProcessor(std::make_shared<ItemLootProcessor>(items, bag));
        handler.AddLootProcessor(std::make_shared<RuneLootProcessor>(runes));
        handler.AddLootProcessor(std::make_shared<MaterialLootProcessor>(materials));
        handler.AddLootProcessor(std::make_shared<BoosterLootProcessor>(boosters));
        handler.AddLootProcessor(std::make_shared<RandomRuneLootProcessor>(runes));
        // The callback captures this, so a LootWorld must stay at the address where it was built;
        // the static in World keeps it there.
        handler.AddLootProcessor(std::make_shared<StaminaLootProcessor>([this](int amount) { stamina.Add(static_cast<float>(amount), true); }));
    }
    // The stores are declared before the factory and handler, and so are destroyed after the
    // creators and processors that were given them.
    Items::MaterialBag materials;
    Items::CurrencyBag wallet;
    Items::BoosterDatabase boosters;
    Items::EquipmentBag bag;
    ResourceValue stamina{std::numeric_limits<float>::max()};
    LootFactory factory;
    LootHandler handler;
};

LootWorld& World() {
    static LootWorld world;
    return world;
}

// The inverted rate turns loots per second into microseconds per loot: 10,000 loots in 0.5 s give
// 0.01 / 0.5 = 0.02, inverted 50.
void ReportPerLoot(benchmark::State& state, std::size_t allocations, int perIteration) {
    const double loots = static_cast<double>(state.iterations()) * perIteration;
    state.counters["allocs/loot"] = static_cast<double>(allocations) / loots;
    state.counters["us/loot"] = benchmark::Counter(loots * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LootTextSplitOnly(benchmark::State& state) {
    const auto& texts = RewardTexts();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // The index wraps around the list, which must not be empty. With 137 texts, 10,000 loots
        // make 72 full passes and 136 more, so the last text is used once less than the others.
        for (int i = 0; i < kLoots; ++i)
            benchmark::DoNotOptimize(Data::RSDConverterStagehostAOT::ParseLootParams(texts[static_cast<std::size_t>(i) % texts.size()]));
        allocations += Bench::AllocationCounter::count() - before;
    }
    state.counters["texts"] = static_cast<double>(texts.size());
    ReportPerLoot(state, allocations, kLoots);
}
BENCHMARK(BM_LootTextSplitOnly)->Unit(benchmark::kMillisecond);

// Includes the same splitting as BM_LootTextSplitOnly, so the difference between the two is the
// cost of making and granting.
void BM_LootMakeAndGrant(benchmark::State& state) {
    const auto& texts = RewardTexts();
    LootWorld& world = World();
    // Keeps lesser log messages off the console, where writing them would count in the timing.
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        for (int i = 0; i < kLoots; ++i) {
            const LootPtr loot =
                world.factory.CreateLoot(Data::RSDConverterStagehostAOT::ParseLootParams(texts[static_cast<std::size_t>(i) % texts.size()]));
            world.handler.HandleLoot(*loot);
        }
        allocations += Bench::AllocationCounter::count() - before;
        // Emptying the bag each round keeps later rounds from granting into an ever larger one.
        // The pause keeps the clearing out of the time, and its place after the sum keeps it out
        // of the allocations.
        state.PauseTiming();
        world.bag.ClearInventory();
        state.ResumeTiming();
    }
    ReportPerLoot(state, allocations, kLoots);
}
BENCHMARK(BM_LootMakeAndGrant)->Unit(benchmark::kMillisecond);

void BM_SeededItemLootPreviewAndGrant(benchmark::State& state) {
    LootWorld& world = World();
    // Fetched by type so that the preview can be asked for directly; the grant below goes through
    // the handler.
    auto* items = world.handler.GetLootProcessor<ItemLootProcessor>();
    std::size_t allocations = 0;
    int i = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        // Rarity cycles through four values and level runs from 1 to the top: i = 5 gives rarity
        // value 1 and, if the top is at least 6, level 6.
        const ItemLoot loot(1, static_cast<Data::ItemRarity>(i % 4), i % Items().database.MaxItemLevel() + 1, {"All"});
        benchmark::DoNotOptimize(items->CreateItem(loot));
        world.handler.HandleLoot(loot);
        allocations += Bench::AllocationCounter::count() - before;
        // This clearing is timed but not counted. Doing it once per 1000 loots spreads its cost
        // thin without pausing the timer on every loot.
        if (++i % 1000 == 0) world.bag.ClearInventory();
    }
    ReportPerLoot(state, allocations, 1);
}
BENCHMARK(BM_SeededItemLootPreviewAndGrant)->Unit(benchmark::kMicrosecond);

// Walks the same rarities and levels as the seeded case, so the two compare like with like. The
// item goes into no bag, so there is nothing to clear.
void BM_UnseededItemCreation(benchmark::State& state) {
    Items::ItemFactory& factory = *Items().factory;
    const std::vector<std::string> all{"All"};
    std::size_t allocations = 0;
    int i = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        Items::ItemPtr item;
        benchmark::DoNotOptimize(factory.TryCreateEquipment(static_cast<Data::ItemRarity>(i % 4), i % Items().database.MaxItemLevel() + 1, all, item));
        allocations += Bench::AllocationCounter::count() - before;
        ++i;
    }
    ReportPerLoot(state, allocations, 1);
}
BENCHMARK(BM_UnseededItemCreation)->Unit(benchmark::kMicrosecond);

}  // namespace
