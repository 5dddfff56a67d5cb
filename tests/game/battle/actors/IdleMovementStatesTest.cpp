// The idle walks of AI actors: a patrol round its waypoints with pauses, and wandering to random
// points with rests inside a moving cycle.

#include "game/battle/actors/movement/IdleMovementStates.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/battle/actors/Actor.h"
#include "framework/state_machine/EmptyState.h"
#include "game/battle/actors/movement/SimpleMovementEngine.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/time/Time.h"

namespace {

using namespace Framework::Character;
using Host::Vector3;

// A Boar at x 9 on a flat strip from -10 to 10. SetUp leaves the actor uninitialized, so a test
// can add its state, tune that state's fields and set the speed before Begin starts the actor.
class IdleMovementStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject& go = Host::GameObject::Create("Boar");
        Host::GameObject::Create("Graphic", &go.transform());
        go.transform().SetPosition({9.f, 0.f, 0.f});
        engine = &go.AddComponent<SimpleMovementEngine>();
        engine->MovementBound().Set(-10.f, 10.f, 0.f, 0.f);
        actor = &go.AddComponent<Actor>();
    }
    void TearDown() override { Host::Engine::Reset(); }

    Host::Transform& Waypoints(std::initializer_list<float> xs) {
        Host::Transform& root = Host::GameObject::Create("Waypoints").transform();
        for (float x : xs) Host::GameObject::Create("Point", &root).transform().SetPosition({x, 0.f, 0.f});
        return root;
    }
    // Adds the state component and names its type as the one the actor starts in. Nothing is
    // entered until Begin, so the returned reference is the place to set fields first.
    template <class S> S& Start() {
        S& state = actor->gameObject().AddComponent<S>();
        actor->SetStartingStateType(typeid(S));
        return state;
    }
    void Begin() { actor->InitializeActor(Framework::Combat::TeamModel::NullModel()); }

    SimpleMovementEngine* engine = nullptr;
    Actor* actor = nullptr;
};

TEST_F(IdleMovementStatesTest, APatrolVisitsItsWaypointsInOrderAndPausesAfterTheFirst) {
    auto& patrol = Start<ActorPatrolWaypoint>();
    patrol.SetWaypointRoot(&Waypoints({0.f, 2.f, 4.f}));
    // At 0.1 s a frame this covers 10 units, more than the longest leg, the 4 units from the last
    // waypoint back to the first.
    engine->SetSpeed(100.f);  // a leg takes one frame
    struct Reach { int index; double time; };
    std::vector<Reach> reached;
    auto subscription = patrol._onReachWaypoint.Subscribe([&] { reached.push_back({patrol.CurrentWayPointIndex(), Host::Time::time()}); });
    Begin();
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{0.f, 0.f, 0.f}));  // put on its first waypoint at once

    for (int i = 0; i < 60; ++i) Host::Engine::Step(0.1f);
    ASSERT_GE(reached.size(), 5u);
    // Indices wrap round: the five arrivals read 0, 1, 2, 0, 1.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(reached[i].index, static_cast<int>(i % 3)) << i;
    EXPECT_LT(reached[1].time - reached[0].time, 0.25);  // the first waypoint is left at once
    // Starts at 2 because the gap between arrivals 0 and 1 is the short one checked above; from
    // there on a pause lies in each gap.
    for (std::size_t i = 2; i < reached.size(); ++i) EXPECT_GE(reached[i].time - reached[i - 1].time, 1.0) << i;
}

TEST_F(IdleMovementStatesTest, AWaypointOutsideTheBoundIsNeverReachedAndThePatrolKeepsWalking) {
    auto& patrol = Start<ActorPatrolWaypoint>();
    patrol._startAtWaypoint = false;
    patrol._startingIndex = 1;
    patrol.SetWaypointRoot(&Waypoints({0.f, 30.f}));
    engine->SetSpeed(100.f);
    Begin();
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{9.f, 0.f, 0.f}));  // not put on it
    // The way from x 9 to the waypoint at 30 is cut at the limit of 10, and the remaining frames
    // try again without the index moving on.
    for (int i = 0; i < 30; ++i) Host::Engine::Step(0.1f);
    EXPECT_FALSE(patrol.ReachWayPoint());
    EXPECT_EQ(patrol.CurrentWayPointIndex(), 1);
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{10.f, 0.f, 0.f}));  // held at the bound's edge
}

TEST_F(IdleMovementStatesTest, AnUnreachableDestinationIsGivenUpWhenTheMovingCycleEnds) {
    auto& wander = Start<ActorRandomMovement>();
    // The area is an offset from where the actor stands: from x 9, offsets of -5 to -3 give a
    // destination between 4 and 6.
    wander._randomArea = Host::Bound2D(-5.f, -3.f, 0.f, 0.f);
    engine->SetSpeed(2.f);
    engine->SetLockMovement(true);  // pinned: the walk can't get anywhere
    Begin();
    Host::Engine::Step(0.1f);
    const Vector3 destination = wander.Destination();
    EXPECT_GE(destination.x, 4.f - 1e-4f);
    EXPECT_LE(destination.x, 6.f + 1e-4f);
    EXPECT_FALSE(wander.ReachTaget);

    // The count starts at 1 for the step already taken, so that frames times 0.1 measures the
    // whole cycle; the cap of 100 ends the loop if the flag stays down.
    int frames = 1;
    while (!wander.ReachTaget && frames < 100) {
        Host::Engine::Step(0.1f);
        ++frames;
    }
    // Tells a walk that ran out of time from one that arrived, since ReachTaget goes up in both
    // cases.
    EXPECT_TRUE(wander.IsMovingDurationEnd);
    EXPECT_NEAR(frames * 0.1, 4.0, 0.15);  // the 4-second cycle ran out
    // Then the 2-second rest, and a fresh destination with the flags down.
    for (int i = 0; i < 21 && wander.ReachTaget; ++i) Host::Engine::Step(0.1f);
    EXPECT_FALSE(wander.ReachTaget);
    EXPECT_FALSE(wander.IsMovingDurationEnd);
}

TEST_F(IdleMovementStatesTest, TheMovingCycleRunsOnThroughWalksAndRestsAndCutsALateWalkShort) {
    auto& wander = Start<ActorRandomMovement>();
    // Equal limits take the chance out of the random point: it is 3 units right of the actor, so 0
    // leads to 3 and 3 leads to 6.
    wander._randomArea = Host::Bound2D(3.f, 3.f, 0.f, 0.f);
    wander._restDuration = 0.5f;
    engine->Teleport({0.f, 0.f, 0.f});
    engine->SetSpeed(1.f);
    Begin();
    Host::Engine::Step(0.1f);
    EXPECT_EQ(wander.Destination(), (Vector3{3.f, 0.f, 0.f}));
    for (int i = 0; i < 30 && !wander.ReachTaget; ++i) Host::Engine::Step(0.1f);
    ASSERT_TRUE(wander.ReachTaget);  // 3 s of walking
    EXPECT_NEAR(engine->CurrentPosition().x, 3.f, 1e-4f);
    for (int i = 0; i < 7 && wander.ReachTaget; ++i) Host::Engine::Step(0.1f);
    ASSERT_FALSE(wander.ReachTaget);  // rested, off again
    EXPECT_NEAR(wander.Destination().x, 6.f, 1e-4f);
    // Three seconds of walking and half a second of rest leave about half a second of the cycle,
    // so this walk of 3 units is cut near 3.5.
    for (int i = 0; i < 8 && !wander.ReachTaget; ++i) Host::Engine::Step(0.1f);
    EXPECT_TRUE(wander.ReachTaget);  // the 4-second cycle ended half way
    EXPECT_TRUE(wander.IsMovingDurationEnd);
    EXPECT_LT(engine->CurrentPosition().x, 4.f);

    // Both flags were up before this; leaving the state lowers IsMovingDurationEnd while
    // ReachTaget stays up.
    actor->ChangeState(typeid(Tallowpine::StateMachine::EmptyState));
    Host::Engine::Step(0.1f);  // Exit
    EXPECT_TRUE(wander.ReachTaget);
    EXPECT_FALSE(wander.IsMovingDurationEnd);
}

TEST(PatrolPointDataTest, StaysFourSecondsUnlessTold) {
    Host::Engine::Reset();
    Host::Transform& point = Host::GameObject::Create("Point").transform();
    EXPECT_EQ(PatrolPointData(&point).StayDuration(), 4.f);
    EXPECT_EQ(PatrolPointData(&point, 1.5f).StayDuration(), 1.5f);
    EXPECT_EQ(PatrolPointData(&point).Waypoint(), &point);
    Host::Engine::Reset();
}

}  // namespace
