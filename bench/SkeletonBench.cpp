// One frame of N skeletons (20 bones, one event per second each) stepped by the shared updater,
// against advancing the same N track times and scanning their event lists in one plain loop: what
// posing, world transforms and event delivery cost over the bare timing. N = 10, 100, 1,000.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SkeletonBenchData.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonUpdater.h"

namespace {

using namespace Host::Skeleton;

constexpr float kFrame = 1.f / 60.f;

void BM_SkeletonUpdaterFrame(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto data = Bench::WalkingChainSkeleton();
    std::vector<Bench::SkeletonEventCounter*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        auto& go = Host::GameObject::Create("S");
        auto& sk = go.AddComponent<SkeletonAnimation>();
        sk.SetSkeletonData(data);
        sk.Initialize(true);
        sk.state()->SetAnimation(0, "walk", true)->SetTrackTime(static_cast<float>(i % 60) / 60.f);
        counters.push_back(&go.AddComponent<Bench::SkeletonEventCounter>());
    }
    for (int i = 0; i < 120; ++i) SkeletonUpdater::Step(kFrame, kFrame);  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) SkeletonUpdater::Step(kFrame, kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(counters.front()->events);
    Host::Engine::Reset();
}
BENCHMARK(BM_SkeletonUpdaterFrame)->Arg(10)->Arg(100)->Arg(1000);

// The bare timing: each track time advances and its event list is scanned for crossings.
void BM_PlainTrackTimesAndEventScan(benchmark::State& state) {
    auto data = Bench::WalkingChainSkeleton();
    const Animation& walk = *data->FindAnimation("walk");
    struct Track {
        float time;
        long long fired = 0;
    };
    std::vector<Track> tracks;
    for (int i = 0; i < state.range(0); ++i) tracks.push_back({static_cast<float>(i % 60) / 60.f});
    const float d = walk.duration();
    for (auto _ : state) {
        for (Track& t : tracks) {
            const float t0 = t.time, t1 = t0 + kFrame;
            t.time = t1;
            const float base = std::floor(t0 / d) * d;
            for (const Event& e : walk.events()) {
                const float at = base + e.time;
                if ((at > t0 && at <= t1) || (at + d > t0 && at + d <= t1)) ++t.fired;
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(tracks.front().fired);
}
BENCHMARK(BM_PlainTrackTimesAndEventScan)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
