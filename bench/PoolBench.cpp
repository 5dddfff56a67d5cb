// A pooled spawn and give-back against instantiating and destroying the same object, per operation:
// each iteration runs a frame of K pooled spawns and give-backs, a frame of K instantiates and
// destroys, and an empty frame, so the three meet the same load; an operation's cost is its frame
// less the empty frame, over K. "x_faster" is the instantiate cost over the pooled cost.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/singletons/SingletonRegistries.h"
#include "host/core/Engine.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using Host::GameObject;

GameObject& Setup() {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(false);
    GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Host::TemplateRegistry::Register("Effect", [](GameObject& root) {
        for (int i = 0; i < 3; ++i) GameObject::Create("Part", &root.transform());
    });
    return *Host::TemplateRegistry::Get("Effect").get();
}

void BM_PooledAgainstInstantiate(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int perFrame = static_cast<int>(state.range(0));
    GameObject& prefab = Setup();
    Tallowpine::Pooling::PoolFactory::WarmPool(prefab, 2 * perFrame);
    Clock::duration pooled{}, instantiated{}, empty{};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        auto start = Clock::now();
        for (int i = 0; i < perFrame; ++i) {
            GameObject& copy =
                *Tallowpine::Pooling::PoolFactory::Spawn(prefab, {1.f, 2.f, 0.f}, Host::Rotation::identity());
            Tallowpine::Pooling::PoolFactory::Despawn(&copy);
        }
        Host::Engine::Step(0.016f);
        pooled += Clock::now() - start;
        allocations += Bench::AllocationCounter::count() - before;

        start = Clock::now();
        for (int i = 0; i < perFrame; ++i) {
            GameObject& copy = Host::Instantiate(prefab, {1.f, 2.f, 0.f}, Host::Rotation::identity());
            Host::Destroy(copy);
        }
        Host::Engine::Step(0.016f);
        instantiated += Clock::now() - start;

        start = Clock::now();
        Host::Engine::Step(0.016f);
        empty += Clock::now() - start;
    }
    const double operations = static_cast<double>(state.iterations()) * perFrame;
    const auto perOperation = [&](Clock::duration frames) {
        return std::chrono::duration<double, std::nano>(frames - empty).count() / operations;
    };
    state.counters["pooled_ns"] = perOperation(pooled);
    state.counters["instantiate_ns"] = perOperation(instantiated);
    state.counters["x_faster"] = perOperation(instantiated) / perOperation(pooled);
    // The pools' own bookkeeping reuses its map nodes; what is left is the engine's.
    state.counters["allocs/spawn"] = static_cast<double>(allocations) / operations;
    Host::Engine::Reset();
}
BENCHMARK(BM_PooledAgainstInstantiate)->Arg(1)->Arg(32);

}  // namespace
