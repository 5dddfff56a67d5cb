// The tower screen and its floor reward: building a tower of 100 floors (each floor spawned under
// the tower, placed, numbered, the roof and the camera boundary moved, the sorting orders walked)
// against spawning the 100 floor templates bare from the pool; and a floor's reward preview
// (the generator's state saved, seeded, the loot made, the state put back) against making the same
// loot as it comes. Giving the floors back is outside the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/HeroBenchKit.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/features/items/LootCreators.h"
#include "game/features/scenes/TowerFloorDetail.h"
#include "game/features/scenes/TowerScene.h"
#include "game/features/scenes/TowerSelection.h"
#include "game/features/stages/tower/TowerDatabase.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"
#include "host/io/Files.h"

namespace {

// Times building a 100-floor tower and previewing a floor's reward, each beside a plain baseline.
// MakeTowerBenchWorld prepares the floor rows, both templates, warmed pools and the selection
// presenter that the tower benchmarks share, while the reward pair needs just a reset world and a
// TowerRewardBench. What the tower loops spawn goes back to the pool with the clock paused, so the
// next iteration draws on it again. All four finish through EndTowerBench.
constexpr int kTowerBenchFloors = 100;

// The presenter is given a raw pointer to the database. It is declared last and members are
// destroyed in reverse, so it lets go before the database does. The template pointers are not
// owned.
struct TowerBenchWorld {
    std::unique_ptr<Framework::TowerDatabase> database;
    Host::GameObject* floorTemplate = nullptr;
    Host::GameObject* towerTemplate = nullptr;
    std::shared_ptr<Framework::Stages::TowerSelectionPresenter> selection;
};

// Resets the world, makes the rows and database, fetches the templates, warms their pools and only
// then builds the presenter, which takes the database and the UI.
std::unique_ptr<TowerBenchWorld> MakeTowerBenchWorld() {
    HeroBenchKit::ResetWorld();
    Host::Log::SetEnabled(false);
    auto world = std::make_unique<TowerBenchWorld>();
    std::vector<std::shared_ptr<Framework::TowerFloorData>> rows;
    // Ids run from 0 to 99 and each row is marked usable, one row for each floor the tower should
    // get.
    for (int id = 0; id < kTowerBenchFloors; ++id) {
        rows.push_back(std::make_shared<Framework::TowerFloorData>());
        rows.back()->FloorId = id;
        rows.back()->Usable = true;
    }
    world->database = std::make_unique<Framework::TowerDatabase>(rows);
    // The built-in tower and its floor, as the menu's tower screen builds them.
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    world->floorTemplate = Host::TemplateRegistry::Get("Tower/TowerFloor").get();
    world->towerTemplate = Host::TemplateRegistry::Get("Tower/TowerBuilding").get();
    // One iteration needs 100 floors and one tower, which is just what is warmed, since both are
    // returned before the next build.
    Tallowpine::Pooling::PoolManager::WarmPool(*world->floorTemplate, kTowerBenchFloors);
    Tallowpine::Pooling::PoolManager::WarmPool(*world->towerTemplate, 1);
    auto& ui = Host::GameObject::CreateWithRect("TowerBenchUI");
    auto& screens = ui.AddComponent<Framework::Stages::TowerScenePresenter>();
    // The null arguments stand for collaborators the benchmark does not supply; CreateTower is the
    // one call made on this presenter.
    world->selection = std::make_shared<Framework::Stages::TowerSelectionPresenter>(screens, ui.transform(), nullptr,
                                                                                    world->database.get(), nullptr);
    return world;
}

// Logging is switched on again for whatever benchmark follows in the same program. The reward
// benchmarks never switch it off, so for them that call changes nothing.
void EndTowerBench() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

// Floors go back first, while the tower that lists them is still spawned, and the tower follows.
// Empty floor entries are skipped.
void GiveBackTower(Framework::Stages::TowerBuildController& tower) {
    for (const auto& floor : tower.Floors())
        if (floor) Tallowpine::Pooling::PoolFactory::Despawn(&floor->gameObject());
    Tallowpine::Pooling::PoolFactory::Despawn(&tower.gameObject());
}

// Times CreateTower alone; counting the floors and giving the tower back happen while paused.
void BM_TowerOfHundredFloorsBuilt(benchmark::State& state) {
    auto world = MakeTowerBenchWorld();
    std::size_t floors = 0;
    for (auto _ : state) {
        Framework::Stages::TowerBuildController* tower = world->selection->CreateTower(*world->towerTemplate);
        benchmark::DoNotOptimize(tower);
        state.PauseTiming();
        // The count is read before the tower returns to the pool. The counter shows the last
        // iteration's figure, so a result other than 100 means the comparison with the bare spawns
        // is uneven.
        floors = tower->Floors().size();
        GiveBackTower(*tower);
        state.ResumeTiming();
    }
    state.counters["floors"] = static_cast<double>(floors);
    EndTowerBench();
}

// The baseline spawns the same floor template 100 times at the origin, with no tower object and no
// placing, numbering or sorting.
void BM_TowerHundredFloorTemplatesSpawnedBare(benchmark::State& state) {
    auto world = MakeTowerBenchWorld();
    std::vector<Host::GameObject*> made;
    // The capacity is set once, so push_back does not allocate while the clock runs.
    made.reserve(kTowerBenchFloors);
    for (auto _ : state) {
        for (int i = 0; i < kTowerBenchFloors; ++i)
            made.push_back(Tallowpine::Pooling::PoolFactory::Spawn(*world->floorTemplate, {0.f, 0.f, 0.f}, Host::Rotation::identity())
                               .get());
        state.PauseTiming();
        // Despawning is paused out here as well, so both tower benchmarks leave out the same kind
        // of work.
        for (Host::GameObject* object : made) Tallowpine::Pooling::PoolFactory::Despawn(object);
        made.clear();
        state.ResumeTiming();
    }
    EndTowerBench();
}

// Holds one factory and one row for both reward benchmarks. The row pays 25 Gem as currency, so
// the currency creator is the one creator it needs.
struct TowerRewardBench {
    Framework::LootFactory factory;
    Framework::TowerFloorData row;
    TowerRewardBench() {
        factory.AddLootCreator(std::make_shared<Framework::CurrencyLootCreator>());
        row.Reward = Framework::Data::LootParams(Framework::Data::LootType::Currency, "Gem", "25");
    }
};

// Measures the whole preview call. The loot it returns is a temporary released at the end of the
// statement, so its release is timed too, as in the baseline.
void BM_TowerRewardPreviewWithItsOwnSeed(benchmark::State& state) {
    HeroBenchKit::ResetWorld();
    TowerRewardBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(Framework::Stages::MakeTowerFloorReward(&bench.factory, bench.row));
    EndTowerBench();
}

// Same factory and same reward, but CreateLoot is called directly, so the gap between the two
// results is the cost of handling the generator's state.
void BM_TowerRewardMadeAsItComes(benchmark::State& state) {
    HeroBenchKit::ResetWorld();
    TowerRewardBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(bench.factory.CreateLoot(bench.row.Reward));
    EndTowerBench();
}

// Each measured case is registered just before its baseline, which puts the pair side by side in
// the report.
BENCHMARK(BM_TowerOfHundredFloorsBuilt);
BENCHMARK(BM_TowerHundredFloorTemplatesSpawnedBare);
BENCHMARK(BM_TowerRewardPreviewWithItsOwnSeed);
BENCHMARK(BM_TowerRewardMadeAsItComes);

}  // namespace
