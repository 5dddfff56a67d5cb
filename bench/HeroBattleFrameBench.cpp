// One frame of a battle: the hero (pad/AI inputs, movement, health, a skeleton) and the monster
// dummies (movement, health, a skeleton), all on dynamic Box2D bodies standing on the ground and
// pacing back and forth through their state machines (50 and 200 monsters, to show the frame grows
// linearly), against the bare Box2D step of the same bodies moved the game's way: each frame every
// body's position is written a speed step towards its pacing goal at y = 0 (as the movement engine
// writes the transform), each body carries a trigger hurt box beside its solid box, and the
// contacts are recorded. Every frame is one fixed step (0.02 s), so both sides simulate one step.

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

std::shared_ptr<const Host::Skeleton::SkeletonData> LoadSkeleton(const char* relative) {
    const auto path = std::filesystem::path(RPG_SOURCE_DIR) / "data/skeletons" / relative;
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

float StartX(int i) { return -150.f + 1.5f * static_cast<float>(i); }

template <class A>
A& MakeBody(const char* name, float x, const std::shared_ptr<const Host::Skeleton::SkeletonData>& skeleton,
            const char* animation) {
    Host::GameObject& go = Host::GameObject::Create(name);
    go.transform().SetPosition({x, 0.5f, 0.f});
    go.AddComponent<Host::Physics::Rigidbody2D>().SetConstraints(Host::Physics::RigidbodyConstraints2D::FreezeRotation);
    go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({0.8f, 1.f});
    auto& hurtBox = go.AddComponent<Host::Physics::BoxCollider2D>();
    hurtBox.SetSize({0.8f, 1.f});
    hurtBox.SetIsTrigger(true);
    auto& sk = go.AddComponent<Host::Skeleton::SkeletonAnimation>();
    sk.SetSkeletonData(skeleton);
    sk.Initialize(true);
    sk.SetAnimation(animation, true);
    go.AddComponent<Pace>();
    auto& movement = go.AddComponent<SimpleMovementEngine>();
    movement.MovementBound().Set(-200.f, 200.f, 0.f, 10.f);
    movement.SetSpeed(3.f);
    go.AddComponent<Health>();
    return go.AddComponent<A>();
}

void MakeBattle(int dummies) {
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
    for (int i = 1; i <= dummies; ++i) {
        auto& dummy = MakeBody<Framework::AI::NpcActor>("Dummy", StartX(i), monster, "run");
        dummy.SetStartingStateType(typeid(Pace));
        teams->AddActor(1, dummy);
        dummy.InitializeActor(teams->GetTeamModel(1));
    }
    for (int i = 0; i < 30; ++i) Host::Engine::Step(kFrame);  // settled on the ground, pacing
}

void BM_HeroBattleFrame(benchmark::State& state) {
    MakeBattle(static_cast<int>(state.range(0)));
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) Host::Engine::Step(kFrame);
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations()));
    Host::Engine::Reset();
}
BENCHMARK(BM_HeroBattleFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Box2D's contact callbacks, recorded as the host's trigger bookkeeping would need them.
struct BareBattleContacts final : b2ContactListener {
    std::vector<b2Contact*> begun, ended;
    void BeginContact(b2Contact* c) override { begun.push_back(c); }
    void EndContact(b2Contact* c) override { ended.push_back(c); }
};

// One body of the bare battle and its pacing, as Pace and MoveTo do it.
struct BarePacer {
    b2Body* body;
    std::optional<float> goal;
    bool forward = true;

    void Move(float speed) {
        const b2Vec2 at = body->GetPosition();
        if (!goal) goal = at.x + 4.f;
        if (std::fabs(*goal - at.x) < 0.1f) goal = *goal + (forward ? -4.f : 4.f), forward = !forward;
        const b2Vec2 toGoal(*goal - at.x, 0.f - at.y);
        const float distance = toGoal.Length();
        if (distance * distance <= 1e-6f) return;
        const float step = kFrame * speed;
        const b2Vec2 next = distance <= step ? b2Vec2(*goal, 0.f) : at + (step / distance) * toGoal;
        body->SetTransform(next, 0.f);
        body->SetAwake(true);
    }
};

// The same boxes with their hurt boxes on the same ground in Box2D alone, moved as the game
// moves them.
void BM_BareBox2DBattleStep(benchmark::State& state) {
    b2World world(b2Vec2(0.f, -9.81f));
    BareBattleContacts contacts;
    contacts.begun.reserve(1024);
    contacts.ended.reserve(1024);
    world.SetContactListener(&contacts);
    b2BodyDef groundDef;
    groundDef.position.Set(0.f, -0.5f);
    b2PolygonShape groundShape;
    groundShape.SetAsBox(200.f, 0.5f);
    world.CreateBody(&groundDef)->CreateFixture(&groundShape, 0.f);
    std::vector<BarePacer> pacers;
    for (int i = 0; i <= state.range(0); ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(StartX(i), 0.5f);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.5f);
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&box, 1.f);
        b2FixtureDef hurt;
        hurt.shape = &box;
        hurt.isSensor = true;
        hurt.density = 1.f;
        body->CreateFixture(&hurt);
        pacers.push_back({body, std::nullopt, true});
    }
    auto frame = [&] {
        contacts.begun.clear();
        contacts.ended.clear();
        for (BarePacer& pacer : pacers) pacer.Move(3.f);
        world.Step(kFrame, 8, 3);
        benchmark::DoNotOptimize(contacts.begun.data());
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    benchmark::DoNotOptimize(pacers.front().body->GetPosition());
}
BENCHMARK(BM_BareBox2DBattleStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
