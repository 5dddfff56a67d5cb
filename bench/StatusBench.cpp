// A status-engine frame: 100 actors with 5 running statuses each, ticked and then passed over by
// the late removal, against the same per-status work written as one plain loop over an array.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"

namespace Bench {

// A bleed-like status: a little arithmetic each frame, as a damage-over-time status does.
class BenchBleed : public Framework::Status::BaseStatus {
public:
    float accumulated = 0.f;

protected:
    void Execute() override { accumulated += 0.5f * DurationTimer(); }
};

}  // namespace Bench

HOST_REGISTER_TYPE(Bench::BenchBleed, Framework::Status::BaseStatus);

namespace {

using Framework::Character::Actor;
using Framework::Status::StatusEngine;

constexpr int kActors = 100;
constexpr int kStatusesEach = 5;
constexpr float kFrame = 1.f / 60.f;

void BM_Status_EngineFrame(benchmark::State& state) {
    Host::Engine::Reset();
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    auto& templateObject = Host::GameObject::Create("Bleed");
    templateObject.SetActive(false);
    auto& bleed = templateObject.AddComponent<Bench::BenchBleed>();
    bleed.SetDuration(1e9f);  // they stay for the whole run
    bleed.SetMaxLocalStack(kStatusesEach);
    Actor& source = [] () -> Actor& {
        auto& go = Host::GameObject::Create("Source");
        return go.AddComponent<Actor>();
    }();
    std::vector<StatusEngine*> engines;
    for (int i = 0; i < kActors; ++i) {
        auto& go = Host::GameObject::Create("Target");
        auto& engine = go.AddComponent<StatusEngine>();
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        for (int s = 0; s < kStatusesEach; ++s) engine.AddStatus(&source, templateObject, false);
        engines.push_back(&engine);
    }
    for (auto* engine : engines) {  // warm
        engine->Tick(kFrame);
        engine->LateTick(kFrame);
    }
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        for (auto* engine : engines) engine->Tick(kFrame);
        for (auto* engine : engines) engine->LateTick(kFrame);
    }
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a warm status frame allocated");
    Host::Engine::Reset();
}
BENCHMARK(BM_Status_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same frame with churn: every actor also gains a pooled status that ends in the frame's tick
// and leaves in its late pass ("ast", start, End, "rst", back to the pool), as hits hand them out.
void BM_Status_EngineFrameWithAddAndRemove(benchmark::State& state) {
    Host::Engine::Reset();
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    auto& lasting = Host::GameObject::Create("Bleed");
    lasting.SetActive(false);
    auto& bleed = lasting.AddComponent<Bench::BenchBleed>();
    bleed.SetDuration(1e9f);
    bleed.SetMaxLocalStack(kStatusesEach);
    auto& flash = Host::GameObject::Create("Flash");
    flash.SetActive(false);
    flash.AddComponent<Framework::Status::NullStatus>().SetDuration(0.f);
    Tallowpine::Pooling::PoolFactory::WarmPool(flash, kActors);
    auto& sourceObject = Host::GameObject::Create("Source");
    Actor& source = sourceObject.AddComponent<Actor>();
    std::vector<StatusEngine*> engines;
    for (int i = 0; i < kActors; ++i) {
        auto& go = Host::GameObject::Create("Target");
        auto& engine = go.AddComponent<StatusEngine>();
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        for (int s = 0; s < kStatusesEach; ++s) engine.AddStatus(&source, lasting, false);
        engines.push_back(&engine);
    }
    auto frame = [&] {
        for (auto* engine : engines) engine->AddStatus(&source, flash, false);
        for (auto* engine : engines) engine->Tick(kFrame);
        for (auto* engine : engines) engine->LateTick(kFrame);
    };
    for (int i = 0; i < 4; ++i) frame();  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) frame();
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs_per_add"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kActors);
    Host::Engine::Reset();
}
BENCHMARK(BM_Status_EngineFrameWithAddAndRemove)->Unit(benchmark::kMicrosecond);

// The baseline: the same timers and arithmetic on plain records, expiry tested in a second pass.
struct PlainStatus {
    bool running = true;
    bool expired = false;
    float timer = 1e9f;
    float accumulated = 0.f;
};

void BM_Status_PlainLoop(benchmark::State& state) {
    std::vector<std::array<PlainStatus, kStatusesEach>> actors(kActors);
    for (auto _ : state) {
        for (auto& statuses : actors) {
            for (auto& s : statuses) {
                if (!s.running || s.expired) continue;
                s.accumulated += 0.5f * s.timer;
                s.timer -= kFrame;
                if (s.timer <= 0.f) s.running = false, s.expired = true;
            }
        }
        for (auto& statuses : actors) {
            for (auto& s : statuses) benchmark::DoNotOptimize(s.expired);
        }
    }
}
BENCHMARK(BM_Status_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
