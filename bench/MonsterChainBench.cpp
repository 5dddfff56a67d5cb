// One frame of 50 monsters, each running a chase-and-strike chain (run to the target, one melee
// sweep, a short rest, then back to the start) through the task runner manager, against the same
// moves, sweeps and damage calls made for the same monsters in one plain loop. Both run the same
// engine frame around them; the ratio of the two is the chains' cost.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/steps/CasterMovementSteps.h"
#include "game/battle/skills/steps/FlowSteps.h"
#include "game/battle/skills/steps/MeleeTask.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"

namespace {

using Framework::Character::Actor;
using Tallowpine::TaskManagement::TaskRunner;

// Builds a world of monster and target pairs and drives it frame by frame in two ways. MakeWorld
// resets the engine and creates the actors; ChainFrame restarts idle chains and then steps the
// engine, while the plain benchmark steps first and then moves each monster through its phases
// itself. Both run 600 frames before counting allocations, and both reset the engine at the end.
// The pairs hold bare pointers into that engine, so they are good only until the reset.
constexpr int kMonsters = 50;
constexpr float kFrame = 1.f / 60.f;
// Only targets are put on this layer and the monsters' mask selects it, so a sweep doesn't pick up
// other monsters.
constexpr int kEnemyLayer = 9;
constexpr float kStart = 3.f;  // the monster's distance to its target at each start
// The chase covers 3 - 1 = 2 units; at speed 4 that is about half a second, or some 30 frames.
constexpr float kRange = 1.f;
constexpr float kRest = 0.1f;

// Owns nothing. The chain stays null when the world is made without chains, so ChainFrame must not
// be given such pairs.
struct Pair {
    Actor* monster = nullptr;
    Actor* target = nullptr;
    TaskRunner* chain = nullptr;
    float home = 0.f;
};

// Sets a field through its registered name. A name that isn't registered for T is skipped silently
// and the component keeps its default, so the strings must follow any renaming of the fields.
template <class T>
void SetField(T& component, const char* name, const nlohmann::json& value) {
    if (const Host::FieldInfo* field = Host::TypeRegistry::FindField(typeid(T), name))
        field->set(component, value, Host::FieldContext{&component.gameObject()});
}

Actor& MakeActor(const char* name, float x, float y) {
    Host::GameObject& go = Host::GameObject::Create(name);
    go.transform().SetPosition({x, y, 0.f});
    auto& movement = go.AddComponent<Framework::Character::SimpleMovementEngine>();
    movement.SetSpeed(4.f);
    // Wide enough never to stop a move: the last row lies at y = 3 * 49 = 147.
    movement.MovementBound().Set(-1000.f, 1000.f, -1000.f, 1000.f);
    go.AddComponent<Framework::Character::TargetFinder>();
    // Health far beyond what hits of 10 could use up, so no target dies and the work stays the
    // same from frame to frame.
    go.AddComponent<Framework::Character::Health>().SetMaxHealth(1e9f);
    go.AddComponent<Framework::Damage::DamageCalculator>();
    auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
    body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    auto& collider = go.AddComponent<Host::Physics::BoxCollider2D>();
    Actor& actor = go.AddComponent<Framework::AI::NpcActor>();
    actor.SetRigidbody(&body);
    actor.SetCollider(&collider);
    actor.SetHeight(1.f);
    actor.Stats().AddStat(Framework::Attributes::StatKeys::Hp, 1e9f, 0.f, 1e9f);
    actor.Stats().AddStat(Framework::Attributes::StatKeys::Damage, 10.f, 0.f, 1e9f);
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    actor.Health().SetCurrentHealth(1e9f);
    return actor;
}

// Monsters on rows of their own, each facing its target 3 to the right; with `chains`, each one
// carries the chase-and-strike chain.
std::vector<Pair> MakeWorld(bool chains) {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    std::vector<Pair> pairs;
    for (int i = 0; i < kMonsters; ++i) {
        // Rows are 3 apart, while the plain loop's sweep covers only 0.2 to 0.8 above its own row,
        // so it can't touch the next one.
        const float y = 3.f * static_cast<float>(i);
        Pair p;
        p.monster = &MakeActor("Monster", 0.f, y);
        p.target = &MakeActor("Target", kStart, y);
        p.target->gameObject().SetLayer(kEnemyLayer);
        p.monster->SetEnemyLayerMask(Host::Physics::LayerBit(kEnemyLayer));
        // Switched off before the target is given by hand, so the finder keeps that target and no
        // search enters the measurement.
        p.monster->TargetFinder().SetIsUpdatingTargetEnemy(false);
        p.monster->TargetFinder().SetCurrentTargetEnemy(p.target);
        if (chains) {
            Host::GameObject& chain = Host::GameObject::Create("Chain", &p.monster->transform());
            // Kept inactive until the steps, their fields and the runner are all in place, so
            // nothing starts on a half-built chain.
            chain.SetActive(false);
            auto& run = Host::GameObject::Create("Run", &chain.transform()).AddComponent<Framework::Skills::RunningToTargetTask>();
            SetField(run, "_range", kRange);
            SetField(run, "_movingAnimation", "");
            auto& strike = Host::GameObject::Create("Strike", &chain.transform()).AddComponent<Framework::Skills::MeleeTask>();
            // Reaches further than kRange, so the strike can hit a target that the run stopped 1
            // unit short of.
            SetField(strike, "_hitRange", 1.5f);
            Host::GameObject::Create("Rest", &chain.transform()).AddComponent<Framework::Skills::WaitSkillTask>().SetDuration(kRest);
            p.chain = &chain.AddComponent<TaskRunner>();
            chain.SetActive(true);
        }
        pairs.push_back(p);
    }
    // Hands the positions set above to the physics world, so that the first sweeps find the
    // colliders where they stand.
    Host::Physics::Physics2D::SyncTransforms();
    return pairs;
}

void ChainFrame(const std::vector<Pair>& pairs) {
    for (const Pair& p : pairs) {
        if (p.chain->IsRunning()) continue;
        // Back to x = 0 on its own row before the chain starts again; otherwise the target would
        // already be in range and the chase would be skipped.
        p.monster->MovementEngine().Teleport({0.f, p.monster->CachedTransform().position().y, 0.f});
        p.chain->RunTask();
    }
    Host::Engine::Step(kFrame);
}

void BM_MonsterChainsFrame(benchmark::State& state) {
    const std::vector<Pair> pairs = MakeWorld(true);
    for (int i = 0; i < 600; ++i) ChainFrame(pairs);  // every list and pool at its size
    const float before = pairs.front().target->Health().CurrentHealth();
    // Read after the warm-up, so allocations made while lists and pools grow are left out.
    const std::size_t allocs = Bench::AllocationCounter::count();
    for (auto _ : state) ChainFrame(pairs);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - allocs) / static_cast<double>(state.iterations()));
    state.counters["monsters"] = kMonsters;
    benchmark::DoNotOptimize(before - pairs.front().target->Health().CurrentHealth());
    // The targets' health is read before this, since the pairs point at nothing valid afterwards.
    Host::Engine::Reset();
}
BENCHMARK(BM_MonsterChainsFrame);

// The floor: each monster's chase, sweep and rest as a phase in a plain record, the same calls made.
struct Plain {
    int phase = 0;  // 0 chase, 1 rest
    float rest = 0.f;
};

void BM_PlainChaseAndStrikeLoop(benchmark::State& state) {
    const std::vector<Pair> pairs = MakeWorld(false);
    std::vector<Plain> plains(pairs.size());
    // One slot is enough because each row has a single target. The array is reused by all
    // monsters.
    std::array<Host::Physics::RaycastHit2D, 1> hits{};
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(10.f);
    // Each monster does one thing per frame: it rests, takes a chase step, or strikes.
    auto frame = [&] {
        Host::Engine::Step(kFrame);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            Plain& plain = plains[i];
            Framework::Character::IMovementEngine& movement = p.monster->MovementEngine();
            const Host::Vector3 at = p.monster->CachedTransform().position();
            if (plain.phase == 1) {
                // At 1/60 a frame, a rest of 0.1 takes about six frames. The frame that ends it
                // only resets the record and teleports, and the chase begins on the next.
                plain.rest += kFrame;
                if (plain.rest < kRest) continue;
                plain = {};
                movement.Teleport({0.f, at.y, 0.f});
                continue;
            }
            const Host::Vector3 to = p.target->CachedTransform().position();
            movement.LookAt(to);
            // Comparing x alone is enough, because the target stands on the same row to the right.
            // At 3 the monster moves; at 1 or less it falls through to the sweep.
            if (to.x - at.x > kRange) {
                movement.MoveTo(to);
                continue;
            }
            // The circle starts 0.3 ahead and travels 1.2, so its centre ends 1.5 from the
            // monster, the same figure as the chain's _hitRange.
            const int found = Host::Physics::Physics2D::CircleCast({at.x + 0.3f, at.y + 0.5f}, 0.3f, {1.f, 0.f}, hits, 1.2f,
                                                                   p.monster->EnemyLayerMask());
            // Only the first `found` entries belong to this sweep; the rest may be left from
            // another monster's.
            for (int h = 0; h < found; ++h)
                if (Actor* struck = hits[static_cast<std::size_t>(h)].collider->GetComponent<Actor>())
                    if (dealer.DealDamage(*p.monster, *struck).Success()) Framework::Skills::SendHitTag(p.monster, struck, -999);
            // Set whether or not the sweep hit, so a miss is followed by a rest too.
            plain.phase = 1;
        }
    };
    for (int i = 0; i < 600; ++i) frame();
    const std::size_t allocs = Bench::AllocationCounter::count();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - allocs) / static_cast<double>(state.iterations()));
    state.counters["monsters"] = kMonsters;
    Host::Engine::Reset();
}
BENCHMARK(BM_PlainChaseAndStrikeLoop);

}  // namespace
