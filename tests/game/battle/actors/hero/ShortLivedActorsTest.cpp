/*
 * Exercises actors with a limited life, actors handed out again by a pool, and the rescue of a
 * hero that has left its bounds. Time moves only through engine steps, so the lifetime tests can
 * name the frame in which something ends. Events are heard through static lists or counters, and
 * rescue messages through a log sink that the fixture adds and removes around each test. The
 * rescue test walks a table of positions on both sides of each limit.
 */
#include "game/battle/actors/hero/ShortLivedActors.h"

#include <gtest/gtest.h>

#include "framework/events/Messenger.h"
#include "framework/events/Subscription.h"
#include "framework/pooling/PoolManager.h"
#include "game/battle/actors/hero/PlayerActor.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/physics/Rigidbody2D.h"
#include "tests/game/battle/actors/ActorTestKit.h"

namespace {

using namespace Framework::Character;
using Framework::Combat::TeamModel;

// Keeps exception entries only, so that other log output cannot disturb the exact comparison of
// messages. The text is copied, because a string_view does not own its characters.
struct Sink : Host::ILogSink {
    std::vector<std::string> lines;
    void Write(Host::LogLevel level, std::string_view text) override {
        if (level == Host::LogLevel::Exception) lines.emplace_back(text);
    }
};

// Frame and object of each "endlifetime".
struct Ends {
    static inline int frame = 0;
    static std::vector<std::pair<int, int>>& Heard() {
        static std::vector<std::pair<int, int>> heard;
        return heard;
    }
    // An event without its actor is dropped, which leaves the recorded list shorter than expected
    // and fails the test.
    static void On(int id, Actor* actor) {
        if (actor != nullptr) Heard().emplace_back(frame, id);
    }
};

class ShortLivedActorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        sink = std::make_shared<Sink>();
        Host::Log::AddSink(sink);
    }
    void TearDown() override {
        // The log was given a share of the sink, so it has to be removed here or it would go on
        // collecting during later tests.
        Host::Log::RemoveSink(sink);
        Host::Engine::Reset();
    }
    std::shared_ptr<Sink> sink;
};

// A life of 2 s at 0.25 s a step is 8 frames, hence ends at 8, 16 and 24. The value 0.25 is exact
// in binary, so no rounding shifts a frame. The two frames after 24 show that no further end
// follows at once.
TEST_F(ShortLivedActorsTest, ALifeWithoutEndStateEndsEveryLifeTimeAndNeverChangesState) {
    Host::GameObject& go = Host::GameObject::Create("Body");
    go.AddComponent<ActorTestKit::Idle>();
    auto& body = go.AddComponent<LifeTimeActor>();
    body.SetStartingStateType(typeid(ActorTestKit::Idle));
    body.SetLifeTime(2.f);
    Ends::Heard().clear();
    Tallowpine::EventSystem::Subscription listener("endlifetime", Host::Callback<int, Actor*>::Bind<&Ends::On>());
    body.InitializeActor(TeamModel::NullModel());
    // The static counter is itself the loop variable, so the handler reads the number of the frame
    // being stepped.
    for (Ends::frame = 1; Ends::frame <= 26; ++Ends::frame) Host::Engine::Step(0.25f);
    EXPECT_EQ(Ends::Heard(), (std::vector<std::pair<int, int>>{{8, go.GetInstanceID()}, {16, go.GetInstanceID()},
                                                               {24, go.GetInstanceID()}}));  // 2 s, 4 s, 6 s of life
    EXPECT_TRUE(body.IsCurrentState(typeid(ActorTestKit::Idle)));
}

TEST_F(ShortLivedActorsTest, AnEndStateStopsTheTimerAndAResetStartsCountingAgain) {
    Host::GameObject& go = Host::GameObject::Create("Body");
    go.AddComponent<ActorTestKit::Idle>();
    go.AddComponent<ActorTestKit::Walk>();
    auto& body = go.AddComponent<LifeTimeActor>();
    body.SetStartingStateType(typeid(ActorTestKit::Idle));
    body.SetEndLifeTimeState(typeid(ActorTestKit::Walk));
    body.SetLifeTime(0.f);  // at least: ends on the first counted frame
    int ends = 0;
    auto token = body.OnEndLifeTime.Subscribe([&] { ++ends; });
    body.InitializeActor(TeamModel::NullModel());
    Host::Engine::Step(0.1f);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(body.IsCurrentState(typeid(ActorTestKit::Walk)));
    // Five more frames in the end state must bring neither another end nor any time on the timer,
    // even with a life of 0.
    for (int i = 0; i < 5; ++i) Host::Engine::Step(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(body.Timer(), 0.f);

    // The longer life is set before the reset, as a life of 0 would end again at once. Five steps
    // of 0.1 s then give about 0.5, the tolerance allows one frame either way, and the life of 1 s
    // is not yet over.
    body.SetLifeTime(1.f);
    body.Reset();
    Host::Engine::Step(0.1f);  // back in idle
    for (int i = 0; i < 5; ++i) Host::Engine::Step(0.1f);
    EXPECT_NEAR(body.Timer(), 0.5f, 0.11f);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShortLivedActorsTest, ResetActorLifeTimeRestoresTheConfiguredLifeOnDisable) {
    Host::GameObject& go = Host::GameObject::Create("Body");
    auto& body = go.AddComponent<LifeTimeActor>();
    auto& restore = go.AddComponent<Framework::Util::ResetActorLifeTime>();
    restore._lifeTimeActor = &body;
    restore._lifeTime = 3.f;
    body.SetLifeTime(9.f);  // what a skill set last time
    // Going inactive replaces the 9 with the configured 3, so the next use does not inherit the
    // previous life.
    go.SetActive(false);
    EXPECT_FLOAT_EQ(body.LifeTime(), 3.f);
}

TEST_F(ShortLivedActorsTest, APooledActorHandedOutDeadIsResetAndALivingOneKeepsItsFlags) {
    using Tallowpine::Pooling::PoolManager;
    Host::GameObject::Create("Pools").AddComponent<PoolManager>();
    Host::GameObject& prefab = Host::GameObject::Create("Boar");
    // A plain actor: a monster ignores the AI switch, which is the flag watched here.
    prefab.AddComponent<Framework::Character::Actor>();
    prefab.AddComponent<ActorPooling>();
    // The prefab gets its components before the pool is warmed. With a single instance in the
    // pool, a release followed by a spawn has to return the same object, which the test asserts
    // before it reads the flags.
    PoolManager::WarmPool(prefab, 1);

    Host::GameObject& first = *PoolManager::SpawnObject(prefab);
    auto* boar = first.GetComponent<Framework::Character::Actor>();
    boar->InitializeActor(TeamModel::NullModel());
    boar->SetIsDead(true);
    PoolManager::ReleaseObject(first);
    ASSERT_EQ(PoolManager::SpawnObject(prefab).get(), &first);
    EXPECT_FALSE(boar->IsDead());

    // This time the actor goes back alive. Both flags return unchanged, which shows that the reset
    // depends on the actor being dead.
    boar->SetIsHurt(true);
    boar->SetEnableAI(false);
    PoolManager::ReleaseObject(first);
    PoolManager::SpawnObject(prefab);
    EXPECT_TRUE(boar->IsHurt());
    EXPECT_FALSE(boar->EnableAI());
}

TEST_F(ShortLivedActorsTest, TheHeroIsRescuedBeyondFiveUnitsOutsideTheBoundOrBelowMinusTen) {
    struct Case {
        const char* name;
        float x, y;
        bool rescued;
        float expectX, expectY;
        const char* message;
    };
    // With x bounded by 0 and 20, the limits are -5 and 25. At -4.9 the hero is left alone; at
    // -5.1 it is put on the edge at x = 0, with y taken from 2 to 0. Exactly -10 in height is
    // still allowed, and a fall below it keeps x at 3.
    const Case cases[] = {
        {"4.9 left", -4.9f, 2.f, false, -4.9f, 2.f, ""},
        {"5.1 left", -5.1f, 2.f, true, 0.f, 0.f, "Player Go out of left bound. State: Idle"},
        {"4.9 right", 24.9f, 2.f, false, 24.9f, 2.f, ""},
        {"5.1 right", 25.1f, 2.f, true, 20.f, 0.f, "Player Go out of right bound. State: Idle"},
        {"y -10", 3.f, -10.f, false, 3.f, -10.f, ""},
        {"y -10.1", 3.f, -10.1f, true, 3.f, 0.f, "Player fall below -10f. State: Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host::Engine::Reset();
        // All cases share the fixture's sink, so messages of the previous case have to go first.
        sink->lines.clear();
        Host::GameObject& go = Host::GameObject::Create("Hero");
        go.AddComponent<ActorTestKit::Idle>();
        go.AddComponent<ActorTestKit::Walk>();
        auto& body = go.AddComponent<Host::Physics::Rigidbody2D>();
        body.SetGravityScale(0.f);  // the body stays where the case puts it
        auto& engine = go.AddComponent<SimpleMovementEngine>();
        engine.MovementBound().Set(0.f, 20.f, 0.f, 10.f);
        auto& hero = go.AddComponent<PlayerActor>();
        hero.SetStartingStateType(typeid(ActorTestKit::Idle));
        hero.SetRigidbody(&body);
        hero.InitializeActor(TeamModel::NullModel());
        // One step before the rescue component is added lets the hero settle in its starting
        // state, which the messages name as Idle.
        Host::Engine::Step(0.02f);
        auto& rehab = go.AddComponent<RehabWeirdBehavior>();
        rehab.machine = &hero;
        rehab.movementEngine = &engine;
        rehab.idleState = typeid(ActorTestKit::Walk);  // the stand-in for the hero's idle state
        go.transform().SetPosition({c.x, c.y, 0.f});
        Host::Engine::Step(0.02f);
        const Host::Vector3 at = go.transform().position();
        EXPECT_FLOAT_EQ(at.x, c.expectX);
        EXPECT_FLOAT_EQ(at.y, c.expectY);
        EXPECT_EQ(body.isKinematic(), c.rescued);
        if (c.rescued) {
            // The test had set the scale to 0, so a 1 here can only come from the rescue.
            EXPECT_FLOAT_EQ(body.gravityScale(), 1.f);
            EXPECT_EQ(sink->lines, std::vector<std::string>{c.message});
            // The change to the rescue state is still pending after this one step, so it is looked
            // for in NextState and not in the current state.
            ASSERT_NE(hero.NextState(), nullptr);
        } else {
            EXPECT_TRUE(sink->lines.empty());
        }
    }
}

}  // namespace
