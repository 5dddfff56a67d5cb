// A crowded frame of the orb's and the bow's field work: 20 pinball balls of one hero bouncing
// through 50 dummies (and each other) and 5 lightning towers striking a chain of three every
// frame, against the same world where bare balls move, turn and hit on the same contacts and bare
// towers make the same three dealer calls, the move logic (hit sets, first-hit rules, the chain's
// range walk and link modifier, the task runner) left out. One frame is one engine step, physics
// included; neither may allocate once warm, and both count the same 21.5 hits a frame. Debug build,
// this machine (shared), three repetitions: 194 / 177 us a frame (medians 197 / 174), a ratio of
// 1.10 to 1.13.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/HeroBenchKit.h"
#include "framework/tasks/TaskRunner.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/actors/targeting/TargetFinder.h"
#include "game/battle/combat/DamageCalculator.h"
#include "game/battle/combat/DamageDealer.h"
#include "game/battle/combat/Health.h"
#include "game/battle/moves/LightningSteps.h"
#include "game/battle/moves/PinballMove.h"
#include "game/battle/moves/SummonedAttackers.h"
#include "game/battle/skills/MultiTaskSkill.h"
#include "game/battle/skills/SkillEngine.h"
#include "game/battle/status/StatusEngine.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Transform.h"
#include "host/core/TypeFields.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/templates/TemplateRegistry.h"
#include "host/time/Time.h"

namespace PinballLightningBench {

using namespace Framework::Character;
using HeroBenchKit::kHealth;
using HeroBenchKit::kMonsterLayer;
constexpr int kBalls = 20;
constexpr int kDummies = 50;
constexpr int kTowers = 5;
constexpr int kFramesPerRefill = 2048;

// The bare ball: the same motion, wall turns and contacts, one dealer call a contact.
class BareBall : public Host::Behaviour, public Host::Physics::ITriggerListener2D {
public:
    Actor* owner = nullptr;
    Framework::Damage::DamageDealer* dealer = nullptr;
    float dir = 1.f;
    void OnTriggerEnter2D(const Host::Physics::Contact2D& contact) override {
        Host::GameObject* other = contact.otherGameObject.get();
        if (!other) return;
        if (contact.otherLayer == PinballBullet::kLayer) {
            dir = -dir;
        } else if (auto* target = other->GetComponent<Actor>()) {
            benchmark::DoNotOptimize(dealer->DealDamage(*owner, *target));
        }
    }

protected:
    void Update() override {
        transform().Translate({dir * 8.f * Host::Time::deltaTime(), 0.f, 0.f});
        const float x = transform().position().x;
        if ((x >= 10.f && dir > 0.f) || (x <= -10.f && dir < 0.f)) dir = -dir;
    }
};

// The bare tower: the same three dealer calls a frame.
class BareTower : public Host::Behaviour {
public:
    Actor* self = nullptr;
    const std::vector<Actor*>* targets = nullptr;
    Framework::Damage::DamageDealer dealer;

protected:
    void Update() override {
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(dealer.DealDamage(*self, *(*targets)[static_cast<std::size_t>(i)]));
    }
};

struct World {
    Actor* hero = nullptr;
    std::vector<Actor*> dummies;
    std::shared_ptr<Framework::Combat::TeamManager> teams;
    Framework::Damage::DamageDealer ballDealer;
};

// The hero (team 0, no states needed) and 50 thin dummies of team 1 across the lane.
void Build(World& w) {
    HeroBenchKit::ResetWorld();
    w.teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    auto& heroObject = Host::GameObject::Create("Hero");
    heroObject.AddComponent<SimpleMovementEngine>().MovementBound().Set(-10.f, 10.f, -1.f, 20.f);
    w.hero = &heroObject.AddComponent<Actor>();
    w.hero->InitializeActor(w.teams->GetTeamModel(0));
    w.hero->SetEnemyLayerMask(Host::Physics::LayerBit(kMonsterLayer));
    w.hero->Stats().AddStat(Framework::Attributes::StatKeys::Damage, 1.f, 0.f, 1e9f);
    w.ballDealer.Initialize(w.hero->Stats());
    for (int i = 0; i < kDummies; ++i) {
        auto& go = Host::GameObject::Create("Dummy");
        go.SetLayer(kMonsterLayer);
        go.transform().SetPosition({-9.5f + 0.39f * static_cast<float>(i), 0.5f, 0.f});
        auto& health = go.AddComponent<Health>();
        go.AddComponent<Framework::Damage::DamageCalculator>();
        go.AddComponent<Framework::Status::StatusEngine>();
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({0.2f, 1.f});
        auto& actor = go.AddComponent<Actor>();
        actor.InitializeActor(Framework::Combat::TeamModel::NullModel());
        health.SetMaxHealth(kHealth);
        health.SetCurrentHealth(kHealth);
        health.SetInitialized(true);
        w.teams->GetTeamModel(0)->AddEnemy(actor);
        w.dummies.push_back(&actor);
    }
}

Host::GameObject& BallBody(float x) {
    auto& go = Host::GameObject::Create("Ball");
    go.SetLayer(PinballBullet::kLayer);
    go.transform().SetPosition({x, 0.5f, 0.f});
    auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
    body.SetBodyType(Host::Physics::RigidbodyType2D::Kinematic);
    auto& circle = go.AddComponent<Host::Physics::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(0.3f);
    return go;
}

float BallX(int i) { return -9.f + 0.9f * static_cast<float>(i); }

template <class Frame>
void RunFrames(benchmark::State& state, World& w, Frame&& frame) {
    for (int i = 0; i < 30; ++i) frame();
    int hit = 0;
    for (Actor* dummy : w.dummies) hit += dummy->Health().CurrentHealth() < kHealth;
    if (hit < kDummies / 2) state.SkipWithError("the balls and towers hit too few dummies");
    HeroBenchKit::Refill(w.dummies);
    int untilRefill = kFramesPerRefill;
    double lost = 0.;
    auto tally = [&] {
        for (Actor* dummy : w.dummies) lost += kHealth - dummy->Health().CurrentHealth();
        HeroBenchKit::Refill(w.dummies);
        untilRefill = kFramesPerRefill;
    };
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        frame();
        if (--untilRefill == 0) tally();
    }
    tally();
    if (Bench::AllocationCounter::count() != before) state.SkipWithError("a warm frame allocated");
    // Every hit deals 1 point: the hits a frame, which both sides must match.
    state.counters["hits/frame"] = lost / static_cast<double>(state.iterations());
    state.counters["balls"] = kBalls;
    state.counters["towers"] = kTowers;
}

void BM_PinballLightningFrame_Moves(benchmark::State& state) {
    World w;
    Build(w);
    Host::TemplateRegistry::Register("bench/Tower", [](Host::GameObject& root) {
        root.AddComponent<TargetFinder>();
        root.AddComponent<Framework::Skills::SkillEngine>();
        auto& skill = Host::GameObject::Create("Skill0", &root.transform());
        skill.AddComponent<Tallowpine::TaskManagement::TaskRunner>();
        skill.AddComponent<Framework::Skills::MultiTaskSkill>().SetId(0);
        auto& step = Host::GameObject::Create("Strike", &skill.transform()).AddComponent<Framework::Skills::OrbTurretAttack>();
        for (auto [name, value] : {std::pair{"_chainAttackPeriod", nlohmann::json(0)}, {"_chainTargetNumber", 2}, {"_range", 30}})
            Host::TypeRegistry::FindField(typeid(Framework::Skills::OrbTurretAttack), name)->set(step, value, Host::FieldContext{&root});
        root.AddComponent<Actor>();
    });
    for (int i = 0; i < kTowers; ++i)
        if (Actor* tower = SpawnAttacker(*Host::TemplateRegistry::Get("bench/Tower"), {2.f * static_cast<float>(i) - 4.f, 0.f, 0.f},
                                         1.f, w.teams->GetTeamModel(0), true))
            tower->SkillEngine().ForceCastSkillById(0);
    for (int i = 0; i < kBalls; ++i) {
        auto& ball = BallBody(BallX(i)).AddComponent<PinballBullet>();
        // Endless, and at one speed, as the bare balls roll.
        Host::TypeRegistry::FindField(typeid(PinballBullet), "_collisionMaxNumber")->set(ball, 1 << 30, Host::FieldContext{&ball.gameObject()});
        Host::TypeRegistry::FindField(typeid(PinballBullet), "_speedMulPerCollision")->set(ball, 1, Host::FieldContext{&ball.gameObject()});
        ball.Fire(*w.hero, {i % 2 ? -1.f : 1.f, 0.f, 0.f}, w.hero->MovementEngine().MovementBound(), w.ballDealer);
    }
    RunFrames(state, w, [] { Host::Engine::Step(1.f / 60.f); });
    w.ballDealer.Release(w.hero->Stats());
    Host::Engine::Reset();
}
BENCHMARK(BM_PinballLightningFrame_Moves)->Unit(benchmark::kMicrosecond);

void BM_PinballLightningFrame_Bare(benchmark::State& state) {
    World w;
    Build(w);
    for (int i = 0; i < kTowers; ++i) {
        auto& go = Host::GameObject::Create("Tower");
        go.transform().SetPosition({2.f * static_cast<float>(i) - 4.f, 0.f, 0.f});
        auto& self = go.AddComponent<Actor>();
        self.InitializeActor(w.teams->GetTeamModel(0));
        auto& tower = go.AddComponent<BareTower>();
        tower.self = &self;
        tower.targets = &w.dummies;
        tower.dealer.DamageSource().SetValue(1.f);
    }
    for (int i = 0; i < kBalls; ++i) {
        auto& ball = BallBody(BallX(i)).AddComponent<BareBall>();
        ball.owner = w.hero;
        ball.dealer = &w.ballDealer;
        ball.dir = i % 2 ? -1.f : 1.f;
    }
    RunFrames(state, w, [] { Host::Engine::Step(1.f / 60.f); });
    w.ballDealer.Release(w.hero->Stats());
    Host::Engine::Reset();
}
BENCHMARK(BM_PinballLightningFrame_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace PinballLightningBench

HOST_REGISTER_TYPE(PinballLightningBench::BareBall, Host::Behaviour);
HOST_REGISTER_TYPE(PinballLightningBench::BareTower, Host::Behaviour);
