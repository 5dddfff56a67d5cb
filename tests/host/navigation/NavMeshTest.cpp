// The walkable surface on the battle plane: open ground without a grid, else the nearest walkable
// cell within reach.

#include <gtest/gtest.h>

#include "host/core/Engine.h"
#include "host/navigation/Navigation.h"

namespace {

using namespace Host;
using Navigation::NavMesh;
using Navigation::NavMeshHit;

class NavMeshTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
};

TEST_F(NavMeshTest, TheNearestWalkablePointWithinReachOrNone) {
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3.f, 4.f, 7.f}, hit, 1.f));  // no grid: open ground
    EXPECT_EQ(hit.position, (Vector3{3.f, 4.f, 7.f}));

    auto grid = std::make_shared<Pathfinding::PathGrid>(Pathfinding::GridLayout{{0.f, 0.f}, 1.f, 10, 1});
    grid->BlockArea({0.f, 0.f}, {5.9f, 0.9f});  // cells 0..5 blocked, 6..9 walkable
    NavMesh::SetWalkableGrid(grid);
    EXPECT_TRUE(NavMesh::SamplePosition({7.2f, 0.5f, 1.f}, hit, 1.f));  // on a walkable cell
    EXPECT_EQ(hit.position, (Vector3{7.2f, 0.5f, 1.f}));
    EXPECT_TRUE(NavMesh::SamplePosition({5.5f, 0.5f, 1.f}, hit, 1.f));  // next to one
    EXPECT_EQ(hit.position, (Vector3{6.5f, 0.5f, 1.f}));
    EXPECT_FLOAT_EQ(hit.distance, 1.f);
    EXPECT_FALSE(NavMesh::SamplePosition({2.5f, 0.5f, 1.f}, hit, 1.f));  // too far from any
    EXPECT_FALSE(hit.hit);

    Engine::Reset();  // the grid goes with the stage
    EXPECT_EQ(NavMesh::WalkableGrid(), nullptr);
}

}  // namespace
