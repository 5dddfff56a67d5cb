// One tick of 1,000 live tweens through the engine against a plain loop doing the same arithmetic
// (advance, find the loop, ease, mix, store): what the engine's bookkeeping costs per tween.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/math/Ease.h"
#include "host/time/Time.h"
#include "host/tween/Tween.h"

namespace {

// Measures one engine tick over 1,000 tweens, for float values and for transform moves, beside
// loops that compute the same eased yoyo by hand. The engine benchmarks create endless tweens, run
// one tick outside the timing to start them, then step a frame time by 1/60 second per iteration.
// The plain loops use the same duration, step and easing, so the difference is what the engine
// adds.
constexpr int kTweens = 1000;
// At 1/60 second per tick, one direction takes 45 ticks and a full there-and-back 90.
constexpr float kDuration = 0.75f;

// Works on a copy and returns it: both deltas become 1/60 and the frame count goes up by one,
// while the other fields pass through unchanged.
Host::FrameTime NextFrame(Host::FrameTime time) {
    time.deltaTime = time.unscaledDeltaTime = 1.f / 60.f;
    ++time.frameCount;
    return time;
}

void BM_TweenEngineTick1000Values(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // The setter keeps a raw pointer into values. The vector has its full size from the start
        // and never grows, so the pointer stays good while the tweens run.
        float* slot = &values[static_cast<std::size_t>(i)];
        // Looping forever keeps all 1,000 tweens alive however many iterations the library
        // chooses; a tween that finished would make later ticks cheaper.
        Host::Tweens::To(0.f, static_cast<float>(i), kDuration, [slot](float v) { *slot = v; })
            .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo);
    }
    Host::FrameTime time = NextFrame(Host::Time::now());
    Host::Tweens::Tick(time);  // every tween started
    // Taken after the starting tick, so allocations made while creating or starting tweens are not
    // counted.
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        time = NextFrame(time);
        Host::Tweens::Tick(time);
        // Makes the compiler treat the stored values as read, so the writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Averages over the run: 500 allocations in 1,000 ticks would show as 0.5.
    state.counters["allocs/tick"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(values.data());
    // The engine is reset while values is still in scope, because the tweens' setters point into
    // it.
    Host::Engine::Reset();
}
BENCHMARK(BM_TweenEngineTick1000Values);

// The same tick with transforms as targets, so it includes the cost of writing positions.
// Allocations are not counted here.
void BM_TweenEngineTick1000Moves(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    for (int i = 0; i < kTweens; ++i) {
        Host::Transform& t = Host::GameObject::Create("T").transform();
        // Tween i heads for (i, 1, 0), the same end point the plain moves loop uses.
        Host::Tweens::LocalMove(t, {static_cast<float>(i), 1.f, 0.f}, kDuration)
            .SetLoops(Host::kLoopForever, Host::LoopType::Yoyo);
    }
    Host::FrameTime time = NextFrame(Host::Time::now());
    Host::Tweens::Tick(time);
    for (auto _ : state) {
        time = NextFrame(time);
        Host::Tweens::Tick(time);
        benchmark::ClobberMemory();
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_TweenEngineTick1000Moves);

// The same arithmetic with nothing around it: a yoyo float eased out-quad from 0 to i.
struct PlainTween {
    // Kept as a double because it grows for the whole run; a float would lose more and more of
    // each 1/60 step as the sum gets large.
    double elapsed = 0.0;
    float from = 0.f, to = 0.f;
    float* out = nullptr;
};

// Time is added up and the loop worked out afresh for each entry on every pass, with no start,
// finish or callback to manage.
void BM_PlainLoop1000Values(benchmark::State& state) {
    std::vector<float> values(kTweens);
    std::vector<PlainTween> tweens(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens[static_cast<std::size_t>(i)] = {0.0, 0.f, static_cast<float>(i), &values[static_cast<std::size_t>(i)]};
    const float delta = 1.f / 60.f;
    for (auto _ : state) {
        for (PlainTween& t : tweens) {
            t.elapsed += delta;
            // With elapsed at 1.0, loop is 1 and inLoop 0.25. Loop 1 is odd, so inLoop turns into
            // 0.5, two thirds of the way. Out-quad gives about 0.889, and the tween with i = 900
            // stores about 800.
            const double loop = std::floor(t.elapsed / kDuration);
            double inLoop = t.elapsed - loop * kDuration;
            // Odd loops run backwards. At the turn, elapsed 0.75 gives loop 1 and inLoop 0, which
            // flips to 0.75, so the value stays at its end point instead of jumping to the start.
            if (static_cast<long long>(loop) % 2 == 1) inLoop = kDuration - inLoop;
            const float eased = Host::Ease(Host::EaseType::OutQuad, static_cast<float>(inLoop / kDuration));
            *t.out = t.from + (t.to - t.from) * eased;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_PlainLoop1000Values);

// The moves' baseline: the same eased yoyo written straight into the same transforms.
void BM_PlainLoop1000Moves(benchmark::State& state) {
    // A fresh engine is needed because the transforms belong to real game objects; the loop itself
    // never calls Tick.
    Host::Engine::Reset();
    std::vector<Host::Transform*> transforms;
    std::vector<double> elapsed(kTweens, 0.0);
    for (int i = 0; i < kTweens; ++i) transforms.push_back(&Host::GameObject::Create("T").transform());
    const float delta = 1.f / 60.f;
    for (auto _ : state) {
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            elapsed[i] += delta;
            const double loop = std::floor(elapsed[i] / kDuration);
            double inLoop = elapsed[i] - loop * kDuration;
            if (static_cast<long long>(loop) % 2 == 1) inLoop = kDuration - inLoop;
            const float eased = Host::Ease(Host::EaseType::OutQuad, static_cast<float>(inLoop / kDuration));
            // Starting from the origin, mixing towards (i, 1, 0) comes down to scaling by eased,
            // so x is i * eased and y is eased.
            transforms[i]->SetLocalPosition({static_cast<float>(i) * eased, eased, 0.f});
        }
        benchmark::ClobberMemory();
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_PlainLoop1000Moves);

}  // namespace
