// The stage grid: cells marked from the obstacles' boxes with their border rings, the neighbour
// and exit walks, and the path requests served a few a frame, nearest first, answered empty.
#include "game/battle/grid/GridManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"

namespace {

using namespace Framework::Stages;
using Host::Vector3;

// Each test gets a fresh stage: one object with the grid and the manager that works on it.
// Obstacle turns cell ranges into boxes, and Map turns the resulting marks back into text.
class GridManagerTest : public ::testing::Test {
protected:
    // A 10 x 8 grid of unit cells from the origin, for the small agents.
    void SetUp() override {
        // The engine and the singleton registries outlive a test, so both are reset here and again
        // in TearDown; otherwise a stage or manager of an earlier test could still be found.
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject& stage = Host::GameObject::Create("Stage");
        grid = &stage.AddComponent<GridContainer>();
        grid->layout = Host::Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 10, 8};
        manager = &stage.AddComponent<GridManager>();
    }
    void TearDown() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
    }

    // An obstacle whose box covers cells x0..x1, y0..y1 (just inside their lines), registered.
    Blockable& Obstacle(int x0, int x1, int y0, int y1) {
        Host::GameObject& go = Host::GameObject::Create("Obstacle");
        // For cells 3 to 5 the centre is 4.5 and the size 2.98, so the box runs from 3.01 to 5.99;
        // touching the lines at 3 and 6 could mark a neighbouring cell as well.
        go.transform().SetPosition({(x0 + x1 + 1) * 0.5f, (y0 + y1 + 1) * 0.5f, 0.f});
        go.AddComponent<Host::Physics::BoxCollider2D>().SetSize({x1 - x0 + 0.98f, y1 - y0 + 0.98f});
        Blockable& obstacle = go.AddComponent<Blockable>();
        manager->AddObstacle(obstacle);
        manager->InitializeObstacles();
        return obstacle;
    }
    // Rows from the top: '#' blocked, 'b' border, '.' free.
    std::vector<std::string> Map() const {
        std::vector<std::string> rows;
        // Row 0 is the top, y = 7 here, so Map()[1] is y = 6.
        for (int y = grid->HeightCellNumber() - 1; y >= 0; --y) {
            std::string row;
            // Blocked is asked first, so a cell that is both blocked and on a border shows as '#'.
            for (int x = 0; x < grid->WithCellNumber(); ++x)
                row += !grid->IsCellAvailable({x, y}) ? '#' : grid->IsOnBorder({x, y}) ? 'b' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    GridManager::PathCallback Recorder(int id) {
        return [this, id](GridPath& path) {
            served.push_back(id);
            EXPECT_TRUE(path.empty());
        };
    }

    GridManager* manager = nullptr;
    GridContainer* grid = nullptr;
    std::vector<int> served;
};

TEST_F(GridManagerTest, AnObstacleBlocksItsCellsAndRingsThemWithBorderCellsClampedIntoTheGrid) {
    Obstacle(3, 5, 2, 4);
    EXPECT_EQ(Map(), (std::vector<std::string>{
                         "..........",
                         "..........",
                         "..bbbbb...",
                         "..b###b...",
                         "..b###b...",
                         "..b###b...",
                         "..bbbbb...",
                         "..........",
                     }));
    // Against the left edge: the clamped ring's left column is blocked, its rows start at 0.
    Blockable& wall = Obstacle(0, 0, 6, 6);
    // The ring of cell {0, 6} would be x -1 to 1 and y 5 to 7; held to the grid it keeps columns 0
    // and 1, and the wall itself stands in column 0.
    EXPECT_EQ(Map()[0], "bb........");
    EXPECT_EQ(Map()[1], "#b........");
    EXPECT_EQ(Map()[2], "bbbbbbb...");
    EXPECT_EQ(wall.Bounds()[0].BottomLeftSafe, (GridPos{0, 5}));
    EXPECT_TRUE(wall.IsOnBorder(*grid, {1, 6}));
    EXPECT_FALSE(wall.IsOnBorder(*grid, {2, 6}));
    // Disabled, it frees its cells at once; its border cells stay.
    wall.SetEnabled(false);
    EXPECT_EQ(Map()[1], ".b........");
    EXPECT_TRUE(manager->IsCellAvailableAt(AgentLayer::SMALL, {0.5f, 6.5f, 0.f}));
    // The same spot is free for the small agents, so this false comes from the lack of a grid for
    // the large ones.
    EXPECT_FALSE(manager->IsCellAvailableAt(AgentLayer::LARGE, {0.5f, 6.5f, 0.f}));
}

TEST_F(GridManagerTest, TheNeighbourOfADirectionIsTheNearestEighthTurningFromUp) {
    const GridPos c{4, 4};
    // Measured clockwise from up, so sine gives x and cosine gives y: 90 degrees points right.
    const auto rotated = [](float degreesRightOfUp) {
        const float r = degreesRightOfUp * 3.14159265f / 180.f;
        return Vector3{std::sin(r), std::cos(r), 0.f};
    };
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, {1.f, 0.f, 0.f}), (GridPos{5, 4}));
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, {0.f, 1.f, 0.f}), (GridPos{4, 5}));
    // An eighth is 45 degrees wide and centred on its direction, so 10 degrees, under the half of
    // 22.5, still counts as up.
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, rotated(10.f)), (GridPos{4, 5}));
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, rotated(45.f)), (GridPos{5, 5}));
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, {-1.f, -1.f, 0.f}), (GridPos{3, 3}));
    EXPECT_EQ(GridContainer::GetNeighbourDirection(c, {0.f, 0.f, 0.f}), (GridPos{4, 5}));  // no direction: up
    EXPECT_TRUE(GridContainer::IsNeighbour(c, {5, 5}));
    EXPECT_FALSE(GridContainer::IsNeighbour(c, c));
    EXPECT_FALSE(GridContainer::IsNeighbour(c, {6, 4}));
}

TEST_F(GridManagerTest, TheExitWalkGivesTheRingCellPastTheObstacleOrTheStartOutsideTheBound) {
    Blockable& crate = Obstacle(3, 5, 2, 4);
    const Vector3 right{1.f, 0.f, 0.f};
    // Walking right from {4, 3}, cell 5 is still crate and 6 is the first on its ring.
    EXPECT_EQ(crate.GetExitBorderCell(*grid, {4, 3}, right, nullptr), (GridPos{6, 3}));
    // That exit cell spans x 6 to 7, past the bound's right side at 6, so the start comes back
    // instead; widened to 10, the bound admits it.
    EXPECT_EQ(crate.GetExitBorderCell(*grid, {4, 3}, right, Host::Bound2D(0.f, 6.f, 0.f, 8.f)), (GridPos{4, 3}));
    EXPECT_EQ(crate.GetExitBorderCell(*grid, {4, 3}, right, Host::Bound2D(0.f, 10.f, 0.f, 8.f)), (GridPos{6, 3}));
    // The last argument caps the steps: two are needed here, so 6 is enough and 0 never leaves the
    // start.
    EXPECT_EQ(grid->GetFirstWalkableCellDirection({4, 3}, right, 6), (GridPos{6, 3}));
    EXPECT_EQ(grid->GetFirstWalkableCellDirection({4, 3}, right, 0), (GridPos{4, 3}));
    EXPECT_TRUE(manager->IsInsideObstacle({4.5f, 3.5f, 0.f}));
    EXPECT_FALSE(manager->IsInsideObstacle({6.5f, 3.5f, 0.f}));
}

TEST_F(GridManagerTest, RequestsAreServedNearestFirstFiveAFrameTiesInQueueOrderAllEmpty) {
    // Indexed by request id. Sorted by distance the ids are 4, 6, 1, 2, 5, 3, 0; ids 1 and 2 tie
    // at 3 and keep their queue order.
    const int distances[] = {9, 3, 3, 7, 1, 5, 2};
    for (int id = 0; id < 7; ++id) ASSERT_TRUE(manager->RequestPath(id, AgentLayer::SMALL, {0, 0}, {distances[id], 0}, Recorder(id)));
    EXPECT_EQ(manager->queuedCount(), 7);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(served, (std::vector<int>{4, 6, 1, 2, 5}));
    Host::Engine::Step(0.1f);
    EXPECT_EQ(served, (std::vector<int>{4, 6, 1, 2, 5, 3, 0}));
    EXPECT_EQ(manager->Provider().Cache().PathCount(), 0);
    // All seven waited at once, so none could reuse another's request object.
    EXPECT_EQ(manager->PooledRequestCount(), 7);  // every served request is back in the pool
    // No grid serves the large agents: an empty answer all the same.
    ASSERT_TRUE(manager->RequestPath(9, AgentLayer::LARGE, {0, 0}, {3, 0}, Recorder(9)));
    Host::Engine::Step(0.1f);
    EXPECT_EQ(served.back(), 9);
}

TEST_F(GridManagerTest, ASecondRequestUnderAQueuedIdIsAcceptedAndDroppedEvenFromItsOwnCallback) {
    int answers = 0;
    bool again = false;
    // The id still counts as queued while its callback runs, so the request made inside is
    // accepted and dropped.
    ASSERT_TRUE(manager->RequestPath(1, AgentLayer::SMALL, {0, 0}, {4, 0}, [&](GridPath&) {
        ++answers;
        again = manager->RequestPath(1, AgentLayer::SMALL, {0, 0}, {2, 0}, [&](GridPath&) { ++answers; });
    }));
    // Nearer than the queued one, yet it does not replace it; the 100 would make a wrongly
    // answered duplicate stand out in the count.
    EXPECT_TRUE(manager->RequestPath(1, AgentLayer::SMALL, {0, 0}, {1, 0}, [&](GridPath&) { answers += 100; }));
    Host::Engine::Step(0.1f);
    // A second frame gives a request wrongly queued from the callback its chance to be served and
    // counted.
    Host::Engine::Step(0.1f);
    EXPECT_TRUE(again);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(manager->IsQueued(1));
    // A requester that goes away takes its request back.
    ASSERT_TRUE(manager->RequestPath(2, AgentLayer::SMALL, {0, 0}, {4, 0}, [&](GridPath&) { ++answers; }));
    manager->CancelRequest(2);
    Host::Engine::Step(0.1f);
    EXPECT_EQ(answers, 1);
}

TEST_F(GridManagerTest, AThrowingCallbackIsLoggedAndTheOthersAreAnswered) {
    Host::LogCapture log;
    // Distance 1 against 2 puts the throwing callback first, so the other is answered after the
    // throw in the same frame.
    manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {1, 1}, [](GridPath&) { throw std::runtime_error("requester failed"); });
    manager->RequestPath(2, AgentLayer::SMALL, {0, 1}, {2, 1}, Recorder(2));
    Host::Engine::Step(0.02f);
    EXPECT_EQ(served, (std::vector<int>{2}));
    EXPECT_TRUE(log.ContainsSubstring("requester failed"));
}

TEST(PathCacheTest, KeepsPathsOfFiveCellsOrMoreBothWaysAndTheFirstPathOfAPair) {
    PathCache cache;
    cache.Cache({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    EXPECT_EQ(cache.PathCount(), 0);
    const GridPath first = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}};
    cache.Cache(first);
    EXPECT_EQ(cache.PathCount(), 2);
    ASSERT_TRUE(cache.HasPath({4, 1}, {0, 0}));
    EXPECT_EQ(*cache.GetPath({4, 1}, {0, 0}), GridPath(first.rbegin(), first.rend()));
    cache.Cache({{0, 0}, {5, 5}, {5, 6}, {5, 7}, {4, 1}});  // the pair is known: kept as it was
    EXPECT_EQ(*cache.GetPath({0, 0}, {4, 1}), first);
    // The inside of a kept path is not indexed: {3, 0} lies on it, yet only its two ends form a
    // pair.
    EXPECT_FALSE(cache.HasPath({0, 0}, {3, 0}));
}

// A provider whose search finds the straight row of cells between the ends, and counts its searches.
class RowSearchProvider : public PathProvider {
public:
    int searches = 0;

protected:
    // The base class calls this when its cache has no path for the request. It fills the row from
    // left to right at the start's y, and leaves the path empty if the end lies left of the start.
    void Search(const PathRequest& request, GridPath& path) override {
        ++searches;
        for (int x = request.StartCell.x; x <= request.EndCell.x; ++x)
            path.push_back({x, request.StartCell.y});
    }
};

TEST_F(GridManagerTest, ARequesterThatChangesItsCachedPathLeavesTheNextRequesterThePathAsFound) {
    auto owned = std::make_unique<RowSearchProvider>();
    // Taken before the move: the object stays where it is, and the manager owns it from then on.
    RowSearchProvider& provider = *owned;
    manager->SetPathProvider(std::move(owned));
    const GridPath found = {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};
    std::vector<GridPath> answers;
    // Each requester walks half of its path and adds a detour of its own.
    const auto walker = [&](GridPath& path) {
        answers.push_back(path);
        path.erase(path.begin(), path.begin() + 3);
        path.push_back({9, 9});
    };
    // Three requests fit within the five a frame, so one step answers them all in turn.
    for (int id = 1; id <= 3; ++id)
        ASSERT_TRUE(manager->RequestPath(id, AgentLayer::SMALL, {0, 2}, {5, 2}, walker));
    Host::Engine::Step(0.1f);
    EXPECT_EQ(provider.searches, 1);  // the second and third answers came from the cache
    // If the cache handed out its own path, the second walker would get {3, 2}, {4, 2}, {5, 2},
    // {9, 9}.
    EXPECT_EQ(answers, (std::vector<GridPath>{found, found, found}));
    EXPECT_EQ(*provider.Cache().GetPath({0, 2}, {5, 2}), found);
}

}  // namespace
