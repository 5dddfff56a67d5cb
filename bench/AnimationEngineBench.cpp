// One frame of 100 actors, each with a multi-slot animation engine of four parts (chest, helm,
// weapon and its effect): every engine ensures its animation and layers its parts, then the shared
// updater steps every part. Against 100 bare skeletons stepped by the updater alone (and, for the
// same skeleton count, 400): what the engines add over the runtime.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/animation/MultiSlotAnimationEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonUpdater.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using namespace Host::Skeleton;
using Framework::Character::ItemSkeleton;
using Framework::Character::MultiSlotAnimationEngine;

// Used both as the frame's length and, in the 120 warm-up frames, to cover 2 s.
constexpr float kFrame = 1.f / 60.f;

// A part skeleton: 12 bones, the chest's slots, a looping run with a foot-step event and an attack.
std::shared_ptr<const SkeletonData> PartData() {
    // Builds a chain from b0 to b11, each bone the child of the one before it. The root has no
    // keys; the other 11 turn to 15 at 0.5 s and back to 0 at 1 s, so the looping run closes
    // without a jump.
    std::string bones = R"({"name": "b0"})";
    std::string keys;
    for (int i = 1; i < 12; ++i) {
        bones += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 10})";
        // The first key entry takes no leading comma, since the list starts empty, unlike the
        // bones, which start with b0.
        keys += std::string(i > 1 ? ", " : "") + R"({"bone": "b)" + std::to_string(i) + R"(", "rotate": [[0, 0], [0.5, 15], [1, 0]]})";
    }
    const std::string text = R"({"bones": [)" + bones + R"(],
      "slots": [{"name": "Rear-arm", "bone": "b1"}, {"name": "torso", "bone": "b2"}, {"name": "head", "bone": "b3"},
                {"name": "Front-arm", "bone": "b4"}, {"name": "weapon", "bone": "b5"}],
      "events": [{"name": "foot-step"}],
      "animations": [{"name": "run", "duration": 1, "bones": [)" + keys + R"(], "events": [{"time": 0.5, "name": "foot-step"}]},
                     {"name": "attack", "duration": 0.5}]})";
    return SkeletonData::Parse(text, "bench-part");
}

void BM_MultiSlotEngineFrame(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto data = PartData();
    auto& pools = Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    pools.SetRoot(&Host::GameObject::Create("PoolRoot").transform());
    // The lambda holds the parsed data by shared pointer, so all the parts use one copy and
    // parsing stays out of the measurement.
    Host::TemplateRegistry::Register("bench-part", [data](Host::GameObject& root) { root.AddComponent<SkeletonAnimation>().SetSkeletonData(data); });
    Host::GameObject& part = *Host::TemplateRegistry::Get("bench-part");
    std::vector<MultiSlotAnimationEngine*> engines;
    for (int i = 0; i < state.range(0); ++i) {
        auto& hero = Host::GameObject::Create("Hero");
        auto& engine = hero.AddComponent<MultiSlotAnimationEngine>();
        // Four slots filled from the same template, so 100 engines drive 400 part skeletons. That
        // is why the bare benchmark also runs with 400.
        for (ItemSkeleton p : {ItemSkeleton::Chest, ItemSkeleton::Helm, ItemSkeleton::Weapon, ItemSkeleton::WeaponEffect})
            engine.SetGraphicSlot(p, part);
        engine.Initialize();
        engines.push_back(&engine);
    }
    auto frame = [&] {
        for (MultiSlotAnimationEngine* e : engines) {
            // The second call is made only when the first returns true; DoNotOptimize keeps the
            // unused result from being dropped.
            benchmark::DoNotOptimize(e->EnsureSetAnimation("run", true, false) && e->IsCurrentAnimationComplete());
            e->Tick();
        }
        // Runs once, after all engines have ticked, so the parts advance with the animation chosen
        // in this same frame.
        SkeletonUpdater::Step(kFrame, kFrame);
    };
    for (int i = 0; i < 120; ++i) frame();  // warm: every part plays run
    // Read after the warm-up, so set-up and first-play allocations don't count. 300 allocations
    // over 100 iterations would show as 3 per frame.
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    Host::Engine::Reset();
}
BENCHMARK(BM_MultiSlotEngineFrame)->Arg(100);

// The animation is set once, before the loop, so a measured frame holds nothing but the updater's
// step.
void BM_BareSkeletonsFrame(benchmark::State& state) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto data = PartData();
    for (int i = 0; i < state.range(0); ++i) {
        auto& sk = Host::GameObject::Create("S").AddComponent<SkeletonAnimation>();
        sk.SetSkeletonData(data);
        sk.Initialize(true);
        sk.state()->SetAnimation(0, "run", true);
    }
    // The same 120 frames of warm-up as the engines get, so both sides are counted from the same
    // point in the run.
    for (int i = 0; i < 120; ++i) SkeletonUpdater::Step(kFrame, kFrame);
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) SkeletonUpdater::Step(kFrame, kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    Host::Engine::Reset();
}
BENCHMARK(BM_BareSkeletonsFrame)->Arg(100)->Arg(400);

}  // namespace
