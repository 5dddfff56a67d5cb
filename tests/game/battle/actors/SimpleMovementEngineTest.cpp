/*
 * Checks straight-line movement of one actor: steps, bounds, facing, locks and tweened shoves, and
 * the helpers that compare two engines' facings. A move call covers speed times the last frame's
 * time, so the fixture runs one frame of 0.5 s at speed 2 and each step is then 1 unit long. Calls
 * move the actor at once, without another frame, while a shove advances only as frames pass.
 * Facing is read from the graphic child and not from the engine.
 */
#include "game/battle/actors/movement/SimpleMovementEngine.h"

#include <gtest/gtest.h>

#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/tween/Tween.h"

namespace {

using namespace Framework::Character;
using Host::Vector3;

class SimpleMovementEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Host::GameObject& go = Host::GameObject::Create("Hero");
        graphic = &Host::GameObject::Create("Graphic", &go.transform()).transform();
        engine = &go.AddComponent<SimpleMovementEngine>();
        actor = &go.AddComponent<Actor>();
        engine->MovementBound().Set(-10.f, 10.f, 0.f, 5.f);
        engine->SetSpeed(2.f);
        actor->InitializeActor(Framework::Combat::TeamModel::NullModel());
        Host::Engine::Step(0.5f);  // the frame time the steps below read
    }
    void TearDown() override { Host::Engine::Reset(); }
    bool FacesLeft() const { return graphic->localRotation().flipped; }

    Host::Transform* graphic = nullptr;
    SimpleMovementEngine* engine = nullptr;
    Actor* actor = nullptr;
};

TEST_F(SimpleMovementEngineTest, MoveToStepsTowardsTheClampedPointAndFacesTheWayItWent) {
    EXPECT_FALSE(engine->MoveTo({0.005f, 0.005f, 0.f}));  // within 0.01: already there
    EXPECT_FALSE(engine->IsMoving());

    // The goal is clamped to x -10 before the step, which is still 1 unit long because the edge is
    // farther away than that.
    EXPECT_TRUE(engine->MoveTo({-20.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(engine->CurrentPosition().x, -1.f);  // 0.5 s at 2 units/s
    EXPECT_TRUE(FacesLeft());
    EXPECT_EQ(engine->DirectionSign(), -1.f);
    engine->Teleport({-10.f, 0.f, 0.f});
    EXPECT_TRUE(engine->ReachBoundLeft());  // inclusive
    // Beyond the bound: once at the edge each call still answers true, stays, and faces right.
    EXPECT_TRUE(engine->MoveTo({-20.f, 0.f, 0.f}));
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{-10.f, 0.f, 0.f}));
    EXPECT_EQ(engine->CurrentDirection(), (Vector3{}));
    EXPECT_FALSE(FacesLeft());

    // The way has no horizontal part, and that counts as facing right. The step is again 1 unit, a
    // third of the way to y 3.
    engine->MoveTo({-10.f, 3.f, 0.f});  // straight up faces right
    EXPECT_FALSE(FacesLeft());
    EXPECT_FLOAT_EQ(engine->CurrentPosition().y, 1.f);
}

TEST_F(SimpleMovementEngineTest, MoveDirectionScalesByTheDirectionsLengthAndObeysTheLock) {
    EXPECT_TRUE(engine->MoveDirection({1.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(engine->CurrentPosition().x, 1.f);
    // A direction of length 2 doubles the step, so x goes from 1 to 3, yet the direction kept
    // afterwards is normalized.
    EXPECT_TRUE(engine->MoveDirection({2.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(engine->CurrentPosition().x, 3.f);
    EXPECT_EQ(engine->CurrentDirection(), (Vector3{1.f, 0.f, 0.f}));

    engine->SetLockMovement(true);
    EXPECT_FALSE(engine->MoveDirection({-1.f, 0.f, 0.f}));
    EXPECT_FALSE(engine->MoveTo({-5.f, 0.f, 0.f}));
    EXPECT_FALSE(FacesLeft());
    engine->Teleport({50.f, 50.f, 0.f});  // unclamped and unlocked
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{50.f, 50.f, 0.f}));
    // Without an argument Bound moves the actor itself; with a point, as below, it returns the
    // clamped point instead.
    engine->Bound();
    EXPECT_EQ(engine->CurrentPosition(), (Vector3{10.f, 5.f, 0.f}));
    engine->SetUsingVerticalBound(false);
    // With the vertical bound off, only x is clamped: 20 becomes 10, while y and z pass through.
    EXPECT_EQ(engine->Bound(Vector3{20.f, 20.f, 3.f}), (Vector3{10.f, 20.f, 3.f}));
}

TEST_F(SimpleMovementEngineTest, ALockedFacingIgnoresEveryTurnAndStoppingFacesTheWayItLooks) {
    engine->FlipFacingDirection();
    EXPECT_TRUE(FacesLeft());
    engine->SetIsMoving(false);
    EXPECT_EQ(engine->CurrentDirection(), (Vector3{-1.f, 0.f, 0.f}));

    engine->SetLockFacingDirection(true);
    const Vector3 before = engine->CurrentDirection();
    // Had these three turns got through, the actor would end up facing right: right, flipped to
    // left, then right again towards x 100.
    engine->SyncGraphicRotation({1.f, 0.f, 0.f});
    engine->FlipFacingDirection();
    engine->LookAt({100.f, 0.f, 0.f});
    EXPECT_TRUE(FacesLeft());
    EXPECT_EQ(engine->CurrentDirection(), before);
}

TEST_F(SimpleMovementEngineTest, AShoveIsClampedAtTheBoundOnEveryUpdateUnlessItChecksFirst) {
    // The first flag asks for the check up front: a goal of 30 lies beyond the limit of 10, so no
    // tween starts and the answer is -1.
    EXPECT_EQ(engine->MoveTweening({30.f, 0.f, 0.f}, 1.f, nullptr, true, true, Host::EaseType::Linear), -1);
    int completed = 0;
    const int id = engine->MoveTweening({30.f, 0.f, 0.f}, 1.f, [&] { ++completed; }, false, true, Host::EaseType::Linear);
    EXPECT_GT(id, 0);
    engine->SetLockMovement(true);  // shoves ignore the movement lock
    // Unclamped, the linear shove would be at 15 half way through its second, so the limit is met
    // long before the end and has to hold on later updates too.
    for (int i = 0; i < 4; ++i) {
        Host::Engine::Step(0.25f);
        EXPECT_LE(engine->CurrentPosition().x, 10.f);
    }
    // One frame past the shove's duration, so it has surely ended; the callback must have run
    // exactly once.
    Host::Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(engine->CurrentPosition().x, 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(engine->IsMoving());

    engine->SetStatic(true);
    // The goal lies inside the bound this time, so it is being static that refuses the shove.
    EXPECT_EQ(engine->MoveTweening({0.f, 0.f, 0.f}, 1.f, nullptr, false, true, Host::EaseType::Linear), -1);
}

TEST_F(SimpleMovementEngineTest, FacingComparisons) {
    Host::GameObject& other = Host::GameObject::Create("Boar");
    // This boar has no Actor and no graphic child; the comparisons below work from the engines
    // alone.
    auto& boar = other.AddComponent<SimpleMovementEngine>();
    boar.SyncGraphicRotation({1.f, 0.f, 0.f});
    EXPECT_FALSE(MovementEngineExtension::IsInFrontOf(*engine, boar));  // same way
    boar.FlipFacingDirection();
    // Both stand at the same place, so the turn alone changed the answer: this test compares
    // facings, not positions.
    EXPECT_TRUE(MovementEngineExtension::IsInFrontOf(*engine, boar));  // facing each other or away
    // Facing right from the origin, the point (5, 5) is at 45 degrees. The next one, straight
    // behind, is at 180 and so just outside 0 to 179.
    EXPECT_TRUE(MovementEngineExtension::IsInAngleOf(*engine, {5.f, 5.f, 0.f}, 40.f, 50.f));
    EXPECT_FALSE(MovementEngineExtension::IsInAngleOf(*engine, {-5.f, 0.f, 0.f}, 0.f, 179.f));
    other.transform().SetPosition({-2.f, 0.f, 0.f});
    EXPECT_TRUE(MovementEngineExtension::IsBehindOf(engine, &boar));  // facing right, boar behind
    EXPECT_TRUE(MovementEngineExtension::IsBehindOf(&boar, engine));  // facing left, the hero at its back
    other.transform().SetPosition({2.f, 0.f, 0.f});
    EXPECT_FALSE(MovementEngineExtension::IsBehindOf(engine, &boar));  // in front of the hero
    // A null engine is answered with false, so callers may pass a missing one.
    EXPECT_FALSE(MovementEngineExtension::IsBehindOf(nullptr, engine));
}

}  // namespace
