// A pooled spawn and give-back against instantiating and destroying the same object, each with the
// end-of-frame step that removes what was destroyed.

#include <benchmark/benchmark.h>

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

void BM_PooledSpawnDespawn(benchmark::State& state) {
    GameObject& prefab = Setup();
    Tallowpine::Pooling::PoolFactory::WarmPool(prefab, 8);
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = Bench::AllocationCounter::count();
        GameObject& copy =
            *Tallowpine::Pooling::PoolFactory::Spawn(prefab, {1.f, 2.f, 0.f}, Host::Rotation::identity());
        Tallowpine::Pooling::PoolFactory::Despawn(&copy);
        allocations += Bench::AllocationCounter::count() - before;
        Host::Engine::Step(0.016f);
    }
    // The pools' own bookkeeping reuses its map nodes; what is left is the engine's.
    state.counters["allocs/spawn"] = benchmark::Counter(static_cast<double>(allocations) /
                                                        static_cast<double>(state.iterations()));
    Host::Engine::Reset();
}
BENCHMARK(BM_PooledSpawnDespawn);

void BM_InstantiateDestroy(benchmark::State& state) {
    GameObject& prefab = Setup();
    for (auto _ : state) {
        GameObject& copy = Host::Instantiate(prefab, {1.f, 2.f, 0.f}, Host::Rotation::identity());
        Host::Destroy(copy);
        Host::Engine::Step(0.016f);
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace
