// Grid-aware walking: the cell under the actor, the detour round an obstacle along a path that is
// answered on a later frame, the stuck check and its way out.

#include "game/battle/actors/movement/PathFinder.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/actors/Actor.h"
#include "game/battle/actors/Teams.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/pathfinding/PathSearch.h"
#include "host/physics/Collider2D.h"

namespace {

using namespace Framework::Character;
using Framework::Stages::AgentLayer;
using Framework::Stages::GridPos;
using Host::Vector3;

constexpr int kCrateLayer = 12;

// The grid's own search answers every request empty; this one walks the grid, so the walkers'
// detours can be seen. It can also refuse what it is asked.
class CellAnsweringProvider : public Framework::Stages::PathProvider {
public:
    bool refuse = false;
    bool RequestPath(Framework::Stages::PathRequest& request) override {
        return !refuse && PathProvider::RequestPath(request);
    }

protected:
    void Search(const Framework::Stages::PathRequest& request, Framework::Stages::GridPath& path) override {
        path.clear();
        if (request.Param.Grid) search.FindPath(*request.Param.Grid, request.StartCell, request.EndCell, path);
    }

private:
    Host::Pathfinding::PathSearch search;
};

// A 20 x 6 grid of unit cells with a 2 x 2 crate on cells (7..8, 0..1).
class GridMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject& stage = Host::GameObject::Create("Stage");
        grid = &stage.AddComponent<Framework::Stages::GridContainer>();
        grid->layout = Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 20, 6};
        manager = &stage.AddComponent<Framework::Stages::GridManager>();
        provider = new CellAnsweringProvider();
        manager->SetPathProvider(std::unique_ptr<Framework::Stages::PathProvider>(provider));
        Host::GameObject& crateObject = Host::GameObject::Create("Crate");
        crateObject.SetLayer(kCrateLayer);
        crateObject.transform().SetPosition({8.f, 1.f, 0.f});
        // Just inside the cell lines: a box edge on a line would take the next cell too.
        crateObject.AddComponent<Host::Physics::BoxCollider2D>().SetSize({1.98f, 1.98f});
        crate = &crateObject.AddComponent<Framework::Stages::Blockable>();
        manager->AddObstacle(*crate);
        manager->InitializeObstacles();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }

    template <class Engine>
    Engine& MakeWalker(const char* name, Vector3 at, AgentLayer layer = AgentLayer::SMALL) {
        Host::GameObject& go = Host::GameObject::Create(name);
        Host::GameObject::Create("Graphic", &go.transform());
        go.transform().SetPosition(at);
        auto& engine = go.template AddComponent<Engine>();
        if constexpr (std::is_base_of_v<BaseGridMovementEngine, Engine>) {
            engine.SetAgentLayer(layer);
            engine.SetObstacleMask(Host::Physics::LayerBit(kCrateLayer));
        }
        engine.MovementBound().Set(0.f, 20.f, 0.f, 6.f);
        engine.SetSpeed(2.f);
        go.template AddComponent<Actor>().InitializeActor(Framework::Combat::TeamModel::NullModel());
        return engine;
    }

    // One frame of 0.1 s, then a step towards the goal with that frame time.
    static bool Frame(IMovementEngine& engine, Vector3 goal) {
        Host::Engine::Step(0.1f);
        return engine.MoveTo(goal);
    }

    Framework::Stages::Blockable* crate = nullptr;
    Framework::Stages::GridManager* manager = nullptr;
    Framework::Stages::GridContainer* grid = nullptr;
    CellAnsweringProvider* provider = nullptr;
};

TEST_F(GridMovementTest, TheCellUnderTheActorAndAStepsDirectionOffBlockedCells) {
    auto& walker = MakeWalker<GridMovementEngine>("Boar", {3.5f, 2.5f, 0.f});
    EXPECT_EQ(walker.Grid(), grid);
    EXPECT_EQ(walker.CurrentCell(), (GridPos{3, 2}));
    EXPECT_FALSE(walker.IsOnBlockedCell());
    walker.Teleport({7.5f, 0.5f, 0.f});
    EXPECT_TRUE(walker.IsOnBlockedCell());

    // Walking out of the crate, the direction is measured from the last place off blocked cells.
    walker.Teleport({6.9f, 0.5f, 0.f});
    Frame(walker, {7.5f, 0.5f, 0.f});  // steps in from (6.9, 0.5)
    ASSERT_TRUE(walker.IsOnBlockedCell());
    EXPECT_EQ(walker.LastGoodPosition(), (Vector3{6.9f, 0.5f, 0.f}));
    Frame(walker, {7.1f, 3.5f, 0.f});  // straight up from inside
    EXPECT_EQ(walker.LastGoodPosition(), (Vector3{6.9f, 0.5f, 0.f}));
    EXPECT_GT(walker.CurrentDirection().x, 0.f);  // from (6.9, 0.5), not from where it stood

    // No grid serves the large agents.
    auto& large = MakeWalker<GridMovementEngine>("Ogre", {7.5f, 0.5f, 0.f}, AgentLayer::LARGE);
    EXPECT_EQ(large.Grid(), nullptr);
    EXPECT_EQ(large.CurrentCell(), (GridPos{0, 0}));
    EXPECT_FALSE(large.IsOnBlockedCell());
}

TEST_F(GridMovementTest, AWalkableWayAheadMovesLikeADirectStepAndNeverAsks) {
    auto& finder = MakeWalker<PathFinder>("Finder", {1.5f, 4.5f, 0.f});
    auto& simple = MakeWalker<SimpleMovementEngine>("Simple", {1.5f, 4.5f, 0.f});
    const Vector3 goal{12.5f, 3.5f, 0.f};
    for (int i = 0; i < 80; ++i) {
        Frame(simple, goal);
        Frame(finder, goal);  // same frame time
        ASSERT_NEAR(finder.CurrentPosition().x, simple.CurrentPosition().x, 1e-5f) << "frame " << i;
        ASSERT_NEAR(finder.CurrentPosition().y, simple.CurrentPosition().y, 1e-5f) << "frame " << i;
        ASSERT_EQ(manager->queuedCount(), 0);
        ASSERT_FALSE(finder.AvoidingObstacle());
    }
    EXPECT_EQ(finder.CurrentPosition(), goal);
    EXPECT_FALSE(finder.Path().has_value());
}

TEST_F(GridMovementTest, ThePathFinderDetoursRoundABlockedCellOnceTheAnswerArrives) {
    auto& finder = MakeWalker<PathFinder>("Finder", {3.5f, 0.5f, 0.f});
    const Vector3 goal{14.5f, 0.5f, 0.f};
    bool asked = false, heldForTheAnswer = false;
    float highest = 0.f;
    int frames = 0;
    for (; frames < 200 && finder.CurrentPosition() != goal; ++frames) {
        const Vector3 before = finder.CurrentPosition();
        ASSERT_TRUE(Frame(finder, goal));
        ASSERT_FALSE(finder.IsOnBlockedCell()) << "walked into the crate at frame " << frames;
        if (manager->IsQueued(finder.GetInstanceID())) {
            asked = true;
            // Asked this frame: the actor waits where it is instead of walking into the crate.
            heldForTheAnswer = heldForTheAnswer || (finder.AvoidingObstacle() && finder.CurrentPosition() == before);
        }
        highest = std::max(highest, finder.CurrentPosition().y);
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(heldForTheAnswer);
    EXPECT_GE(highest, 2.f);  // over the crate's top row
    EXPECT_EQ(finder.CurrentPosition(), goal);
    EXPECT_LT(frames, 200);
    EXPECT_FALSE(finder.AvoidingObstacle());
}

TEST_F(GridMovementTest, APathOutsideTheBoundEndsTheDetourAtOnce) {
    auto& finder = MakeWalker<PathFinder>("Finder", {6.5f, 0.5f, 0.f});
    ASSERT_TRUE(Frame(finder, {14.5f, 0.5f, 0.f}));
    ASSERT_TRUE(finder.AvoidingObstacle());
    finder.MovementBound().Set(6.5f, 6.5f, 0.5f, 0.5f);  // every cell of the way round lies outside but the first
    Host::Engine::Step(0.1f);                              // the answer
    ASSERT_TRUE(finder.Path().has_value());
    EXPECT_EQ(finder.Path()->size(), 1u);
    finder.MovementBound().Set(20.f, 20.f, 5.f, 5.f);
    finder.OnFindingPathComplete({{6, 0}, {6, 1}, {7, 2}});
    EXPECT_TRUE(finder.Path()->empty());
    EXPECT_FALSE(finder.AvoidingObstacle());
}

TEST_F(GridMovementTest, DisablingTakesTheRequestBack) {
    auto& finder = MakeWalker<PathFinder>("Finder", {6.5f, 0.5f, 0.f});
    ASSERT_TRUE(Frame(finder, {14.5f, 0.5f, 0.f}));
    ASSERT_TRUE(manager->IsQueued(finder.GetInstanceID()));
    finder.SetEnabled(false);
    EXPECT_FALSE(manager->IsQueued(finder.GetInstanceID()));
    EXPECT_FALSE(finder.AvoidingObstacle());
    Host::Engine::Step(0.1f);
    EXPECT_FALSE(finder.Path().has_value());
    finder.SetEnabled(true);
    ASSERT_TRUE(Frame(finder, {14.5f, 0.5f, 0.f}));  // asks anew
    EXPECT_TRUE(manager->IsQueued(finder.GetInstanceID()));
}

TEST_F(GridMovementTest, ARefusedRequestHoldsTheWalkerForTheFrameThenItAsksAgain) {
    auto& finder = MakeWalker<PathFinder>("Finder", {6.5f, 0.5f, 0.f});
    provider->refuse = true;
    EXPECT_TRUE(Frame(finder, {14.5f, 0.5f, 0.f}));  // no detour: a straight step
    EXPECT_TRUE(finder.WaitPath());
    EXPECT_FALSE(finder.AvoidingObstacle());
    const Vector3 held = finder.CurrentPosition();
    EXPECT_FLOAT_EQ(held.x, 6.7f);
    EXPECT_FALSE(finder.MoveTo({14.5f, 0.5f, 0.f}));
    EXPECT_EQ(finder.CurrentPosition(), held);
    provider->refuse = false;
    EXPECT_TRUE(Frame(finder, {14.5f, 0.5f, 0.f}));
    EXPECT_FALSE(finder.WaitPath());
    EXPECT_TRUE(manager->IsQueued(finder.GetInstanceID()));
}

TEST_F(GridMovementTest, MoveDirectionNormalizesAndTakesAZeroDirection) {
    auto& finder = MakeWalker<PathFinder>("Finder", {3.5f, 3.5f, 0.f});
    Host::Engine::Step(0.5f);
    EXPECT_TRUE(finder.MoveDirection({4.f, 0.f, 0.f}));
    EXPECT_FLOAT_EQ(finder.CurrentPosition().x, 4.5f);  // length ignored: 0.5 s at 2 units/s
    finder.SetIsMoving(false);
    EXPECT_TRUE(finder.MoveDirection({0.f, 0.f, 0.f}));
    EXPECT_TRUE(finder.IsMoving());
    EXPECT_FLOAT_EQ(finder.CurrentPosition().x, 4.5f);
    finder.SetLockMovement(true);
    EXPECT_FALSE(finder.MoveDirection({1.f, 0.f, 0.f}));
    EXPECT_FALSE(finder.MoveTo({10.f, 3.5f, 0.f}));
}

TEST_F(GridMovementTest, APathFinderInsideItsLastObstacleIsPutOutWithinASecond) {
    auto& finder = MakeWalker<PathFinder>("Finder", {7.5f, 0.5f, 0.f});
    auto& walker = MakeWalker<GridMovementEngine>("Walker", {7.5f, 0.5f, 0.f});
    finder.SetUsingUnstuck(true);
    walker.SetUsingUnstuck(true);
    EXPECT_FALSE(finder.IsStuck());  // no obstacle met yet
    Frame(finder, {14.5f, 0.5f, 0.f});  // the ray from inside meets the crate
    walker.MoveTo({14.5f, 0.5f, 0.f});
    ASSERT_EQ(finder.CurrentObstacle(), crate);
    finder.ResetPath();  // no detour under way: the check may put it out
    for (int i = 0; i < 11 && finder.CurrentPosition().x < 20.f; ++i) Host::Engine::Step(0.1f);
    EXPECT_EQ(finder.CurrentPosition(), (Vector3{20.f, 3.f, 0.f}));
    EXPECT_FALSE(finder.AvoidingObstacle());
    EXPECT_LT(walker.CurrentPosition().x, 20.f);  // never stuck
    walker.Unstuck();
    EXPECT_EQ(walker.CurrentPosition(), (Vector3{20.f, 3.f, 0.f}));
}

}  // namespace
