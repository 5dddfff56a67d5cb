// One grid path search across a 200 x 40 stage, start at the left edge and goal at the right:
// the host's A* (octile heuristic, stable open list, buffers kept between searches) against a
// plain breadth-first search of the same grid with the same moves (eight neighbours, no cut
// corners), also with buffers kept. Three grids: pillars strewn over a fifth of the cells, an open
// arena with a few crates, and walls from floor and ceiling with gaps that force a winding way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "host/pathfinding/PathSearch.h"

namespace {

using namespace Host::Pathfinding;

constexpr int kWidth = 200;
constexpr int kHeight = 40;
constexpr GridPos kStart{0, 20};
constexpr GridPos kEnd{kWidth - 1, 20};

PathGrid ScatteredGrid() {
    PathGrid grid(GridLayout{{0.f, 0.f}, 0.5f, kWidth, kHeight});
    std::uint32_t seed = 77;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 16) % 100 < 20) grid.SetWalkable({x, y}, false);
        }
    grid.SetWalkable(kStart, true);
    grid.SetWalkable(kEnd, true);
    return grid;
}

PathGrid OpenGrid() {
    PathGrid grid(GridLayout{{0.f, 0.f}, 0.5f, kWidth, kHeight});
    // A few crates on the floor line, as an arena with little in the way.
    for (int x = 30; x < kWidth; x += 40) grid.BlockArea({x * 0.5f, 0.f}, {x * 0.5f + 1.f, 12.f});
    return grid;
}

PathGrid WallsGrid() {
    PathGrid grid(GridLayout{{0.f, 0.f}, 0.5f, kWidth, kHeight});
    // Every 20 columns a wall leaving a 3-cell gap, the gaps alternating near the top and bottom.
    for (int i = 1; i < kWidth / 20; ++i) {
        const int x = i * 20;
        const int gap = (i % 2 == 0) ? 2 : kHeight - 5;
        for (int y = 0; y < kHeight; ++y)
            if (y < gap || y >= gap + 3) grid.SetWalkable({x, y}, false);
    }
    return grid;
}

// The baseline: breadth-first over the same moves, stopping at the goal, then the path read back.
class BreadthFirst {
public:
    bool FindPath(const PathGrid& grid, GridPos start, GridPos end, std::vector<GridPos>& path) {
        path.clear();
        const auto n = static_cast<std::size_t>(grid.cellCount());
        if (parent_.size() < n) {
            parent_.resize(n);
            seen_.resize(n);
            queue_.resize(n);
        }
        ++generation_;
        if (!grid.Contains(start) || !grid.IsWalkable(end)) return false;
        static constexpr GridPos kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
        std::size_t head = 0;
        std::size_t tail = 0;
        const int startIndex = grid.Index(start);
        const int endIndex = grid.Index(end);
        queue_[tail++] = startIndex;
        seen_[startIndex] = generation_;
        parent_[startIndex] = -1;
        bool found = false;
        while (head < tail) {
            const int index = queue_[head++];
            if (index == endIndex) {
                found = true;
                break;
            }
            const GridPos cell = grid.CellAt(index);
            for (GridPos step : kSteps) {
                const GridPos next = cell + step;
                if (!grid.IsWalkable(next)) continue;
                if (step.x != 0 && step.y != 0 &&
                    (!grid.IsWalkable({next.x, cell.y}) || !grid.IsWalkable({cell.x, next.y})))
                    continue;
                const int nextIndex = grid.Index(next);
                if (seen_[nextIndex] == generation_) continue;
                seen_[nextIndex] = generation_;
                parent_[nextIndex] = index;
                queue_[tail++] = nextIndex;
            }
        }
        if (!found) return false;
        for (int index = endIndex; index != -1; index = parent_[index]) path.push_back(grid.CellAt(index));
        std::reverse(path.begin(), path.end());
        return true;
    }

private:
    std::vector<int> parent_;
    std::vector<std::uint32_t> seen_;
    std::vector<int> queue_;
    std::uint32_t generation_ = 0;
};

template <class Search>
void RunSearch(benchmark::State& state, const PathGrid& grid, Search& search) {
    std::vector<GridPos> path;
    path.reserve(static_cast<std::size_t>(grid.cellCount()));
    search.FindPath(grid, kStart, kEnd, path);  // warm the buffers
    const std::size_t before = Bench::AllocationCounter::count();
    for (auto _ : state) {
        search.FindPath(grid, kStart, kEnd, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["cells"] = static_cast<double>(path.size());
    state.counters["allocs/search"] =
        static_cast<double>(Bench::AllocationCounter::count() - before) / static_cast<double>(state.iterations());
}

void BM_AStarSearch200x40Scattered(benchmark::State& state) {
    const PathGrid grid = ScatteredGrid();
    PathSearch search;
    RunSearch(state, grid, search);
    state.counters["expanded"] = search.lastExpanded();
}
BENCHMARK(BM_AStarSearch200x40Scattered);

void BM_BreadthFirst200x40Scattered(benchmark::State& state) {
    const PathGrid grid = ScatteredGrid();
    BreadthFirst search;
    RunSearch(state, grid, search);
}
BENCHMARK(BM_BreadthFirst200x40Scattered);

void BM_AStarSearch200x40Open(benchmark::State& state) {
    const PathGrid grid = OpenGrid();
    PathSearch search;
    RunSearch(state, grid, search);
    state.counters["expanded"] = search.lastExpanded();
}
BENCHMARK(BM_AStarSearch200x40Open);

void BM_BreadthFirst200x40Open(benchmark::State& state) {
    const PathGrid grid = OpenGrid();
    BreadthFirst search;
    RunSearch(state, grid, search);
}
BENCHMARK(BM_BreadthFirst200x40Open);

void BM_AStarSearch200x40Walls(benchmark::State& state) {
    const PathGrid grid = WallsGrid();
    PathSearch search;
    RunSearch(state, grid, search);
    state.counters["expanded"] = search.lastExpanded();
}
BENCHMARK(BM_AStarSearch200x40Walls);

void BM_BreadthFirst200x40Walls(benchmark::State& state) {
    const PathGrid grid = WallsGrid();
    BreadthFirst search;
    RunSearch(state, grid, search);
}
BENCHMARK(BM_BreadthFirst200x40Walls);

}  // namespace
