// One step of 100 walkers on an open way of a 200 x 40 grid: the path finder (which looks at the
// cell ahead before stepping straight) against the free engine's step. Both go through the
// movement interface with the same frame time; the path finder's step must not allocate.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/movement/PathFinder.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Character;

constexpr int kWalkers = 100;

template <class Engine>
std::vector<IMovementEngine*> MakeWalkers() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(false);
    Host::GameObject& stage = Host::GameObject::Create("Stage");
    stage.AddComponent<Framework::Stages::GridContainer>().SetGrid(
        Host::Pathfinding::PathGrid(Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 200, 40}));
    stage.AddComponent<Framework::Stages::GridManager>();
    std::vector<IMovementEngine*> walkers;
    for (int i = 0; i < kWalkers; ++i) {
        Host::GameObject& go = Host::GameObject::Create("Walker");
        Host::GameObject::Create("Graphic", &go.transform());
        go.transform().SetPosition({100.f, 0.5f + static_cast<float>(i % 40), 0.f});
        auto& engine = go.AddComponent<Engine>();
        engine.MovementBound().Set(0.f, 200.f, 0.f, 40.f);
        engine.SetSpeed(2.f);
        go.AddComponent<Actor>().InitializeActor(Framework::Combat::TeamModel::NullModel());
        walkers.push_back(&engine);
    }
    Host::Engine::Step(1.f / 60.f);  // the frame time the steps read
    return walkers;
}

template <class Engine>
void RunSteps(benchmark::State& state) {
    const std::vector<IMovementEngine*> walkers = MakeWalkers<Engine>();
    bool right = true;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        const float goalX = right ? 190.f : 10.f;
        right = !right;
        for (IMovementEngine* walker : walkers) benchmark::DoNotOptimize(walker->MoveTo({goalX, walker->CurrentPosition().y, 0.f}));
    }
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void BM_PathFinderOpenSteps(benchmark::State& state) { RunSteps<PathFinder>(state); }
void BM_SimpleMovementSteps(benchmark::State& state) { RunSteps<SimpleMovementEngine>(state); }

BENCHMARK(BM_PathFinderOpenSteps);
BENCHMARK(BM_SimpleMovementSteps);

}  // namespace
