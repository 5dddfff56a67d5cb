// The monsters' minds: one frame of 50 built-in monsters under their brains (5 heroes to fight,
// 3 danger areas to ask about) against the same 50 actors on the null input handler; and 100 path
// requests served through the grid manager (pool, queue, callbacks, the empty search) against
// pushing and popping as many on the bare stable queue.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/singletons/SingletonRegistries.h"
#include "framework/state_machine/State.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/Health.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "game/core/AreaManager.h"
#include "game/core/BaseArea.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/io/Files.h"
#include "host/log/Log.h"
#include "host/pathfinding/StablePriorityQueue.h"
#include "host/physics/Collider2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonDataCache.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using Framework::Character::Actor;
constexpr float kMindsFrame = 1.f / 60.f;
// Even, so that alternating the two templates gives 25 melee and 25 ranged monsters.
constexpr int kMindsMonsters = 50;
constexpr int kMindsHeroes = 5;
constexpr int kMindsRequests = 100;

// A state that stands still: the heroes only need to be there.
class MindsHeroStill : public Tallowpine::StateMachine::TypedState<Actor> {};

// RunMindsFrames keeps this in a local until it returns, so the team manager outlives the frames
// and the closing reset.
struct MindsBattle {
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
};

// Builds the same world for both variants. The brains flag is read in one place, after a monster
// is fully set up, so the difference between the two timings comes from the input handlers and
// what they make the monsters do.
MindsBattle MakeMindsBattle(bool brains) {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(false);
    Host::Random::InitState(1);
    const std::filesystem::path data = std::filesystem::path(RPG_SOURCE_DIR) / "data";
    Host::Files::SetDataRoot(data);
    Host::Skeleton::SkeletonDataCache::SetFolder(data / "skeletons");
    MindsBattle battle;
    Host::GameObject::Create("Areas").AddComponent<Framework::Stages::AreaManager>();
    for (int i = 0; i < 3; ++i) {
        Host::GameObject& go = Host::GameObject::Create("Area");
        // The areas sit at x = -20, 0 and 20, inside the stretch the monsters are spread over.
        go.transform().SetPosition({-20.f + 20.f * static_cast<float>(i), 0.f, 0.f});
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({4.f, 2.f});
        auto& area = go.AddComponent<Framework::Stages::BoxArea>();
        area.SetGroupId(0);
        area.SetScore(-5.f);  // asked about every tenth of a second, fled only by the badly hurt
    }
    for (int i = 0; i < kMindsHeroes; ++i) {
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.SetLayer(8);
        // Five heroes at x = -30, -15, 0, 15 and 30, so there is one near every part of the
        // monsters' line.
        go.transform().SetPosition({-30.f + 15.f * static_cast<float>(i), 0.f, 0.f});
        go.AddComponent<Framework::Character::SimpleMovementEngine>();
        go.AddComponent<Framework::Character::Health>();
        go.AddComponent<Framework::Character::TargetFinder>();
        go.AddComponent<MindsHeroStill>();
        Actor& hero = go.AddComponent<Actor>();
        // Names the state component added just above, and must be set before InitializeActor.
        hero.SetStartingStateType(typeid(MindsHeroStill));
        // The actor joins its team first and is then initialised with that team's model. The
        // monsters below follow the same order with team 1.
        battle.teams->AddActor(0, hero);
        hero.InitializeActor(battle.teams->GetTeamModel(0));
    }
    // Both names must be found, as the results are dereferenced at once.
    Host::GameObject& melee = *Host::TemplateRegistry::Get("monsters/MeleeGoblin");
    Host::GameObject& ranged = *Host::TemplateRegistry::Get("monsters/RangedArcher");
    for (int i = 0; i < kMindsMonsters; ++i) {
        // With 1.6 between them the monsters run from x = -40 to -40 + 1.6 * 49 = 38.4, which
        // stays inside the bound of -40 to 40 set below.
        Host::GameObject& copy = Host::Instantiate(i % 2 ? ranged : melee, {-40.f + 1.6f * static_cast<float>(i), 0.f, 0.f},
                                                   Host::Rotation::identity());
        copy.SetActive(true);
        copy.SetLayer(9);
        Actor& monster = *copy.GetComponent<Actor>();
        monster.MovementEngine().MovementBound().Set(-40.f, 40.f, 0.f, 0.f);
        // A base of 1,000,000 health, in place before initialisation, so that the fighting doesn't
        // thin the crowd and later frames carry the same load as early ones.
        monster.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 1e6f, 0.f, 1e9f);
        battle.teams->AddActor(1, monster);
        monster.InitializeActor(battle.teams->GetTeamModel(1));
        // Done after InitializeActor, so both variants go through the same setup and part only
        // here.
        if (!brains) monster.SetInputHandler(nullptr);
    }
    // 60 steps of 1/60 make one simulated second, spent before the timing starts.
    for (int i = 0; i < 60; ++i) Host::Engine::Step(kMindsFrame);  // past the first casts and dashes
    return battle;
}

void RunMindsFrames(benchmark::State& state, bool brains) {
    const MindsBattle battle = MakeMindsBattle(brains);
    // Read once the battle is built and warmed, so the setup's allocations are left out. The
    // counter is an average: 300 allocations over 600 frames show as 0.5.
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) Host::Engine::Step(kMindsFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    // Leaves no objects or singletons to the next benchmark, and turns the log back on, which
    // MakeMindsBattle had turned off.
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::Log::SetEnabled(true);
}

void BM_MonsterFrameWithBrains(benchmark::State& state) { RunMindsFrames(state, true); }
void BM_MonsterFrameNullInput(benchmark::State& state) { RunMindsFrames(state, false); }

void BM_PathRequestsThroughTheGridManager(benchmark::State& state) {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    Host::GameObject& stage = Host::GameObject::Create("Stage");
    // The layout is filled in before the GridManager joins the same object.
    stage.AddComponent<Framework::Stages::GridContainer>().layout = Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 100, 8};
    auto& grids = stage.AddComponent<Framework::Stages::GridManager>();
    int answered = 0;
    // Captures answered by reference. serveAll drains the provider before it returns, so no
    // request is left waiting when this function ends.
    const auto onComplete = [&answered](Framework::Stages::GridPath&) { ++answered; };
    // Queues all 100 requests before the first Run, so the queue reaches its full depth in every
    // round.
    const auto serveAll = [&] {
        // The remainders keep the cells inside the 100 by 8 layout: x is at most 96 and y at most
        // 7. Id 10 goes from {0, 2} to {10, 0}; id 0 starts on its goal; id 97 wraps round to the
        // goal {0, 0}.
        for (int id = 0; id < kMindsRequests; ++id)
            grids.RequestPath(id, Framework::Stages::AgentLayer::SMALL, {0, id % 8}, {id % 97, 0}, onComplete);
        while (grids.Provider().HasPendingRequest()) grids.Provider().Run();
    };
    serveAll();  // the pool and lists grow to their working size once
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) serveAll();
    // One iteration serves 100 requests, so this is the average per hundred, not per request.
    state.counters["allocs/100"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(answered);
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
}

void BM_PathRequestsOnTheBareQueue(benchmark::State& state) {
    Host::Pathfinding::StablePriorityQueue<int, float> queue;
    // Room for a full round up front, so growth of the queue is not timed.
    queue.Reserve(kMindsRequests);
    int answered = 0;
    for (auto _ : state) {
        // The priority equals the steps along x and y between the cells the grid bench uses for
        // the same id: id 10 gives 2 + 10 = 12. Ties occur, as ids 5 and 9 both give 10, so the
        // queue's stable ordering is exercised too.
        for (int id = 0; id < kMindsRequests; ++id) queue.Push(id, static_cast<float>(id % 8 + id % 97));
        while (!queue.Empty()) answered += queue.Pop() >= 0;
    }
    // Using the total keeps the compiler from dropping the pops as dead work.
    benchmark::DoNotOptimize(answered);
}

BENCHMARK(BM_MonsterFrameWithBrains);
BENCHMARK(BM_MonsterFrameNullInput);
BENCHMARK(BM_PathRequestsThroughTheGridManager);
BENCHMARK(BM_PathRequestsOnTheBareQueue);

}  // namespace
