// One frame of 1,000 running behaviours through the engine's loop (fixed step on) against calling
// the same Update functions in a plain loop: what the frame loop itself costs.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"

namespace {

class Ticker : public Host::Behaviour {
public:
    void Update() override { total += 1; }
    long long total = 0;
};

constexpr int kBehaviours = 1000;

std::vector<Ticker*> MakeTickers() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kBehaviours; ++i) tickers.push_back(&Host::GameObject::Create("T").AddComponent<Ticker>());
    Host::Engine::Step(1.f / 60.f);  // every Start runs in this frame
    return tickers;
}

void BM_FrameOf1000Behaviours(benchmark::State& state) {
    const std::vector<Ticker*> tickers = MakeTickers();
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) Host::Engine::Step(1.f / 60.f);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(tickers.front()->total);
    Host::Engine::Reset();
}
BENCHMARK(BM_FrameOf1000Behaviours);

void BM_PlainLoopOf1000Updates(benchmark::State& state) {
    const std::vector<Ticker*> tickers = MakeTickers();
    for (auto _ : state) {
        for (Ticker* t : tickers) t->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(tickers.front()->total);
    Host::Engine::Reset();
}
BENCHMARK(BM_PlainLoopOf1000Updates);

}  // namespace
