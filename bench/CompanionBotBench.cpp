// A frame of an ally on the mirror node (each cycle watches 512 ticks of its friend's stick and 64
// jumps, then replays them) against the same ally on a one-node tree asking whether its friend is
// close; both frames step the engine and send the same 64 jumps a cycle.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "framework/events/Messenger.h"
#include "game/battle/bots/BotCompanion.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/combat/Health.h"
#include "host/behaviour/BehaviourTree.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"

namespace {

namespace bt = Host::BehaviourTrees;
using namespace Framework::Character;
constexpr float kFrame = 1.f / 60.f;
constexpr int kWatchedTicks = 512;
constexpr int kPressEvery = kWatchedTicks / 64;

struct CompanionStage {
    std::shared_ptr<Framework::Combat::TeamManager> teams = std::make_shared<Framework::Combat::TeamManager>();
    PlayerActor* player = nullptr;
    PlayerActor* ally = nullptr;
    bt::BehaviourTree* tree = nullptr;
    int frame = 0;

    CompanionStage() {
        Host::Engine::Reset();
        teams->AddTeam(std::make_shared<Framework::Combat::TeamModel>(0, Framework::Combat::PlayerTeamLayer));
        player = &Hero("Player", 1.f, nullptr);
        ally = &Hero("Ally", 0.f, &tree);
        player->InputHandler().SetJoystickDirection({-1.f, 0.f});
    }
    PlayerActor& Hero(const char* name, float x, bt::BehaviourTree** treeOut) {
        Host::GameObject& go = Host::GameObject::Create(name);
        go.transform().SetPosition({x, 0.f, 0.f});
        go.AddComponent<SimpleMovementEngine>();
        go.AddComponent<Health>();
        auto& behaviour = go.AddComponent<bt::BehaviourTree>();
        behaviour.DisableBehavior();
        auto& input = go.AddComponent<BehaviourTreeInput>();
        input.SetBehaviorTree(&behaviour);
        auto& hero = go.AddComponent<PlayerActor>();
        hero.SetInputHandler(&input);
        teams->AddActor(0, hero);
        hero.InitializeActor(teams->GetTeamModel(0));
        behaviour.SetVariable("Actor", static_cast<Actor*>(&hero));
        behaviour.SetVariable("Input", &input);
        if (treeOut) *treeOut = &behaviour;
        return hero;
    }
    // One frame: the engine steps, the player jumps now and then, the ally's tree ticks.
    void Frame() {
        Host::Engine::Step(kFrame);
        if (++frame % (2 * kWatchedTicks) < kWatchedTicks && frame % kPressEvery == 0)
            Tallowpine::EventSystem::Messenger::Broadcast("injump");
        tree->Tick();
    }
};

void Run(benchmark::State& state, CompanionStage& stage) {
    for (int i = 0; i < 2 * 2 * kWatchedTicks; ++i) stage.Frame();  // two cycles: the records have grown
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) stage.Frame();
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations());
}

void BM_AllyMirrorsItsFriend(benchmark::State& state) {
    CompanionStage stage;
    auto mirror = std::make_shared<Framework::Bots::ObserveAndMirrorActionPlayer>();
    mirror->ObserveTime = static_cast<float>(kWatchedTicks) * kFrame;
    stage.tree->SetRoot(mirror);
    Run(state, stage);
    state.counters["stick values"] = static_cast<double>(mirror->StickRecord().size());
}
BENCHMARK(BM_AllyMirrorsItsFriend);

void BM_AllyOnAOneNodeTree(benchmark::State& state) {
    CompanionStage stage;
    stage.tree->SetRoot(std::make_shared<Framework::Bots::IsFriendlyPlayerClose>());
    Run(state, stage);
}
BENCHMARK(BM_AllyOnAOneNodeTree);

}  // namespace
