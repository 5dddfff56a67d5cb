// Grids over the battle plane: cells from world points and back, blocked areas, and the grids of
// larger agents.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/pathfinding/PathGrid.h"

namespace {

using namespace Host;
using namespace Host::Pathfinding;

std::string Picture(const PathGrid& grid) {
    std::string out;
    for (int y = grid.height() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.width(); ++x) out += grid.IsWalkable({x, y}) ? '.' : '#';
        out += '\n';
    }
    return out;
}

TEST(PathGridTest, WorldPointsAndCellsConvertBothWays) {
    const PathGrid grid(GridLayout{{-10.f, 0.f}, 0.5f, 40, 20});
    struct Case {
        Vector3 point;
        GridPos cell;
    };
    const Case cases[] = {
        {{-10.f, 0.f, 0.f}, {0, 0}},     // the origin corner belongs to cell 0
        {{-9.76f, 0.24f, 3.f}, {0, 0}},  // z plays no part
        {{-9.5f, 0.5f, 0.f}, {1, 1}},    // an edge belongs to the cell above and to the right
        {{-10.01f, -0.01f, 0.f}, {-1, -1}},
        {{9.99f, 9.99f, 0.f}, {39, 19}},
        {{10.f, 10.f, 0.f}, {40, 20}},   // just outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.WorldToCell(c.point), c.cell) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(grid.CellToWorld({0, 0}), Vector3(-9.75f, 0.25f, 0.f));
    EXPECT_EQ(grid.CellToWorld({3, 2}), Vector3(-8.25f, 1.25f, 0.f));
    EXPECT_EQ(grid.WorldToCell(grid.CellToWorld({17, 9})), (GridPos{17, 9}));
    const GridPos nan = grid.WorldToCell({std::nanf(""), 1.f, 0.f});
    EXPECT_FALSE(grid.Contains(nan));
    EXPECT_FALSE(grid.Contains(grid.WorldToCell({1e30f, 1.f, 0.f})));
    EXPECT_FALSE(grid.IsWalkable({-1, 0}));
    EXPECT_FALSE(grid.IsWalkable({40, 0}));
}

TEST(PathGridTest, ABadLayoutIsRefused) {
    EXPECT_THROW(PathGrid(GridLayout{{}, 0.f, 4, 4}), std::invalid_argument);
    EXPECT_THROW(PathGrid(GridLayout{{}, -1.f, 4, 4}), std::invalid_argument);
    EXPECT_THROW(PathGrid(GridLayout{{}, std::numeric_limits<float>::infinity(), 4, 4}), std::invalid_argument);
    EXPECT_THROW(PathGrid(GridLayout{{}, 1.f, -1, 4}), std::invalid_argument);
    EXPECT_THROW(PathGrid(GridLayout{{}, 1.f, 1 << 16, 1 << 16}), std::invalid_argument);
    const PathGrid empty(GridLayout{{}, 1.f, 0, 0});
    EXPECT_FALSE(empty.IsWalkable({0, 0}));
}

TEST(PathGridTest, BlockedAreasCoverTheCellsTheyTouch) {
    PathGrid grid(GridLayout{{0.f, 0.f}, 1.f, 8, 4});
    grid.BlockArea({3.f, 3.f}, {1.f, 1.f});    // edges on cell lines: cells 1..2 only; corners swapped
    grid.BlockArea({5.5f, 0.5f}, {5.5f, 0.5f});  // no area: its own cell
    grid.BlockArea({7.5f, 2.5f}, {20.f, 20.f});  // leaves the grid
    grid.SetWalkable({0, 3}, false);
    grid.SetWalkable({-1, 3}, false);  // outside: ignored
    EXPECT_EQ(Picture(grid),
              "#......#\n"
              ".##....#\n"
              ".##.....\n"
              ".....#..\n");
    EXPECT_EQ(grid.BlockedCount(), 8);
}

TEST(PathGridTest, LargerAgentsKeepTheirClearance) {
    PathGrid grid(GridLayout{{0.f, 0.f}, 1.f, 9, 5});
    grid.SetWalkable({4, 2}, false);
    grid.SetWalkable({0, 0}, false);
    EXPECT_EQ(Picture(grid.WithClearance(0)), Picture(grid));
    EXPECT_EQ(Picture(grid.WithClearance(1)),
              ".........\n"
              "...###...\n"
              "...###...\n"
              "##.###...\n"
              "##.......\n");
    EXPECT_EQ(Picture(grid.WithClearance(2)),
              "..#####..\n"
              "..#####..\n"
              "#######..\n"
              "#######..\n"
              "#######..\n");
    EXPECT_EQ(grid.BlockedCount(), 2);  // the base grid is untouched
}

}  // namespace
