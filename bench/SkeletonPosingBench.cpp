// One frame of N skeletons (20 bones, one event per second each) stepped by the shared updater,
// against a hand-written posing loop over the same data: advance each track time, sample every
// rotate timeline, compute the world transforms and scan the events. Each iteration runs both, so
// they meet the same load; "x_posing" is the updater's frame over the hand-written one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <memory>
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

// The benchmark builds two sets of skeletons from one SkeletonData, engine components and flat
// PlainSkeleton records, and gives each pair the same start time. In every iteration
// SkeletonUpdater::Step moves the first set and PosePlain the second, with the clock read around
// each half. Both halves take this same step, since a different one would make them cross keys and
// events at different rates. Allocations made in the hand-written half are subtracted, which
// leaves the updater's own.
constexpr float kPosingFrame = 1.f / 60.f;
constexpr float kPosingDegToRad = std::numbers::pi_v<float> / 180.f;

// The hand-written skeleton: local rotations and world matrices in flat arrays.
struct PlainSkeleton {
    // Runs on without wrapping; PosePlain takes the place within the loop from it by fmod.
    float time = 0.f;
    long long fired = 0;
    std::vector<float> rotation;
    std::vector<float> a, b, c, d, worldX, worldY;
};

// Indexes the columns without resizing them, so each must already hold one entry per bone. The
// duration must be above zero, as it is divided by.
void PosePlain(const SkeletonData& data, const Animation& walk, PlainSkeleton& s) {
    const float duration = walk.duration();
    const float t0 = s.time, t1 = t0 + kPosingFrame;
    s.time = t1;
    const float local = std::fmod(t1, duration);
    const auto& bones = data.bones();
    // Starts again from the setup rotations, so a bone without a timeline, such as b0, keeps its
    // own and nothing adds up from frame to frame.
    for (std::size_t i = 0; i < bones.size(); ++i) s.rotation[i] = bones[i].rotation;
    for (const BoneTimeline& timeline : walk.timelines()) {
        const auto& keys = timeline.keys;
        // Needs at least two keys. With keys at 0, 0.5 and 1 and local 0.75, k moves to 2 and
        // stops at the last key, so lo is at 0.5, hi at 1 and t is 0.5.
        std::size_t k = 1;
        while (k + 1 < keys.size() && keys[k].time <= local) ++k;
        const TimelineKey& lo = keys[k - 1];
        const TimelineKey& hi = keys[k];
        const float t = (local - lo.time) / (hi.time - lo.time);
        const auto bone = static_cast<std::size_t>(timeline.bone);
        s.rotation[bone] = bones[bone].rotation + lo.a + (hi.a - lo.a) * t;
    }
    // One forward pass is enough only because a parent comes before its children in the list: its
    // world values must be this frame's when a child reads them.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BoneData& bone = bones[i];
        const float rad = s.rotation[i] * kPosingDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.parent >= 0) {
            const auto p = static_cast<std::size_t>(bone.parent);
            s.a[i] = s.a[p] * la + s.b[p] * lc;
            s.b[i] = s.a[p] * lb + s.b[p] * ld;
            s.c[i] = s.c[p] * la + s.d[p] * lc;
            s.d[i] = s.c[p] * lb + s.d[p] * ld;
            // The offset goes through the parent's matrix, not the bone's own, so turning a bone
            // moves its children but not its own origin.
            s.worldX[i] = s.a[p] * bone.x + s.b[p] * bone.y + s.worldX[p];
            s.worldY[i] = s.c[p] * bone.x + s.d[p] * bone.y + s.worldY[p];
        } else {
            s.a[i] = la;
            s.b[i] = lb;
            s.c[i] = lc;
            s.d[i] = ld;
            s.worldX[i] = bone.x;
            s.worldY[i] = bone.y;
        }
    }
    const float base = std::floor(t0 / duration) * duration;
    for (const Event& e : walk.events()) {
        const float at = base + e.time;
        // The interval is open at t0 and closed at t1, so an event on a frame boundary fires once.
        // The second test catches the next loop: from 0.99 to 1.007 with duration 1, an event at
        // time 0 is met at 0 + 1.
        if ((at > t0 && at <= t1) || (at + duration > t0 && at + duration <= t1)) ++s.fired;
    }
}

void BM_SkeletonPosingAgainstHandWritten(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto data = Bench::WalkingChainSkeleton();
    const Animation& walk = *data->FindAnimation("walk");
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Bench::SkeletonEventCounter*> counters;
    std::vector<PlainSkeleton> plain(count);
    const std::size_t boneCount = data->bones().size();
    for (std::size_t i = 0; i < count; ++i) {
        auto& go = Host::GameObject::Create("S");
        auto& sk = go.AddComponent<SkeletonAnimation>();
        sk.SetSkeletonData(data);
        sk.Initialize(true);
        // Spreads the tracks over the 1 s loop, so the events don't all fall in one frame:
        // skeleton 30 starts at 0.5 and skeleton 60 at 0 again.
        const float start = static_cast<float>(i % 60) / 60.f;
        sk.state()->SetAnimation(0, "walk", true)->SetTrackTime(start);
        counters.push_back(&go.AddComponent<Bench::SkeletonEventCounter>());
        PlainSkeleton& s = plain[i];
        s.time = start;
        for (auto* column : {&s.rotation, &s.a, &s.b, &s.c, &s.d, &s.worldX, &s.worldY}) column->assign(boneCount, 0.f);
    }
    for (int i = 0; i < 120; ++i) SkeletonUpdater::Step(kPosingFrame, kPosingFrame);  // warm
    Clock::duration updater{}, handWritten{};
    const std::size_t before = Bench::AllocationCounter::count();
    std::size_t ownAllocations = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        SkeletonUpdater::Step(kPosingFrame, kPosingFrame);
        updater += Clock::now() - start;

        const std::size_t plainBefore = Bench::AllocationCounter::count();
        start = Clock::now();
        for (PlainSkeleton& s : plain) PosePlain(*data, walk, s);
        // Makes the compiler treat the matrices as read, so it can't drop the writes; it stays
        // inside the timed span.
        benchmark::ClobberMemory();
        handWritten += Clock::now() - start;
        ownAllocations += Bench::AllocationCounter::count() - plainBefore;
    }
    const double frames = static_cast<double>(state.iterations());
    const auto perFrame = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / frames;
    };
    state.counters["updater_us"] = perFrame(updater);
    state.counters["hand_us"] = perFrame(handWritten);
    state.counters["x_posing"] = perFrame(updater) / perFrame(handWritten);
    // With 50 allocations since the warm-up, 20 of them in the hand-written half, and 10 frames,
    // this reports 3.
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCounter::count() - before - ownAllocations) / frames;
    benchmark::DoNotOptimize(counters.front()->events);
    benchmark::DoNotOptimize(plain.front().fired);
    Host::Engine::Reset();
}
BENCHMARK(BM_SkeletonPosingAgainstHandWritten)->Arg(100);

}  // namespace
