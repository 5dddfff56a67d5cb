// A summon cast bringing 50 minions (spawn points, the attribute setter, the team and the lists)
// against 50 bare pooled spawns of the same template; and 50 minion deaths through the summon's
// death handling (each "hzero" on the bus, the walk and the sweep) against 50 removals from a
// plain set.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/pooling/PoolFactory.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/skills/active/Minion.h"
#include "game/battle/skills/active/Summon.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using Framework::Character::Actor;
using Framework::Skills::Summon;
// Times a summon cast against bare pool spawns, and minion deaths against removals from a
// std::set. MakeRig resets the engine and builds the pool manager, the imp template, the summoner
// with its skill, and a pool warmed to kMinions. The three engine benchmarks each build their own
// rig before the loop and reset the engine after it, so one run leaves nothing for the next. The
// cast and death benchmarks call GiveBack with the clock paused, because the skill has to be ready
// again before the next Cast.
constexpr int kMinions = 50;

// The rig shares ownership of the teams, but summon is a plain pointer to a component on an engine
// object. The benchmarks stop using it before their closing Engine::Reset.
struct SummonRig {
    std::shared_ptr<Framework::Combat::TeamManager> teams;
    Summon* summon = nullptr;
    Host::Handle<Host::GameObject> prefab;
};

// Registered as the builder of "bench/Imp". GiveBack finds the Actor on each minion through the
// NpcActor added here, and the death benchmark needs the Health to set it to zero.
void BuildImp(Host::GameObject& go) {
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Character::SimpleMovementEngine>();
    go.AddComponent<Framework::Skills::Minion>();
    go.AddComponent<Framework::AI::NpcActor>();
}

// Order matters here: the pool manager and template come first, then the summoner's parts, the
// skill with its fields, the actor, and the warmed pool last.
SummonRig MakeRig() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    Host::GameObject::Create("Pools").AddComponent<Tallowpine::Pooling::PoolManager>();
    Host::TemplateRegistry::Register("bench/Imp", BuildImp);
    SummonRig rig;
    rig.teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    rig.prefab = Host::TemplateRegistry::Get("bench/Imp");
    Host::GameObject& go = Host::GameObject::Create("Summoner");
    go.AddComponent<Framework::Character::SimpleMovementEngine>().MovementBound().Set(-10.f, 10.f, 0.f, 0.f);
    go.AddComponent<Framework::Character::Health>();
    go.AddComponent<Framework::Character::TargetFinder>();
    go.AddComponent<Framework::Skills::SkillEngine>();
    Host::GameObject& skill = Host::GameObject::Create("Summon", &go.transform());
    // The entry below refers to this child by the text "Setter", so the two strings have to stay
    // the same.
    Host::GameObject::Create("Setter", &skill.transform()).AddComponent<Framework::Skills::MinionAttributePercentage>();
    rig.summon = &skill.AddComponent<Summon>();
    // The outer braces make a list holding one object: a single entry asking for all 50 imps, with
    // the template name matching the one registered above.
    const nlohmann::json entries = {{{"_template", "bench/Imp"}, {"_amount", kMinions}, {"_attributeSetter", "Setter"}}};
    // The fields are written by name through the type registry, with the skill object as context.
    // The result of FindField is used directly, so each name has to be a registered field of
    // Summon.
    Host::TypeRegistry::FindField(typeid(Summon), "_monsterTemplates")->set(*rig.summon, entries, Host::FieldContext{&skill});
    Host::TypeRegistry::FindField(typeid(Summon), "_localBound")->set(*rig.summon, {-3.f, 3.f, 0.f, 0.f}, Host::FieldContext{&skill});
    // The limit equals the amount in the entry, so both follow kMinions when it changes.
    Host::TypeRegistry::FindField(typeid(Summon), "_limitMinionNumber")->set(*rig.summon, kMinions, Host::FieldContext{&skill});
    // The actor is added after the movement, health, target finder, skill engine and skill are on
    // the object, then gets its Hp and joins the monster team before it is initialized with that
    // team's model.
    auto& actor = go.AddComponent<Framework::AI::NpcActor>();
    actor.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 100.f, 0.f, 1e9f);
    rig.teams->AddActor(Framework::Combat::MonsterTeamId, actor);
    actor.InitializeActor(rig.teams->GetTeamModel(Framework::Combat::MonsterTeamId));
    // Warming 50 imps keeps the cost of building them out of the first timed iteration.
    Tallowpine::Pooling::PoolFactory::WarmPool(*rig.prefab, kMinions);
    return rig;
}

// The last cast's minions go back to their pool and leave their team; the summon starts a new life.
void GiveBack(SummonRig& rig) {
    // The objects are copied into a list of their own first, so despawning does not disturb the
    // walk over the summon's minions. Handles that give null are skipped.
    std::vector<Host::GameObject*> minions;
    for (const auto& h : rig.summon->Minions())
        if (Actor* m = h.get()) minions.push_back(&m->gameObject());
    for (Host::GameObject* m : minions) {
        // Each minion leaves the team while it is still spawned, and only then returns to the
        // pool.
        rig.teams->RemoveActor(Framework::Combat::MonsterTeamId, *m->GetComponent<Actor>());
        Tallowpine::Pooling::PoolFactory::Despawn(m);
    }
    // Turning the skill off and on again restarts it, and the cooldown is cleared last so that the
    // next Cast need not wait for it.
    rig.summon->StagehostDisable();
    rig.summon->StagehostEnable();
    rig.summon->ResetCooldown();
}

// Only Cast falls inside the timing; the return of the minions is paused out.
void BM_SummonCastOf50(benchmark::State& state) {
    SummonRig rig = MakeRig();
    for (auto _ : state) {
        rig.summon->Cast();
        state.PauseTiming();
        GiveBack(rig);
        state.ResumeTiming();
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_SummonCastOf50);

// Uses the full rig so that template and pool match the cast benchmark, yet spawns straight from
// the pool: no summon, team or attribute setter takes part.
void BM_BarePooledSpawnsOf50(benchmark::State& state) {
    SummonRig rig = MakeRig();
    std::vector<Host::GameObject*> spawned;
    // Reserving once keeps the vector's growth out of the timing; clear() leaves the capacity in
    // place for the next iteration.
    spawned.reserve(kMinions);
    for (auto _ : state) {
        for (int i = 0; i < kMinions; ++i)
            spawned.push_back(Tallowpine::Pooling::PoolFactory::Spawn(*rig.prefab, {0.f, 0.f, 0.f}, Host::Rotation::identity()).get());
        state.PauseTiming();
        // All 50 go back before the next iteration, so the warmed pool can serve it again.
        for (Host::GameObject* m : spawned) Tallowpine::Pooling::PoolFactory::Despawn(m);
        spawned.clear();
        state.ResumeTiming();
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_BarePooledSpawnsOf50);

// Each iteration casts with the clock paused, times just the 50 deaths, then pauses again for the
// clean-up.
void BM_MinionDeathsOf50(benchmark::State& state) {
    SummonRig rig = MakeRig();
    std::vector<Actor*> minions;
    minions.reserve(kMinions);
    for (auto _ : state) {
        state.PauseTiming();
        rig.summon->Cast();
        minions.clear();
        // The actors are gathered before the clock starts, so the timed loop does not walk the
        // summon's list while deaths are being handled.
        for (const auto& h : rig.summon->Minions()) minions.push_back(h.get());
        state.ResumeTiming();
        // Setting health to zero is what starts the death handling; no other call is timed.
        for (Actor* m : minions) m->Health().SetCurrentHealth(0.f);
        state.PauseTiming();
        GiveBack(rig);
        state.ResumeTiming();
    }
    Host::Engine::Reset();
}
BENCHMARK(BM_MinionDeathsOf50);

void BM_PlainSetRemovalsOf50(benchmark::State& state) {
    std::set<int> ids;
    for (auto _ : state) {
        state.PauseTiming();
        // The ids run 1000, 1007, and so on up to 1343. The timed loop erases every one, so each
        // iteration refills an empty set.
        for (int i = 0; i < kMinions; ++i) ids.insert(1000 + i * 7);
        state.ResumeTiming();
        for (int i = 0; i < kMinions; ++i) ids.erase(1000 + i * 7);
        benchmark::DoNotOptimize(ids);
    }
}
BENCHMARK(BM_PlainSetRemovalsOf50);

}  // namespace
