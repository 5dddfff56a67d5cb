// One frame of N actors split over two hostile teams (simple movement, closest-target finder, the
// null animation engine, a chase state) through the engine, against the same actors' engine work
// done in one plain loop over plain records. Arguments: total actors (10, 100, 400).

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/state_machine/State.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"

namespace {

using namespace Framework::Character;

// Compares the cost of a frame for component-based actors with the same chase written over a flat
// vector. MakeBattle creates the two teams as game objects and steps the engine until they have
// settled, after which BM_ActorFrame times only further engine steps. BM_PlainActorLoop starts
// from the same StartX positions and uses the same frame, cooldown, speed and reach, so a change
// to one of these constants reaches both sides and the results stay comparable.
constexpr float kFrame = 1.f / 60.f;
// At 1/60 a frame, a chosen target is held for about 30 frames.
constexpr float kCooldown = 0.5f;
constexpr float kSpeed = 2.f;
constexpr float kReach = 1.f;

// Walks to the current target until within reach.
class Chase : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    void Execute() override {
        Actor& self = *Machine();
        Actor* target = self.TargetFinder().CurrentTargetEnemy();
        IMovementEngine& movement = self.MovementEngine();
        // The finder may have no target, so the pointer is tested before its transform is read,
        // and the actor stands still meanwhile.
        if (!target) return movement.SetIsMoving(false);
        const Host::Vector3 to = target->CachedTransform().position();
        // Only the x distance counts, as in the plain loop; the actors start with y and z at 0.
        if (std::fabs(to.x - movement.CurrentPosition().x) <= kReach) return movement.SetIsMoving(false);
        // The target walks too, so its position is read afresh and the destination set again on
        // each run of the state.
        movement.MoveTo(to);
    }
};

// Spreads each team evenly over 50 units. With 5 per team, team 0 stands at -50, -40, -30, -20,
// -10 and team 1 at 1, 11, 21, 31, 41. The nearest enemies are 1 + 50 / perTeam apart, which is
// more than kReach, so every actor has to walk at first.
float StartX(int index, int team, int perTeam) {
    return team == 0 ? -50.f + 50.f * static_cast<float>(index) / static_cast<float>(perTeam)
                     : 1.f + 50.f * static_cast<float>(index) / static_cast<float>(perTeam);
}

// Keeps the team manager alive for the whole run, since the actors are initialised with its team
// models.
struct Battle {
    std::shared_ptr<Framework::Combat::TeamManager> teams = Framework::Combat::TeamManager::MakeGameplayTeams();
};

Battle MakeBattle(int total) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    Battle battle;
    const int perTeam = total / 2;
    for (int team = 0; team < 2; ++team) {
        for (int i = 0; i < perTeam; ++i) {
            Host::GameObject& go = Host::GameObject::Create(team == 0 ? "Hero" : "Boar");
            go.transform().SetPosition({StartX(i, team, perTeam), 0.f, 0.f});
            Host::GameObject::Create("Graphic", &go.transform());
            go.AddComponent<Chase>();
            auto& movement = go.AddComponent<SimpleMovementEngine>();
            // The starting positions run from -50 to below 51, well inside these limits.
            movement.MovementBound().Set(-100.f, 100.f, 0.f, 0.f);
            movement.SetSpeed(kSpeed);
            go.AddComponent<TargetFinder>();
            go.AddComponent<ClosestTargetQuery>().SetCooldown(kCooldown);
            Actor& actor = go.AddComponent<Actor>();
            actor.SetStartingStateType(typeid(Chase));
            battle.teams->AddActor(team, actor);
            actor.InitializeActor(battle.teams->GetTeamModel(team));
        }
    }
    for (int i = 0; i < 5; ++i) Host::Engine::Step(kFrame);  // starts, first choices, warmed lists
    return battle;
}

void BM_ActorFrame(benchmark::State& state) {
    Battle battle = MakeBattle(static_cast<int>(state.range(0)));
    const std::size_t before = Bench::AllocationCounter::count();
    // Positions carry over from one iteration to the next. With 10 actors the front pair closes
    // its gap of 11 at 4 units a second and is within reach after about 150 frames, so longer runs
    // include more standing actors.
    for (auto _ : state) Host::Engine::Step(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    state.counters["actors"] = static_cast<double>(state.range(0));
    Host::Engine::Reset();
}
BENCHMARK(BM_ActorFrame)->Arg(10)->Arg(100)->Arg(400);

// The same work on plain records: walk the enemies as the prune does, choose the closest enemy
// along x when the hold ran out, then step towards it.
struct Body {
    float x;
    int team;
    // Index into the vector of bodies, -1 while there is none.
    int target = -1;
    float timer = 0.f;
    bool holding = false;
    bool active = true;
};

void BM_PlainActorLoop(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    // Expects an even total: 10 gives two teams of 5, and the search below indexes up to total -
    // 1.
    const int perTeam = total / 2;
    std::vector<Body> bodies;
    for (int team = 0; team < 2; ++team)
        for (int i = 0; i < perTeam; ++i) bodies.push_back({StartX(i, team, perTeam), team});
    for (auto _ : state) {
        for (Body& b : bodies) {
            if (b.holding) {
                b.timer += kFrame;
                if (b.timer >= kCooldown) b.timer = 0.f, b.holding = false;
            }
            // A hold that ran out just above leads to a new choice in the same frame, and a body
            // without a target searches even while holding.
            if (!b.holding || b.target < 0) {
                b.holding = true;
                float best = std::numeric_limits<float>::max();
                b.target = -1;
                for (int j = 0; j < total; ++j) {
                    if (bodies[static_cast<std::size_t>(j)].team == b.team) continue;
                    const float d = std::fabs(bodies[static_cast<std::size_t>(j)].x - b.x);
                    // The strict comparison keeps the lowest index when two enemies are equally
                    // near.
                    if (d < best) best = d, b.target = j;
                }
            }
            // The finder's prune of the shared enemies list: a walk over the other team each frame.
            int present = 0;
            for (const Body& other : bodies) present += other.team != b.team && other.active;
            benchmark::DoNotOptimize(present);
            // Has to come before the lookup, where -1 cast to size_t would be a huge index.
            if (b.target < 0) continue;
            const float to = bodies[static_cast<std::size_t>(b.target)].x;
            const float gap = to - b.x;
            if (std::fabs(gap) <= kReach) continue;
            const float step = kSpeed * kFrame;
            // Moves about 0.033 a frame, so a body at -10 with its target at 1 goes to about
            // -9.967. Bodies are changed in place, so later ones in the same frame see the new
            // position.
            b.x = std::fabs(gap) <= step ? to : b.x + (gap > 0.f ? step : -step);
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(bodies.front().x);
    state.counters["actors"] = static_cast<double>(total);
}
BENCHMARK(BM_PlainActorLoop)->Arg(10)->Arg(100)->Arg(400);

}  // namespace
