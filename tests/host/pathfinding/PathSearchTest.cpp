// The grid search: shortest paths round obstacles, the same answer every time, nothing allocated
// once warmed, and the cases with no answer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

#include "host/pathfinding/PathSearch.h"
#include "tests/host/AllocationCount.h"

namespace Host::Pathfinding {
// Readable failures.
void PrintTo(const GridPos& cell, std::ostream* os) { *os << "(" << cell.x << ", " << cell.y << ")"; }
}  // namespace Host::Pathfinding

namespace {

using namespace Host;
using namespace Host::Pathfinding;

// Rows top first, as drawn; '#' blocked.
PathGrid GridFrom(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others should be as
    // long.
    PathGrid grid(GridLayout{{0.f, 0.f}, 1.f, static_cast<int>(rows[0].size()), static_cast<int>(rows.size())});
    // Row 0 is the top of the drawing while y grows upwards: of five rows, row 0 becomes y = 4 and
    // row 4 becomes y = 0.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
            if (rows[r][x] == '#') grid.SetWalkable({x, static_cast<int>(rows.size()) - 1 - r}, false);
    return grid;
}

// Blocked cells strewn at random, with the cells of `open` kept walkable.
PathGrid RandomGrid(int width, int height, int blockedPercent, std::uint32_t seed,
                    std::initializer_list<GridPos> open = {}) {
    PathGrid grid(GridLayout{{0.f, 0.f}, 1.f, width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A linear congruential step; unsigned overflow wraps by definition, so a seed gives
            // the same grid on every platform.
            seed = seed * 1664525u + 1013904223u;
            // Uses the upper bits, as the low bits of such a generator repeat after short periods.
            // At 30 percent, the remainders 0 to 29 block the cell.
            if (static_cast<int>((seed >> 16) % 100) < blockedPercent) grid.SetWalkable({x, y}, false);
        }
    // Done after the drawing, so these cells win over a random block and the rest of the grid
    // stays as the seed made it.
    for (GridPos cell : open) grid.SetWalkable(cell, true);
    return grid;
}

// The cost of each step, or -1 when the path breaks a rule (a jump, a blocked cell, a cut corner).
int PathCost(const PathGrid& grid, const std::vector<GridPos>& path, Connectivity connectivity) {
    // The first cell is not checked, because a path may start on a blocked one. An empty path
    // costs 0 like a path of one cell, so callers must first know that a path was found.
    int cost = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const GridPos d = path[i] - path[i - 1];
        if (!grid.IsWalkable(path[i]) || std::abs(d.x) > 1 || std::abs(d.y) > 1 || (d.x == 0 && d.y == 0)) return -1;
        if (d.x != 0 && d.y != 0) {
            if (connectivity == Connectivity::Four) return -1;
            // Both cells beside a diagonal step must be free: from (0, 0) to (1, 1) these are (1,
            // 0) and (0, 1).
            if (!grid.IsWalkable({path[i].x, path[i - 1].y}) || !grid.IsWalkable({path[i - 1].x, path[i].y})) return -1;
            cost += kDiagonalCost;
        } else {
            cost += kStraightCost;
        }
    }
    return cost;
}

// A plain Dijkstra over the same moves: the optimal cost, or -1.
int ReferenceCost(const PathGrid& grid, GridPos start, GridPos end, Connectivity connectivity) {
    // The start only has to lie on the grid, but the end must be walkable; the search under test
    // follows the same rule.
    if (!grid.Contains(start) || !grid.IsWalkable(end)) return -1;
    std::vector<int> best(static_cast<std::size_t>(grid.cellCount()), -1);
    using Item = std::pair<int, int>;
    // std::greater turns the queue into a min-heap, and pairs compare by cost before index, so the
    // cheapest cell comes out first.
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    open.push({0, grid.Index(start)});
    best[grid.Index(start)] = 0;
    while (!open.empty()) {
        const auto [cost, index] = open.top();
        open.pop();
        // The queue cannot lower the cost of an entry, so a cell reached more cheaply is pushed
        // again; its older, dearer entries are dropped here.
        if (cost != best[index]) continue;
        const GridPos cell = grid.CellAt(index);
        // Entries come out cheapest first, so the cost is final when the end is taken out, not yet
        // when it is first reached.
        if (cell == end) return cost;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (connectivity == Connectivity::Four && dx != 0 && dy != 0)) continue;
                const GridPos next{cell.x + dx, cell.y + dy};
                if (!grid.IsWalkable(next)) continue;
                if (dx != 0 && dy != 0 && (!grid.IsWalkable({next.x, cell.y}) || !grid.IsWalkable({cell.x, next.y})))
                    continue;
                const int c = cost + (dx != 0 && dy != 0 ? kDiagonalCost : kStraightCost);
                // A reference into best, so the assignment below updates the table; -1 there means
                // not reached yet.
                int& b = best[grid.Index(next)];
                if (b == -1 || c < b) {
                    b = c;
                    open.push({c, grid.Index(next)});
                }
            }
    }
    return -1;
}

TEST(PathSearchTest, DetoursRoundAWallOnTheShortestWay) {
    const PathGrid grid = GridFrom({
        ".......",
        "...#...",
        "...#...",
        "...#...",
        ".......",
    });
    PathSearch search(Connectivity::Four);
    std::vector<GridPos> path;
    ASSERT_TRUE(search.FindPath(grid, {1, 2}, {5, 2}, path));
    EXPECT_EQ(path.front(), (GridPos{1, 2}));
    EXPECT_EQ(path.back(), (GridPos{5, 2}));
    // Four columns across, plus two rows up and two down to clear the wall at x = 3, make eight
    // steps.
    EXPECT_EQ(PathCost(grid, path, Connectivity::Four), 8 * kStraightCost);
    EXPECT_EQ(search.lastCost(), 8 * kStraightCost);
    // Ties between going over and going under are settled the same way every time.
    EXPECT_EQ(path, (std::vector<GridPos>{{1, 2}, {2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 3}, {5, 2}}));

    PathSearch diagonal;
    ASSERT_TRUE(diagonal.FindPath(grid, {1, 2}, {5, 2}, path));
    // Only the first and the last move can be diagonal, for instance (1, 2) to (2, 3) and (4, 3)
    // to (5, 2); a diagonal right beside the wall's end would cut its corner.
    EXPECT_EQ(PathCost(grid, path, Connectivity::Eight), 4 * kStraightCost + 2 * kDiagonalCost);
    EXPECT_EQ(diagonal.lastCost(), ReferenceCost(grid, {1, 2}, {5, 2}, Connectivity::Eight));
}

TEST(PathSearchTest, NeverCutsABlockedCorner) {
    const PathGrid grid = GridFrom({
        "...",
        ".#.",
        "...",
    });
    PathSearch search;
    std::vector<GridPos> path;
    ASSERT_TRUE(search.FindPath(grid, {0, 0}, {2, 2}, path));
    // Five cells are four straight steps. A diagonal such as (1, 0) to (2, 1) would pass the
    // blocked centre.
    EXPECT_EQ(path.size(), 5u);  // round the corner, not through it
    EXPECT_EQ(PathCost(grid, path, Connectivity::Eight), 4 * kStraightCost);
}

TEST(PathSearchTest, CasesWithoutAPathAnswerEmpty) {
    const PathGrid grid = GridFrom({
        "..#..",
        "..#..",
        "..#.#",
    });
    PathSearch search;
    // Starts with a stray cell, so the checks below show that a failed search clears the result.
    std::vector<GridPos> path{{9, 9}};
    struct Case {
        const char* name;
        GridPos start;
        GridPos end;
    };
    // Column x = 2 is blocked in all three rows and splits the grid. The start at (4, 0) may step
    // off its blocked cell, but it still cannot reach the other half.
    const Case cases[] = {
        {"walled off", {0, 0}, {4, 2}},
        {"end blocked", {0, 0}, {2, 1}},
        {"end outside", {0, 0}, {5, 0}},
        {"start outside", {-1, 0}, {1, 1}},
        {"start blocked, walled in on every side", {4, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(search.FindPath(grid, c.start, c.end, path)) << c.name;
        EXPECT_TRUE(path.empty()) << c.name;
    }
}

TEST(PathSearchTest, StartOnTheGoalOrOnABlockedCell) {
    const PathGrid grid = GridFrom({
        "....",
        ".##.",
        "....",
    });
    PathSearch search;
    std::vector<GridPos> path;
    // Start and end are the same: the path holds that one cell and no step is paid.
    ASSERT_TRUE(search.FindPath(grid, {0, 0}, {0, 0}, path));
    EXPECT_EQ(path, (std::vector<GridPos>{{0, 0}}));
    EXPECT_EQ(search.lastCost(), 0);
    // An agent pushed onto a blocked cell may walk off it.
    ASSERT_TRUE(search.FindPath(grid, {1, 1}, {1, 2}, path));
    EXPECT_EQ(path, (std::vector<GridPos>{{1, 1}, {1, 2}}));
}

TEST(PathSearchTest, FindsTheOptimalCostOnRandomGrids) {
    for (Connectivity connectivity : {Connectivity::Four, Connectivity::Eight}) {
        // One search object serves all 40 grids, so state left over from an earlier grid would
        // show as a wrong cost.
        PathSearch search(connectivity);
        std::vector<GridPos> path;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            const PathGrid grid = RandomGrid(30, 12, 30, seed);
            // Starts fall in columns 0 to 4 and ends in columns 23 to 29; seed 1 goes from (1, 1)
            // to (28, 10). These cells are not kept open, so some pairs may have no path, which
            // the reference then reports as -1.
            const GridPos start{static_cast<int>(seed % 5), static_cast<int>(seed % 12)};
            const GridPos end{29 - static_cast<int>(seed % 7), 11 - static_cast<int>(seed % 12)};
            const int expected = ReferenceCost(grid, start, end, connectivity);
            const bool found = search.FindPath(grid, start, end, path);
            ASSERT_EQ(found, expected >= 0) << "seed " << seed;
            if (!found) continue;
            EXPECT_EQ(path.front(), start);
            EXPECT_EQ(path.back(), end);
            EXPECT_EQ(PathCost(grid, path, connectivity), expected) << "seed " << seed;
        }
    }
}

TEST(PathSearchTest, RepeatsExactlyWhateverSearchedBefore) {
    // Both ends are kept open, so that chance cannot block them; the assertion below makes sure
    // the way between them exists.
    const PathGrid grid = RandomGrid(200, 40, 20, 77, {{0, 20}, {199, 20}});
    const PathGrid other = RandomGrid(50, 50, 10, 5);
    PathSearch fresh;
    std::vector<GridPos> first;
    ASSERT_TRUE(fresh.FindPath(grid, {0, 20}, {199, 20}, first));

    PathSearch used;
    std::vector<GridPos> scratch;
    // Two unrelated searches, one on a grid of another size, leave their traces in the object
    // before the real query. Their results do not matter.
    used.FindPath(other, {0, 0}, {49, 49}, scratch);
    used.FindPath(grid, {199, 0}, {3, 39}, scratch);
    std::vector<GridPos> again;
    used.FindPath(grid, {0, 20}, {199, 20}, again);
    // Compares the cells and not just the cost, so ties must also be settled independently of
    // earlier searches.
    EXPECT_EQ(again, first);
    EXPECT_FALSE(first.empty());
}

TEST(PathSearchTest, AWarmedSearchAllocatesNothing) {
    HOST_TEST_REQUIRE_ALLOCATION_COUNT();
    const PathGrid grid = RandomGrid(200, 40, 20, 77, {{0, 20}, {199, 20}, {199, 0}, {0, 39}, {10, 10}});
    PathSearch search;
    std::vector<GridPos> path;
    // The warm-up runs the same long searches that are measured below, so the search's own buffers
    // have already grown to what they need.
    search.FindPath(grid, {0, 20}, {199, 20}, path);
    search.FindPath(grid, {199, 0}, {0, 39}, path);
    // The result vector belongs to the caller; its room is made before the count is read, so
    // growing it is not charged to the search.
    path.reserve(400);
    const long before = HostTest::AllocationCount();
    search.FindPath(grid, {0, 20}, {199, 20}, path);
    search.FindPath(grid, {199, 0}, {0, 39}, path);
    search.FindPath(grid, {10, 10}, {10, 10}, path);
    EXPECT_EQ(HostTest::AllocationCount(), before);
    // The last query starts and ends on a cell kept open, so an empty path would mean that the
    // search did not do its work.
    EXPECT_FALSE(path.empty());
}

}  // namespace
