#pragma once
// The path search of the grid manager: A* over a PathGrid. The answer is the list of cells from
// start to end, both included, or empty when there is none. A search repeats exactly: costs are
// whole numbers, neighbours are tried in a fixed order and the open list is a stable queue, so
// equal candidates are taken in the order they were found, never by heap shape or float noise.
// One PathSearch keeps its buffers between searches: once it has searched a grid of a size, the
// same search again allocates nothing (given a path vector with room for the answer).

#include <cstdint>
#include <vector>

#include "host/pathfinding/GridPos.h"
#include "host/pathfinding/PathGrid.h"
#include "host/pathfinding/StablePriorityQueue.h"

namespace Host::Pathfinding {

enum class Connectivity {
    Four,   // right, left, up, down
    Eight,  // and the diagonals, never cutting a blocked corner
};

// Step costs: a straight step is 10, a diagonal one 14 (whole numbers keep the search exact).
inline constexpr int kStraightCost = 10;
inline constexpr int kDiagonalCost = 14;

class PathSearch {
public:
    explicit PathSearch(Connectivity connectivity = Connectivity::Eight) : connectivity_(connectivity) {}

    Connectivity connectivity() const { return connectivity_; }

    // Fills `path` (cleared first) and returns whether a path was found. The start may be a
    // blocked cell, so an agent pushed onto one can walk off it; the end must be walkable. Start
    // or end outside the grid: no path.
    bool FindPath(const PathGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& path);

    // The cost of the last path found (0 for none or a path of one cell), and how many cells that
    // search closed: for tests and benchmarks.
    int lastCost() const { return lastCost_; }
    int lastExpanded() const { return lastExpanded_; }

private:
    struct Node {
        std::uint32_t seen = 0;    // generation in which g and parent were written
        std::uint32_t closed = 0;  // generation in which the cell was expanded
        std::int32_t g = 0;
        std::int32_t parent = -1;
    };

    int Heuristic(GridPos from, GridPos to) const;
    void BeginSearch(int cellCount);

    Connectivity connectivity_;
    std::vector<Node> nodes_;
    std::uint32_t generation_ = 0;
    // Priority: f in the high half, h in the low half, so among equal totals the cell nearer the
    // goal goes first; then arrival order.
    StablePriorityQueue<std::int32_t, std::uint64_t> open_;
    int lastCost_ = 0;
    int lastExpanded_ = 0;
};

}  // namespace Host::Pathfinding
