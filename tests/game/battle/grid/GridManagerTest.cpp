// The stage's path service: answers on a later frame, the shortest request first with ties in
// the order they came, a few per frame; one entry per requester; grids baked from obstacles.

#include "game/battle/grid/GridManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/singletons/SingletonRegistries.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"
#include "host/time/Time.h"

namespace {

using namespace Framework::Stages;
using Host::Pathfinding::GridLayout;
using Host::Pathfinding::PathGrid;

class GridManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject& go = Host::GameObject::Create("Grids");
        manager = &go.AddComponent<GridManager>();
        small = &go.AddComponent<GridContainer>();
        small->agentLayers = {AgentLayer::SMALL, AgentLayer::MEDIUM};
        PathGrid grid(GridLayout{{0.f, 0.f}, 1.f, 20, 6});
        grid.SetWalkable({5, 0}, false);
        small->SetGrid(grid);
    }
    void TearDown() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::Log::SetEnabled(true);  // one case mutes the log; later suites assert on it
    }

    // Records "<id>:<cells>" for every answer.
    GridManager::PathCallback Recorder(int id) {
        return [this, id](const std::vector<GridPos>& path) {
            answers.push_back(std::to_string(id) + ":" + std::to_string(path.size()));
        };
    }

    GridManager* manager = nullptr;
    GridContainer* small = nullptr;
    std::vector<std::string> answers;
};

// Asks for a path in its Update, which runs before the manager's (it was made first).
class EarlyAsker : public Host::Behaviour {
public:
    GridManager* manager = nullptr;
    std::vector<std::int64_t> answeredIn;
    std::int64_t askedIn = -1;

protected:
    void Update() override {
        if (askedIn >= 0) return;
        askedIn = Host::Time::frameCount();
        manager->RequestPath(7, AgentLayer::SMALL, {0, 0}, {9, 0}, [this](const std::vector<GridPos>& path) {
            answeredIn.push_back(Host::Time::frameCount());
            EXPECT_EQ(path.size(), 10u);
        });
    }
};

TEST_F(GridManagerTest, AnAnswerComesOnALaterFrameWhoeverUpdatesFirst) {
    Host::Engine::Reset();
    Tallowpine::Singletons::SingletonRegistries::ResetAll();
    EarlyAsker& asker = Host::GameObject::Create("Asker").AddComponent<EarlyAsker>();
    Host::GameObject& go = Host::GameObject::Create("Grids");
    asker.manager = &go.AddComponent<GridManager>();
    go.AddComponent<GridContainer>().SetGrid(PathGrid(GridLayout{{0.f, 0.f}, 1.f, 20, 6}));
    Host::Engine::Step(0.02f);
    EXPECT_TRUE(asker.answeredIn.empty());
    EXPECT_TRUE(asker.manager->IsQueued(7));
    Host::Engine::Step(0.02f);
    ASSERT_EQ(asker.answeredIn.size(), 1u);
    EXPECT_EQ(asker.answeredIn[0], asker.askedIn + 1);
    EXPECT_FALSE(asker.manager->IsQueued(7));
}

TEST_F(GridManagerTest, ShortestFirstTiesInOrderAFewPerFrame) {
    manager->maxRequestsPerFrame = 2;
    // priorities: 1 -> 9, 2 -> 3, 3 -> 9, 4 -> 3, 5 -> 1
    EXPECT_TRUE(manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {9, 1}, Recorder(1)));
    EXPECT_TRUE(manager->RequestPath(2, AgentLayer::SMALL, {0, 1}, {3, 1}, Recorder(2)));
    EXPECT_TRUE(manager->RequestPath(3, AgentLayer::MEDIUM, {9, 1}, {0, 1}, Recorder(3)));
    EXPECT_TRUE(manager->RequestPath(4, AgentLayer::SMALL, {4, 1}, {4, 4}, Recorder(4)));
    EXPECT_TRUE(manager->RequestPath(5, AgentLayer::SMALL, {4, 1}, {5, 1}, Recorder(5)));
    EXPECT_EQ(manager->queuedCount(), 5);
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"5:2", "2:4"}));
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"5:2", "2:4", "4:4", "1:10"}));
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers.back(), "3:10");
    EXPECT_EQ(manager->queuedCount(), 0);
}

TEST_F(GridManagerTest, OneEntryPerRequesterAndAFullQueueRefuses) {
    manager->maxQueuedRequests = 2;
    EXPECT_TRUE(manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {9, 1}, Recorder(1)));
    EXPECT_TRUE(manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {2, 1}, Recorder(100)));  // kept as first asked
    EXPECT_TRUE(manager->RequestPath(2, AgentLayer::SMALL, {0, 1}, {3, 1}, Recorder(2)));
    EXPECT_FALSE(manager->RequestPath(3, AgentLayer::SMALL, {0, 1}, {3, 1}, Recorder(3)));
    EXPECT_TRUE(manager->RequestPath(2, AgentLayer::SMALL, {0, 1}, {3, 1}, Recorder(2)));  // queued already
    manager->CancelRequest(2);
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"1:10"}));
}

TEST_F(GridManagerTest, NoPathOrNoGridAnswersAnEmptyList) {
    manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {5, 0}, Recorder(1));  // end blocked
    manager->RequestPath(2, AgentLayer::LARGE, {0, 1}, {9, 1}, Recorder(2));  // nobody serves LARGE
    EXPECT_EQ(manager->GetGrid(AgentLayer::LARGE), nullptr);
    EXPECT_EQ(manager->GetGrid(AgentLayer::MEDIUM), small);
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"1:0", "2:0"}));
}

TEST_F(GridManagerTest, AThrowingCallbackIsLoggedAndTheOthersAreAnswered) {
    Host::Log::SetEnabled(false);
    manager->RequestPath(1, AgentLayer::SMALL, {0, 1}, {1, 1},
                         [](const std::vector<GridPos>&) { throw std::runtime_error("requester failed"); });
    manager->RequestPath(2, AgentLayer::SMALL, {0, 1}, {2, 1}, Recorder(2));
    Host::Engine::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"2:3"}));
}

// A 2 x 2 crate on cells (4..5, 0..1) of a 10 x 4 grid, and a collider on a layer that is no obstacle.
class BakedGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::Engine::Reset();
        Tallowpine::Singletons::SingletonRegistries::ResetAll();
        Host::GameObject& crateObject = Host::GameObject::Create("Crate");
        crateObject.SetLayer(12);
        crateObject.transform().SetPosition({5.f, 1.f, 0.f});
        crateObject.AddComponent<Host::Physics::BoxCollider2D>().SetSize({2.f, 2.f});
        crate = &crateObject.AddComponent<Blockable>();
        Host::GameObject::Create("Pebble").AddComponent<Host::Physics::BoxCollider2D>();  // layer 0: no obstacle
        grid = &Host::GameObject::Create("Grid").AddComponent<GridContainer>();
        grid->layout = GridLayout{{0.f, 0.f}, 1.f, 10, 4};
        grid->obstacleMask = Host::Physics::LayerBit(12);
    }
    void TearDown() override { Host::Engine::Reset(); }

    std::string Picture() const {
        std::string out;
        for (int y = grid->grid().height() - 1; y >= 0; --y) {
            for (int x = 0; x < grid->grid().width(); ++x) {
                const GridPos cell{x, y};
                out += grid->ObstacleAt(cell) == crate ? 'C' : grid->IsCellAvailable(cell) ? (crate->IsOnBorder(*grid, cell) ? 'b' : '.') : '#';
            }
            out += '\n';
        }
        return out;
    }

    Blockable* crate = nullptr;
    GridContainer* grid = nullptr;
};

TEST_F(BakedGridTest, ObstaclesBlockTheirCellsAndKnowTheirBorder) {
    Host::Engine::Step(0.02f);  // Start bakes
    ASSERT_TRUE(grid->baked());
    EXPECT_EQ(Picture(),
              "..........\n"
              "...bbbb...\n"
              "...bCCb...\n"
              "...bCCb...\n");
    EXPECT_TRUE(crate->IsInside({5.f, 1.f, 0.f}));
    EXPECT_FALSE(crate->IsInside({6.5f, 1.f, 0.f}));
    EXPECT_FALSE(grid->IsWalkableCellDirection({3, 0}, {1.f, 0.f, 0.f}));
    EXPECT_TRUE(grid->IsWalkableCellDirection({3, 0}, {1.f, 2.f, 0.f}));  // up, mostly
    EXPECT_FALSE(grid->IsWalkableCellDirection({3, 0}, {0.7f, 0.7f, 0.f}));  // the diagonal (4, 1)
    EXPECT_TRUE(grid->IsWalkableCellDirection({3, 1}, {0.7f, 0.7f, 0.f}));   // (4, 2), the border
    // Through the crate to the other side; a bound that stops the walk first gives the start back.
    EXPECT_EQ(crate->GetExitBorderCell(*grid, {3, 0}, {1.f, 0.f, 0.f}, Host::Bound2D(0.f, 10.f, 0.f, 4.f)), (GridPos{6, 0}));
    EXPECT_EQ(crate->GetExitBorderCell(*grid, {3, 0}, {1.f, 0.f, 0.f}, Host::Bound2D(0.f, 5.5f, 0.f, 4.f)), (GridPos{3, 0}));
    EXPECT_EQ(crate->GetExitBorderCell(*grid, {3, 0}, {-1.f, 0.f, 0.f}, Host::Bound2D(0.f, 10.f, 0.f, 4.f)), (GridPos{3, 0}));
}

TEST_F(BakedGridTest, ALargerAgentsGridGrowsTheObstacle) {
    grid->clearanceCells = 1;
    grid->Bake();
    EXPECT_EQ(Picture(),
              "..bbbbbb..\n"
              "..bCCCCb..\n"
              "..bCCCCb..\n"
              "..bCCCCb..\n");
}

}  // namespace
