// A wave frame: 30 goblins of one turn under their brains with the wave spawner's loop polling
// for the turn's end every frame, against the same 30 goblins' frame with the spawner gone. The
// allocation counter shows the loop's wait allocates nothing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/events/Messenger.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/core/stats/StatKey.h"
#include "game/features/stages/WaveSpawner.h"
#include "host/core/Engine.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

// Times engine frames with 30 living goblins, once with the wave spawner still running and once
// after it has been dropped. MakeWaveBenchStage builds a one-wave plan, lets the spawner bring the
// goblins in, and then releases the spawner if asked to. RunWaveFrames steps the engine, reports
// goblins and allocations per frame, and hands the stage to EndWaveBench, which takes everything
// down in a fixed order.
constexpr int kWaveBenchMonsters = 30;
constexpr float kWaveBenchFrame = 1.f / 60.f;

// Stands in for the game's monster factory: it ignores the id, the numbers and the other text, and
// simply spawns the given template from the pool.
class WaveBenchFactory : public Framework::AI::INewMonsterFactory {
public:
    Framework::AI::NpcActor* CreateMonster(Host::GameObject& monsterTemplate, const std::string&, int, const std::string&, int) override {
        Framework::AI::NpcActor* m = Tallowpine::Pooling::PoolFactory::Spawn<Framework::AI::NpcActor>(monsterTemplate).get();
        namespace Keys = Framework::Attributes::StatKeys;
        // Hp is added only when the goblin has none, so one that already carries the stat keeps
        // it. The large value of 1e6 keeps goblins from dying easily during the run. A null spawn
        // is returned as null.
        if (m && !m->Stats().HasStat(Keys::Hp)) m->Stats().AddStat(Keys::Hp, 1e6f, 0.f, 1e9f);
        return m;
    }
};

// The spawner is built from the teams, the factory and the room. It is declared after them and so
// is destroyed before them.
struct WaveBenchStage {
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    WaveBenchFactory factory;
    Host::Bound2D room;
    std::shared_ptr<Framework::Stages::WaveSpawner> spawner;
    int alive = 0;  // the turn's monsters, counted before the spawner may go
};

// Both variants go through the same spawning, so they start with goblins brought in the same way;
// they part only when the spawner is released.
std::unique_ptr<WaveBenchStage> MakeWaveBenchStage(bool withSpawner) {
    HeroBenchKit::ResetWorld();
    Host::Log::SetEnabled(false);
    Host::Files::SetDataRoot(std::filesystem::path(RPG_SOURCE_DIR) / "data");
    auto stage = std::make_unique<WaveBenchStage>();
    stage->room.Set(-10.f, 10.f, 0.f, 10.f);
    Framework::Stages::WaveSpawner::SpawnRows plan;
    for (int i = 0; i < kWaveBenchMonsters; ++i) {
        auto row = std::make_shared<Framework::NewData::MonsterMapData>();
        // All rows belong to wave 1, so the 30 goblins make a single turn. The EnemyId has to
        // match the name given to AddMonsterTemplate below.
        row->Wave = 1;
        row->EnemyId = "goblin";
        plan.push_back(row);
    }
    stage->spawner = std::make_shared<Framework::Stages::WaveSpawner>(stage->teams, stage->factory, kWaveBenchMonsters,
                                                                      std::move(plan), stage->room, nullptr, "0");
    Host::GameObject* goblin = Host::TemplateRegistry::Get("monsters/MeleeGoblin").get();
    // The template is made known before StartSpawn, since the plan refers to its monsters by name
    // only.
    stage->spawner->AddMonsterTemplate("goblin", *goblin);
    Tallowpine::Pooling::PoolManager::WarmPool(*goblin, kWaveBenchMonsters);
    stage->spawner->StartSpawn(0.f);
    // Sixty frames of 1/60 second give the spawner one second of game time to bring the goblins in
    // before anything is measured.
    for (int i = 0; i < 60; ++i) Host::Engine::Step(kWaveBenchFrame);
    stage->alive = stage->spawner->AliveMonsterCount();
    // The monsters stay on their team; only the loop and its spawner go.
    if (!withSpawner) stage->spawner.reset();
    // Both variants run this frame, so work left over from dropping the spawner falls outside the
    // measurement.
    Host::Engine::Step(kWaveBenchFrame);
    return stage;
}

// Takes the caller's pointer by reference and leaves it empty. The spawner goes first and one
// frame passes before the teams and factory go; the messenger, engine and singletons follow.
void EndWaveBench(std::unique_ptr<WaveBenchStage>& stage) {
    // Does nothing in the variant that has already dropped its spawner.
    stage->spawner.reset();
    Host::Engine::Step(kWaveBenchFrame);
    stage.reset();
    Tallowpine::EventSystem::Messenger::Reset();
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void RunWaveFrames(benchmark::State& state, bool withSpawner) {
    auto stage = MakeWaveBenchStage(withSpawner);
    // Read after the stage is ready, so the building and the first 61 frames are not counted.
    const std::size_t before = Bench::AllocationCounter::count();
    std::size_t frames = 0;
    for (auto _ : state) {
        Host::Engine::Step(kWaveBenchFrame);
        ++frames;
    }
    // This is the number taken during setup, not at the end of the run. The two variants compare
    // fairly only if it is the same in both.
    state.counters["alive"] = static_cast<double>(stage->alive);
    // The fallback to 1 avoids dividing by zero if no frame was run.
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(frames ? frames : 1);
    EndWaveBench(stage);
}

// The loop's polling is part of each frame here; the benchmark below steps the same goblins
// without it.
void BM_WaveFrameWithTheSpawnerLoop(benchmark::State& state) { RunWaveFrames(state, true); }
void BM_WaveFrameWithoutTheSpawner(benchmark::State& state) { RunWaveFrames(state, false); }

BENCHMARK(BM_WaveFrameWithTheSpawnerLoop);
BENCHMARK(BM_WaveFrameWithoutTheSpawner);

}  // namespace
