// One frame of a battle: the hero (pad/AI inputs, movement, health, a skeleton) and 50 monster
// dummies (movement, health, a skeleton), all on dynamic Box2D bodies standing on the ground and
// pacing back and forth through their state machines, against the bare Box2D step of the same
// bodies. Every frame is one fixed step (0.02 s), so both sides simulate exactly one step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "bench/AllocationCounter.h"
#include "framework/state_machine/State.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/input/BaseInputHandler.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/npc/NpcActor.h"
#include "game/battle/combat/Health.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/skeleton/SkeletonAnimation.h"
#include "host/skeleton/SkeletonData.h"

namespace {

using namespace Framework::Character;

constexpr float kFrame = 0.02f;
constexpr int kDummies = 50;

std::shared_ptr<const Host::Skeleton::SkeletonData> LoadSkeleton(const char* relative) {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "data/skeletons" / relative;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Host::Skeleton::SkeletonData::Parse(text.str(), relative);
}

// Walks 4 units one way, then back.
class Pace : public Tallowpine::StateMachine::TypedState<Actor> {
public:
    void Execute() override {
        Actor& self = *Machine();
        IMovementEngine& movement = self.MovementEngine();
        const float x = movement.CurrentPosition().x;
        if (!_goal) _goal = x + 4.f;
        if (std::fabs(*_goal - x) < 0.1f) _goal = *_goal + (_forward ? -4.f : 4.f), _forward = !_forward;
        movement.MoveTo({*_goal, 0.f, 0.f});
    }

private:
    std::optional<float> _goal;
    bool _forward = true;
};

float StartX(int i) { return -50.f + 2.f * static_cast<float>(i); }

template <class A>
A& MakeBody(const char* name, float x, const std::shared_ptr<const Host::Skeleton::SkeletonData>& skeleton,
            const char* animation) {
    Host::GameObject& go = Host::GameObject::Create(name);
    go.transform().SetPosition({x, 0.5f, 0.f});
    go.AddComponent<Host::Physics::Rigidbody2D>().SetConstraints(Host::Physics::RigidbodyConstraints2D::FreezeRotation);
    go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({0.8f, 1.f});
    auto& sk = go.AddComponent<Host::Skeleton::SkeletonAnimation>();
    sk.SetSkeletonData(skeleton);
    sk.Initialize(true);
    sk.SetAnimation(animation, true);
    go.AddComponent<Pace>();
    auto& movement = go.AddComponent<SimpleMovementEngine>();
    movement.MovementBound().Set(-100.f, 100.f, 0.f, 10.f);
    movement.SetSpeed(3.f);
    go.AddComponent<Health>();
    return go.AddComponent<A>();
}

void MakeBattle() {
    Host::Engine::Reset();
    Host::Log::SetEnabled(false);
    auto teams = Framework::Combat::TeamManager::MakeGameplayTeams();
    Host::GameObject& ground = Host::GameObject::Create("Ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<Host::Physics::BoxCollider2D>().SetSize({400.f, 1.f});

    auto hero = LoadSkeleton("hero/Fighter.json");
    auto monster = LoadSkeleton("monsters/m0_archer.json");
    PlayerActor& player = MakeBody<PlayerActor>("Hero", StartX(0), hero, "fist/run");
    player.gameObject().AddComponent<MultiInputHandler>();
    player.gameObject().AddComponent<PlayerInput>();
    player.gameObject().AddComponent<BehaviourTreeInput>();
    player.SetStartingStateType(typeid(Pace));
    teams->AddActor(0, player);
    player.InitializeActor(teams->GetTeamModel(0));
    for (int i = 1; i <= kDummies; ++i) {
        auto& dummy = MakeBody<Framework::AI::NpcActor>("Dummy", StartX(i), monster, "run");
        dummy.SetStartingStateType(typeid(Pace));
        teams->AddActor(1, dummy);
        dummy.InitializeActor(teams->GetTeamModel(1));
    }
    for (int i = 0; i < 30; ++i) Host::Engine::Step(kFrame);  // settled on the ground, pacing
}

void BM_HeroBattleFrame(benchmark::State& state) {
    MakeBattle();
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) Host::Engine::Step(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    Host::Engine::Reset();
}
BENCHMARK(BM_HeroBattleFrame)->Unit(benchmark::kMicrosecond);

// The same 51 boxes on the same ground in Box2D alone, pushed along as the states would.
void BM_BareBox2DBattleStep(benchmark::State& state) {
    b2World world(b2Vec2(0.f, -9.81f));
    b2BodyDef groundDef;
    groundDef.position.Set(0.f, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(200.f, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.f);
    std::vector<b2Body*> bodies;
    for (int i = 0; i <= kDummies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(StartX(i), 0.5f);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.5f);
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&box, 1.f);
        bodies.push_back(body);
    }
    for (int i = 0; i < 30; ++i) world.Step(kFrame, 8, 3);
    float direction = 3.f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 67 == 0) direction = -direction;  // about 4 units each way
        for (b2Body* body : bodies) body->SetLinearVelocity({direction, body->GetLinearVelocity().y});
        world.Step(kFrame, 8, 3);
    }
    benchmark::DoNotOptimize(bodies.front()->GetPosition());
}
BENCHMARK(BM_BareBox2DBattleStep)->Unit(benchmark::kMicrosecond);

}  // namespace
