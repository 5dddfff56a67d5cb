// The workshop's per-frame and per-claim costs. A frame: the stamina and craft-energy meters'
// ticks and the production tab redrawing five running orders (a second of clock per frame, so
// every slot's remaining-time text changes), once warm, against advancing five plain timers. A
// claim's roll: one crafted item made under its loot's seed (the generator saved, seeded and
// restored) against one unseeded creation of the same kind. "x_baseline" is the path's time over
// the baseline's, measured side by side in the same loop.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "bench/AllocationCounter.h"
#include "bench/BuiltinItems.h"
#include "game/data/rows/CostumeRows.h"
#include "game/features/items/EquipmentBag.h"
#include "game/features/progression/ProgressionLoots.h"
#include "game/features/progression/crafting/CraftingDatabase.h"
#include "game/features/progression/crafting/CraftingManager.h"
#include "game/features/progression/crafting/CraftingScreen.h"
#include "game/features/shop/store/StoreItemFamilies.h"
#include "game/features/shop/store/StoreManager.h"
#include "tests/support/BareHub.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/random/Random.h"
#include "host/time/Clock.h"

namespace {

using namespace Framework;
using Clock = std::chrono::steady_clock;

// One benchmark iteration covers this many frames, so reported per-frame figures divide by
// iterations times this number. At one second of clock per frame, an iteration moves the host
// clock on by 1000 seconds.
constexpr int kFrames = 1000;

// Builds the state that the frame benchmark runs on and takes it down again. The recipe is entered
// before its orders are queued, and the orders before the cells are set up from their start and
// end times.
struct Workshop {
    Workshop() {
        Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
        Host::Engine::Reset();
        hub = MakeBareHub();
        auto recipe = std::make_shared<CraftingRecipeData>();
        recipe->Id = "sword";
        recipe->TypeId = "Weapon";
        recipe->Active = true;
        // In seconds this is 6e8, which at 1000 frames an iteration lasts about 600,000
        // iterations.
        recipe->MinuteProdTime = 1e7f;  // nineteen years: running through every measured frame
        hub->CraftingDatabase->AllRecipes.emplace(recipe->Id, recipe);
        hub->StoreManager->TakeItem<Shop::OwnedSecondCraftingQueueStoreItem>();
        for (int i = 0; i < 3; ++i) hub->StoreManager->TakeItem<Shop::OwnedCraftingQueueStoreItem>();
        Progression::CraftingManager& crafting = *hub->CraftingManager;
        for (int i = 0; i < 5; ++i) crafting.QueueCraftItem(*recipe);
        view = &Host::GameObject::Create("CraftingView").AddComponent<Progression::CraftingView>();
        // Bounded by the queue's real length, so a cell is set up only for an order that was
        // accepted.
        for (std::size_t i = 0; i < crafting.CraftingQueue.size(); ++i)
            view->QueueCells.value()[i].SetupShowItemProgress(crafting.GetOrderStartTime(i), crafting.GetOrderEndTime(i), "Progress: Completed",
                                                              "Progress: Crafting");
        crafting.RefreshEnergyCapacity();
        crafting.CraftEnergy.StartUpdate();
        hub->EnergyController->StartUpdate();
    }
    ~Workshop() {
        // Reset by hand because a member would otherwise be destroyed after this body, and so
        // after the engine's reset.
        hub.reset();
        Host::Engine::Reset();
        Host::Log::Reset();
    }
    // The clock moves first, so the meters and the view all work from the new second. The updates
    // are called directly instead of through an engine step, which keeps the frame loop's own cost
    // out of the figure.
    void Frame() {
        Host::Clock::Advance(std::chrono::seconds(1));
        hub->EnergyController->Update();
        hub->CraftingManager->CraftEnergy.Update();
        view->Update();
    }
    BareHubPtr hub;
    // Not owned here: the component belongs to the CraftingView game object.
    Progression::CraftingView* view = nullptr;
};

void BM_Crafting_MetersAndProductionTabFrame(benchmark::State& state) {
    Workshop workshop;
    for (int i = 0; i < 16; ++i) workshop.Frame();  // warm
    std::array<double, 5> timers{};
    Clock::duration framed{}, baseline{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        // The allocation count is read before the clock starts and again after it stops, so
        // neither reading adds to the frame time.
        const std::size_t before = Bench::AllocationCounter::count();
        const auto start = Clock::now();
        for (int i = 0; i < kFrames; ++i) workshop.Frame();
        framed += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;
        // The pause keeps the plain timers out of the library's own time; the ratio relies on the
        // two durations summed here.
        state.PauseTiming();
        const auto plainStart = Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            // A timer runs from 0 to 36000 and then wraps: 35999 becomes 36000, which is not above
            // the limit, and the next step would give 36001, so it returns to 0.
            for (double& t : timers) t = t + 1.0 > 36000.0 ? 0.0 : t + 1.0;
            benchmark::DoNotOptimize(timers);
        }
        baseline += Clock::now() - plainStart;
        state.ResumeTiming();
    }
    // Index 4 is the fifth order's cell. If fewer orders were queued it was never set up, and the
    // timing would not stand for five running slots.
    if (workshop.view->QueueCells.value()[4].ProgressText.empty())
        state.SkipWithError("the slots were not redrawn");
    // A ratio of the summed times, so the iteration count cancels out and long iterations weigh
    // more than short ones.
    state.counters["x_baseline"] = std::chrono::duration<double>(framed) / std::chrono::duration<double>(baseline);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFrames);
    state.counters["us_per_frame"] =
        std::chrono::duration<double, std::micro>(framed).count() / (static_cast<double>(state.iterations()) * kFrames);
}
BENCHMARK(BM_Crafting_MetersAndProductionTabFrame)->Unit(benchmark::kMicrosecond);

void BM_Crafting_ClaimSeededRoll(benchmark::State& state) {
    Bench::BuiltinItems& items = Bench::Items();
    Host::Engine::Reset();
    BareHubPtr hub = MakeBareHub();
    Progression::CraftItemLootProcessor processor(*items.factory, *hub->equipment, items.database, *hub->CraftingManager);
    // One loot serves all iterations, so each seeded roll repeats from the same seed.
    const Progression::CraftItemLoot loot(Data::ItemType::GreatSword, "Set2", Data::ItemRarity::Rare, 30, 2, {"All"}, 12345);
    Clock::duration seeded{}, baseline{};
    int made = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Items::ItemPtr item = processor.CreateCraftItem(loot);
        seeded += Clock::now() - start;
        made += item != nullptr;
        // Both items live to the end of the iteration, after timing resumes. Freeing them
        // therefore counts in the library's reported time, but not in the seeded or baseline sums.
        benchmark::DoNotOptimize(item);
        state.PauseTiming();
        const auto plainStart = Clock::now();
        Items::ItemPtr plain;
        items.factory->TryCreateEquipment(Data::ItemType::GreatSword, Data::ItemRarity::Rare, 30, "Set2", {"All"}, plain);
        baseline += Clock::now() - plainStart;
        benchmark::DoNotOptimize(plain);
        state.ResumeTiming();
    }
    if (made == 0) state.SkipWithError("no crafted item was made");
    state.counters["x_baseline"] = std::chrono::duration<double>(seeded) / std::chrono::duration<double>(baseline);
    state.counters["us_per_claim_roll"] = std::chrono::duration<double, std::micro>(seeded).count() / static_cast<double>(state.iterations());
    hub.reset();
    Host::Engine::Reset();
}
BENCHMARK(BM_Crafting_ClaimSeededRoll)->Unit(benchmark::kMicrosecond);

}  // namespace
