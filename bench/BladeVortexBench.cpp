// A blade vortex's hit: one period of the move's step (its timers, the circle query around the
// hero, ten hits through its dealer and the hit reaction of each) against the same circle query
// into a buffer of ten and the dealer's ten hits in a plain loop. The ratio is the move's overhead
// on the hit itself; the move may not allocate once warm. Debug build, this machine, two runs:
// 47.9 / 41.1 us and 52.9 / 44.8 us a period of ten hits, a ratio of 1.17 to 1.18.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/moves/HeldMoves.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace BladeVortexBench {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;
using HeroBenchKit::kHealth;
using HeroBenchKit::kMonsterLayer;
constexpr int kSpinsPerRefill = 4096;

// A hammer hero spinning: its vortex hits on every step (period 0) and never ends.
Actor& SpinningHero(BladeVortex*& vortex) {
    auto& go = HeroBenchKit::HeroBody("Hammer", "hammer/");
    go.AddComponent<Framework::Status::StatusEngine>();
    vortex = &go.AddComponent<BladeVortex>();
    for (auto [name, value] : {std::pair{"_animation", nlohmann::json("skill-2")}, {"_duration", 1e9}, {"_damagePeriod", 0},
                               {"_radius", 4}}) {
        Host::TypeRegistry::FindField(typeid(BladeVortex), name)->set(*vortex, value, Host::FieldContext{&go});
    }
    auto& actor = go.AddComponent<Actor>();
    actor.SetStartingStateType(typeid(IdleState));
    actor.AddStateAs(typeid(IFirstSkill), *vortex);
    auto& input = go.AddComponent<PlayerInput>();
    actor.SetInputHandler(&input);
    actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
    actor.SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));
    actor.Health().SetMaxHealth(100.f);
    actor.Health().SetCurrentHealth(100.f);
    for (int i = 0; i < 3; ++i) Host::Engine::Step(1.f / 60.f);
    actor.ChangeState(typeid(IFirstSkill));
    Host::Engine::Step(1.f / 60.f);
    return actor;
}

template <class Spin>
void RunSpins(benchmark::State& state, const std::vector<Actor*>& dummies, Spin&& spin, bool countAllocations) {
    for (int i = 0; i < 16; ++i) spin();
    for (Actor* dummy : dummies)
        if (dummy->Health().CurrentHealth() >= kHealth) state.SkipWithError("a dummy was never hit");
    HeroBenchKit::Refill(dummies);
    int untilRefill = kSpinsPerRefill;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        spin();
        if (--untilRefill == 0) {
            HeroBenchKit::Refill(dummies);
            untilRefill = kSpinsPerRefill;
        }
    }
    if (countAllocations && Bench::AllocationCounter::count() != before) state.SkipWithError("a warm period allocated");
    state.counters["hit"] = static_cast<double>(dummies.size());
}

void BM_BladeVortexPeriod_Move(benchmark::State& state) {
    HeroBenchKit::ResetWorld();
    BladeVortex* vortex = nullptr;
    Actor& hero = SpinningHero(vortex);
    const auto dummies = HeroBenchKit::Dummies(-1.5f);
    if (!hero.IsCurrentState(typeid(BladeVortex))) state.SkipWithError("the vortex never started");
    vortex->DamageDealer().DamageSource().SetValue(10.f);
    RunSpins(state, dummies, [&] { vortex->Execute(); }, true);
    Host::Engine::Reset();
}
BENCHMARK(BM_BladeVortexPeriod_Move)->Unit(benchmark::kMicrosecond);

void BM_BladeVortexPeriod_Bare(benchmark::State& state) {
    HeroBenchKit::ResetWorld();
    BladeVortex* vortex = nullptr;
    Actor& hero = SpinningHero(vortex);
    const auto dummies = HeroBenchKit::Dummies(-1.5f);
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(10.f);
    std::array<Host::Physics::Collider2D*, 10> buffer{};
    const Host::Vector3 c = hero.CenterPosition();
    RunSpins(state, dummies, [&] {
        const int found = Host::Physics::Physics2D::OverlapCircle({c.x, c.y}, 4.f, buffer, Host::Physics::LayerBit(kMonsterLayer));
        for (int i = 0; i < found; ++i)
            if (auto* target = buffer[static_cast<std::size_t>(i)]->GetComponent<Actor>())
                benchmark::DoNotOptimize(dealer.DealDamage(hero, *target));
    }, false);
    Host::Engine::Reset();
}
BENCHMARK(BM_BladeVortexPeriod_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace BladeVortexBench
