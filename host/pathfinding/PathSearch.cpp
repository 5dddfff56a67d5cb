/*
 * Finds the cheapest path between two cells of a PathGrid with A*. FindPath opens a new generation
 * through BeginSearch, queues the start, then pops the most promising cell, closes it and queues
 * each neighbour it reaches more cheaply, until the end is popped or the queue runs dry. Parent
 * links then give the path backwards. The node table outlives a search without being wiped: a
 * node's stamp counts only when it equals the current generation.
 */
#include "host/pathfinding/PathSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Host::Pathfinding {
namespace {

struct Step {
    GridPos offset;
    int cost;
};

// The fixed order in which neighbours are tried: straight steps first, then diagonals.
constexpr std::array<Step, 8> kSteps{{{{1, 0}, kStraightCost},
                                      {{-1, 0}, kStraightCost},
                                      {{0, 1}, kStraightCost},
                                      {{0, -1}, kStraightCost},
                                      {{1, 1}, kDiagonalCost},
                                      {{-1, 1}, kDiagonalCost},
                                      {{1, -1}, kDiagonalCost},
                                      {{-1, -1}, kDiagonalCost}}};

// Neither number is negative here, so comparing keys compares f first and h on a tie: (28, 14)
// goes before (28, 28), and both before (34, 0).
std::uint64_t Key(int f, int h) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f)) << 32) | static_cast<std::uint32_t>(h);
}

}  // namespace

// For cells 5 apart in x and 2 in y, Four gives 10 * 7 = 70 and Eight gives 14 * 2 + 10 * 3 = 58.
int PathSearch::Heuristic(GridPos from, GridPos to) const {
    const int dx = std::abs(from.x - to.x);
    const int dy = std::abs(from.y - to.y);
    if (connectivity_ == Connectivity::Four) return kStraightCost * (dx + dy);
    // Octile distance: exact on an open grid, so it never overestimates.
    return kDiagonalCost * std::min(dx, dy) + kStraightCost * (std::max(dx, dy) - std::min(dx, dy));
}

void PathSearch::BeginSearch(int cellCount) {
    // The table only grows; a smaller grid uses its front part.
    if (nodes_.size() < static_cast<std::size_t>(cellCount)) nodes_.resize(static_cast<std::size_t>(cellCount));
    if (++generation_ == 0) {
        // After four billion searches the stamps wrap: forget them all once.
        std::fill(nodes_.begin(), nodes_.end(), Node{});
        // Zero is the stamp of an untouched Node, so as a generation it would make every fresh
        // cell look closed.
        generation_ = 1;
    }
    open_.Clear();
    lastCost_ = 0;
    lastExpanded_ = 0;
}

bool PathSearch::FindPath(const PathGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& path) {
    path.clear();
    BeginSearch(grid.cellCount());
    if (!grid.Contains(start) || !grid.IsWalkable(end)) return false;

    const std::uint32_t gen = generation_;
    const int startIndex = grid.Index(start);
    const int endIndex = grid.Index(end);
    nodes_[startIndex] = Node{gen, 0, 0, -1};
    open_.Push(startIndex, Key(Heuristic(start, end), Heuristic(start, end)));
    const int stepCount = connectivity_ == Connectivity::Four ? 4 : 8;

    bool found = false;
    while (!open_.Empty()) {
        const int index = open_.Pop();
        Node& node = nodes_[index];
        if (node.closed == gen) continue;  // a stale entry: the cell was reached cheaper since
        node.closed = gen;
        ++lastExpanded_;
        // The end counts when popped, not when first reached, since a cheaper way to it may still
        // be queued.
        if (index == endIndex) {
            found = true;
            break;
        }
        const GridPos cell = grid.CellAt(index);
        for (int s = 0; s < stepCount; ++s) {
            const Step& step = kSteps[s];
            const GridPos next = cell + step.offset;
            if (!grid.IsWalkable(next)) continue;
            // One blocked side is enough to refuse: (2,2) to (3,3) needs both (3,2) and (2,3)
            // walkable.
            if (step.offset.x != 0 && step.offset.y != 0 &&
                (!grid.IsWalkable({next.x, cell.y}) || !grid.IsWalkable({cell.x, next.y})))
                continue;  // squeezing between two blocked corners
            const int nextIndex = grid.Index(next);
            Node& neighbour = nodes_[nextIndex];
            if (neighbour.closed == gen) continue;
            const int g = node.g + step.cost;
            // On equal cost the first parent found stays, which keeps the path repeatable.
            if (neighbour.seen == gen && neighbour.g <= g) continue;
            neighbour.seen = gen;
            neighbour.g = g;
            neighbour.parent = index;
            const int h = Heuristic(next, end);
            // An older, dearer entry for this cell stays queued and is dropped by the closed check
            // when popped.
            open_.Push(nextIndex, Key(g + h, h));
        }
    }
    if (!found) return false;

    lastCost_ = nodes_[endIndex].g;
    for (int index = endIndex; index != -1; index = nodes_[index].parent) path.push_back(grid.CellAt(index));
    std::reverse(path.begin(), path.end());
    return true;
}

}  // namespace Host::Pathfinding
