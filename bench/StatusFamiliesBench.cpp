// A status frame with the game's own statuses: 100 actors each carrying 5 statuses taken from
// several families (protection, heal over time, stat, control, look; their starts done, their
// per-frame steps running, none ending during the run), through the engine's tick and late pass,
// against the same actors carrying 5 empty statuses each, in the same run.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/SpineAnimationEngine.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/status/ControlStatuses.h"
#include "game/battle/status/DamageOverTimeStatuses.h"
#include "game/battle/status/ProtectionStatuses.h"
#include "game/battle/status/StatStatuses.h"
#include "game/battle/status/StatusEngine.h"
#include "game/battle/status/StatusPresentation.h"
#include "host/time/Time.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAfterImage.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace {

using Framework::Character::Actor;
using Framework::Status::BaseStatus;
using Framework::Status::StatusEngine;

constexpr int kActors = 100;
constexpr int kStatusesEach = 5;
constexpr float kFrame = 1.f / 60.f;
constexpr float kLasting = 1e9f;  // every status stays on for the whole run

// An inactive template whose root carries a status of class T lasting the whole run.
template <class T>
Host::GameObject& Template(const char* name, const std::function<void(T&)>& configure = {}) {
    auto& go = Host::GameObject::Create(name);
    go.SetActive(false);
    auto& status = go.AddComponent<T>();
    status.SetDuration(kLasting);
    if (configure) configure(status);
    return go;
}

// A monster as the statuses find it: health, calculator, the goblin's skeleton under its animation
// engine, a ghost trail, and the status engine.
Actor& MakeActor(int index) {
    auto& go = Host::GameObject::Create("Monster" + std::to_string(index));
    go.AddComponent<StatusEngine>();
    auto& health = go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Damage::DamageCalculator>();
    auto& graphic = Host::GameObject::Create("Graphic", &go.transform());
    graphic.AddComponent<Host::Skeleton::SkeletonAnimation>().skeletonDataKey = "monsters/m0_goblin";
    auto& animation = go.AddComponent<Framework::Character::SpineAnimationEngine>();
    animation.Initialize();  // the default set: every animation of the goblin
    Host::GameObject::Create("Ghost", &go.transform()).AddComponent<Host::Skeleton::SkeletonAfterImage>();
    auto& actor = go.AddComponent<Actor>();
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    health.SetMaxHealth(1e9f);
    health.SetCurrentHealth(1e9f);
    health.SetInitialized(true);
    return actor;
}

struct World {
    std::vector<StatusEngine*> engines;
    bool skeletons = true;  // every actor plays the goblin's animations
};

// A fresh engine, then the templates `makeTemplates` gives, five per actor.
World Build(const std::function<std::vector<Host::GameObject*>()>& makeTemplates) {
    Host::Engine::Reset();
    Host::Random::InitState(1234);
    Host::Skeleton::SkeletonDataCache::SetFolder(std::filesystem::path(RPG_SOURCE_DIR) / "data" / "skeletons");
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    const std::vector<Host::GameObject*> templates = makeTemplates();
    auto& source = MakeActor(-1);
    World world;
    for (int i = 0; i < kActors; ++i) {
        Actor& actor = MakeActor(i);
        auto& engine = *actor.GetComponent<StatusEngine>();
        for (auto* t : templates) engine.AddStatus(&source, *t, false);
        world.engines.push_back(&engine);
        world.skeletons = world.skeletons && actor.AnimationEngine().HasAnimation("kk");
    }
    return world;
}

void RunFrames(benchmark::State& state, World& world) {
    auto frame = [&world] {
        Host::Time::BeginFrame(kFrame);  // the periodic statuses count the host's frame time
        for (auto* engine : world.engines) engine->Tick(kFrame);
        for (auto* engine : world.engines) engine->LateTick(kFrame);
    };
    if (!world.skeletons) {
        state.SkipWithError("the goblin's skeleton did not load");
        return;
    }
    for (int i = 0; i < 4; ++i) frame();  // warm
    std::size_t carried = 0;
    for (auto* engine : world.engines) carried += engine->Statuses().size();
    if (carried != static_cast<std::size_t>(kActors * kStatusesEach)) {
        state.SkipWithError("an actor does not carry its 5 statuses");
        return;
    }
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) frame();
    const std::size_t allocations = Bench::AllocationCounter::count() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (allocations != 0) state.SkipWithError("a warm status frame allocated");
}

void BM_StatusFamilies_Frame(benchmark::State& state) {
    using namespace Framework::Status;
    World world = Build([] {
        return std::vector<Host::GameObject*>{
            &Template<Invincible>("Invincible"),                                                   // protection
            &Template<Healing>("Healing", [](Healing& s) { s.SetHealthFlat(1.f); }),                 // heal over time
            &Template<Vulnerable>("Vulnerable", [](Vulnerable& s) { s.SetReceiveMoreDamagePercentage(0.2f); }),  // stat
            &Template<Shackle>("Shackle"),                                                         // control
            &Template<GhostEffectStatus>("Ghosting"),                                              // look
        };
    });
    RunFrames(state, world);
    Host::Engine::Reset();
}
BENCHMARK(BM_StatusFamilies_Frame)->Unit(benchmark::kMicrosecond);

// The baseline: the same actors, each with 5 statuses that do nothing of their own.
void BM_StatusFamilies_NullBaseline(benchmark::State& state) {
    World world = Build([] {
        auto& null = Template<Framework::Status::NullStatus>("Null", [](BaseStatus& s) { s.SetMaxLocalStack(kStatusesEach); });
        return std::vector<Host::GameObject*>(kStatusesEach, &null);
    });
    RunFrames(state, world);
    Host::Engine::Reset();
}
BENCHMARK(BM_StatusFamilies_NullBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
