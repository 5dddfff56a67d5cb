// The hero's attack states. (1) One animation event reaches a hero whose ten attack states all
// hear its skeleton and each keep to their own event definitions, against the same event reaching a
// hero with only the state that acts on it: the price of every state hearing every event. (2) A
// basic-attack sweep that hits 10 dummies (the circle cast, the hits, the charge and hit-reaction
// rolls of each), against the bare cast and the dealer's ten hits.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/animation/PlayerAnimationEngine.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/states/GroundStates.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/Health.h"
#include "game/battle/moves/JumpAttackStates.h"
#include "game/battle/moves/WeaponBasicAttacks.h"
#include "game/battle/status/StatusEngine.h"
#include "game/core/stats/StatKey.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/TypeFields.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/random/Random.h"
#include "host/skeleton/AnimationState.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"
#include "host/skeleton/SkeletonDataCache.h"

namespace {

using namespace Framework::Character;
namespace Sk = Host::Skeleton;
using HeroBenchKit::Dummies;
using HeroBenchKit::kHealth;
using HeroBenchKit::kMonsterLayer;
using HeroBenchKit::Refill;
using HeroBenchKit::ResetWorld;
constexpr int kSweepsPerRefill = 4096;

// A GreatSword hero standing in its first combo animation; `attack` is its basic attack.
Actor& MakeHero(GreatSwordBasicAttack*& attack) {
    auto& go = HeroBenchKit::HeroBody("GreatSword", "sword/");
    attack = &go.AddComponent<GreatSwordBasicAttack>();
    auto& actor = go.AddComponent<Actor>();
    actor.SetStartingStateType(typeid(IdleState));
    actor.AddStateAs(AttackStateKey<BasicAttackState>(), *attack);
    return actor;
}

void SetField(Host::Component& c, std::type_index type, const char* name, const nlohmann::json& value) {
    Host::TypeRegistry::FindField(type, name)->set(c, value, Host::FieldContext{&c.gameObject()});
}

// The hero's first combo animation playing, the attack state current, the event definition `name`.
Sk::Event EnterCombo(Actor& hero, GreatSwordBasicAttack& attack, const char* name) {
    SetField(attack, typeid(GreatSwordBasicAttack), "_animations", {"attack-1"});
    hero.InitializeActor(Framework::Combat::TeamModel::NullModel());
    hero.SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));  // after the team's masks
    hero.Health().SetMaxHealth(100.f);
    hero.Health().SetCurrentHealth(100.f);
    for (int i = 0; i < 3; ++i) Host::Engine::Step(1.f / 60.f);
    hero.ChangeState(AttackStateKey<BasicAttackState>());
    Host::Engine::Step(1.f / 60.f);
    Host::Engine::Step(1.f / 60.f);
    Sk::Event e;
    e.data = hero.AnimationEngine().FindEvent(name);
    if (!hero.IsCurrentState(typeid(GreatSwordBasicAttack)) || !hero.AnimationEngine().IsPlaying("attack-1")) e.data = nullptr;
    return e;
}

void Deliver(Actor& hero, const Sk::Event& e) {
    auto* skeleton = hero.GraphicTransform().gameObject().GetComponent<Sk::SkeletonAnimation>();
    Sk::TrackEntry* entry = skeleton->state()->GetCurrent(0);
    skeleton->state()->onEvent.Invoke(*entry, e);
}

// `others` more attack states of other weapons hear the skeleton too ("voice" is only the basic
// attack's, whose hook does nothing: the cost is the delivery and the filters).
void MeasureEvent(benchmark::State& state, bool others) {
    ResetWorld();
    GreatSwordBasicAttack* attack = nullptr;
    Actor& hero = MakeHero(attack);
    if (others) {
        Host::GameObject& go = hero.gameObject();
        std::array<BaseCharacterState*, 9> extra{
            &go.AddComponent<HammerBasicAttack>(),       &go.AddComponent<FighterBasicAttack>(),
            &go.AddComponent<BowBasicAttack>(),          &go.AddComponent<OrbBasicAttack>(),
            &go.AddComponent<GreatSwordJumpAttackState>(), &go.AddComponent<HammerJumpAttack>(),
            &go.AddComponent<GreatSwordLandingAttack>(), &go.AddComponent<HammerLandingAttack>(),
            &go.AddComponent<FighterLandingAttack>()};
        for (BaseCharacterState* s : extra) hero.AddState(*s);
        for (int i = 0; i < 4; ++i) SetField(*extra[static_cast<std::size_t>(i)], typeid(BasicAttackState), "_animations", {"attack-2"});
    }
    const Sk::Event e = EnterCombo(hero, *attack, "voice");
    if (!e.data) state.SkipWithError("the combo never started");
    for (int i = 0; i < 16; ++i) Deliver(hero, e);  // warm
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) Deliver(hero, e);
    if (Bench::AllocationCounter::count() != before) state.SkipWithError("a warm event delivery allocated");
    state.counters["states"] = others ? 10 : 1;
    Host::Engine::Reset();
}

void BM_HeroAttackEvent_OneState(benchmark::State& state) { MeasureEvent(state, false); }
BENCHMARK(BM_HeroAttackEvent_OneState)->Unit(benchmark::kNanosecond);
void BM_HeroAttackEvent_TenStates(benchmark::State& state) { MeasureEvent(state, true); }
BENCHMARK(BM_HeroAttackEvent_TenStates)->Unit(benchmark::kNanosecond);

// The state's "attack": the sweep, ten hits through the dealer, HitTarget for each.
void BM_HeroAttackSweep_State(benchmark::State& state) {
    ResetWorld();
    GreatSwordBasicAttack* attack = nullptr;
    Actor& hero = MakeHero(attack);
    SetField(*attack, typeid(GreatSwordBasicAttack), "_radius", 0.3);
    SetField(*attack, typeid(GreatSwordBasicAttack), "_ranges", {4});
    SetField(*attack, typeid(GreatSwordBasicAttack), "_hitOriginOffset", {0, 0.5, 0});
    const auto dummies = Dummies(1.f);
    const Sk::Event e = EnterCombo(hero, *attack, "attack");
    if (!e.data) state.SkipWithError("the combo never started");
    attack->DamageDealer().DamageSource().SetValue(10.f);  // the bare dealer's damage
    for (int i = 0; i < 16; ++i) Deliver(hero, e);
    for (Actor* dummy : dummies)
        if (dummy->Health().CurrentHealth() >= kHealth) state.SkipWithError("a dummy was never hit");
    Refill(dummies);
    int untilRefill = kSweepsPerRefill;
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        Deliver(hero, e);
        if (--untilRefill == 0) {
            Refill(dummies);
            untilRefill = kSweepsPerRefill;
        }
    }
    if (Bench::AllocationCounter::count() != before) state.SkipWithError("a warm sweep allocated");
    state.counters["hit"] = static_cast<double>(dummies.size());
    Host::Engine::Reset();
}
BENCHMARK(BM_HeroAttackSweep_State)->Unit(benchmark::kMicrosecond);

// The same cast into a buffer of ten and the dealer's hit on each actor found.
void BM_HeroAttackSweep_Bare(benchmark::State& state) {
    ResetWorld();
    GreatSwordBasicAttack* attack = nullptr;
    Actor& hero = MakeHero(attack);
    hero.InitializeActor(Framework::Combat::TeamModel::NullModel());
    const auto dummies = Dummies(1.f);
    Framework::Damage::DamageDealer dealer;
    dealer.DamageSource().SetValue(10.f);
    std::array<Host::Physics::RaycastHit2D, 10> buffer{};
    auto sweep = [&] {
        const int found = Host::Physics::Physics2D::CircleCast({0.f, 0.5f}, 0.3f, {1.f, 0.f}, buffer, 4.f,
                                                               Host::Physics::LayerBit(kMonsterLayer));
        for (int i = 0; i < found; ++i)
            if (auto* target = buffer[static_cast<std::size_t>(i)].collider->GetComponent<Actor>())
                benchmark::DoNotOptimize(dealer.DealDamage(hero, *target));
    };
    for (int i = 0; i < 16; ++i) sweep();
    int untilRefill = kSweepsPerRefill;
    for (auto _ : state) {
        sweep();
        if (--untilRefill == 0) {
            Refill(dummies);
            untilRefill = kSweepsPerRefill;
        }
    }
    state.counters["hit"] = static_cast<double>(dummies.size());
    Host::Engine::Reset();
}
BENCHMARK(BM_HeroAttackSweep_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
