#pragma once
// A cell of a path-finding grid: column x (to the right) and row y (up), as the battle plane.

#include <cstdlib>

namespace Host::Pathfinding {

struct GridPos {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const GridPos&) const = default;
    constexpr GridPos operator+(GridPos o) const { return {x + o.x, y + o.y}; }
    constexpr GridPos operator-(GridPos o) const { return {x - o.x, y - o.y}; }
};

// |dx| + |dy|: the grid manager's request priority.
inline int ManhattanDistance(GridPos a, GridPos b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace Host::Pathfinding
