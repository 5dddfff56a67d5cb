/*
 * Keeps one byte per cell, 1 for walkable and 0 for blocked, and converts between world units and
 * cells. Construction checks the layout and opens every cell, SetWalkable and BlockArea then edit
 * the flags, and WithClearance derives a copy with wider obstacles, leaving its source unchanged.
 */
#include "host/pathfinding/PathGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Host::Pathfinding {
namespace {

// Far outside any grid, yet safe to add small offsets to.
constexpr int kOutside = std::numeric_limits<int>::min() / 2;

// Floors instead of truncating, so -0.5 falls in cell -1 and not in cell 0. NaN and huge values
// are caught before the cast, which is undefined for a float that int cannot hold.
int FloorToCell(float units) {
    if (std::isnan(units)) return kOutside;
    const float floored = std::floor(units);
    if (floored <= static_cast<float>(kOutside)) return kOutside;
    if (floored >= static_cast<float>(-kOutside)) return -kOutside;
    return static_cast<int>(floored);
}

}  // namespace

PathGrid::PathGrid(const GridLayout& layout) : layout_(layout) {
    if (!(layout.cellSize > 0.f) || !std::isfinite(layout.cellSize))
        throw std::invalid_argument("PathGrid: the cell size must be positive and finite");
    if (layout.width < 0 || layout.height < 0)
        throw std::invalid_argument("PathGrid: width and height must not be negative");
    // Dividing avoids overflowing the product: a width of 65536 allows a height of at most 32767.
    if (layout.width > 0 && layout.height > std::numeric_limits<int>::max() / layout.width)
        throw std::invalid_argument("PathGrid: too many cells");
    walkable_.assign(static_cast<std::size_t>(cellCount()), 1);
}

void PathGrid::SetWalkable(GridPos cell, bool walkable) {
    if (Contains(cell)) walkable_[Index(cell)] = walkable ? 1 : 0;
}

void PathGrid::BlockArea(Vector2 cornerA, Vector2 cornerB) {
    const Vector2 low{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
    const Vector2 high{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
    const float size = layout_.cellSize;
    // With size 1 and origin 0, x from 0 to 2 blocks columns 0 and 1, and x up to 2.1 adds column
    // 2. The max with x0 makes a zero-width area at 2 still block column 2.
    const int x0 = FloorToCell((low.x - layout_.origin.x) / size);
    const int y0 = FloorToCell((low.y - layout_.origin.y) / size);
    // An edge that lies exactly on a cell line does not reach into the next cell.
    const int x1 = std::max(x0, FloorToCell(std::ceil((high.x - layout_.origin.x) / size)) - 1);
    const int y1 = std::max(y0, FloorToCell(std::ceil((high.y - layout_.origin.y) / size)) - 1);
    for (int y = std::max(y0, 0); y <= std::min(y1, layout_.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, layout_.width - 1); ++x) walkable_[Index({x, y})] = 0;
}

int PathGrid::BlockedCount() const {
    return static_cast<int>(std::count(walkable_.begin(), walkable_.end(), std::uint8_t{0}));
}

GridPos PathGrid::WorldToCell(Vector3 position) const {
    // The result may lie outside the grid; it is not clamped to the edge.
    return {FloorToCell((position.x - layout_.origin.x) / layout_.cellSize),
            FloorToCell((position.y - layout_.origin.y) / layout_.cellSize)};
}

Vector3 PathGrid::CellToWorld(GridPos cell) const {
    // Adding 0.5 gives the cell's centre: with origin 0 and size 2, column 3 lies at x = 7.
    return {layout_.origin.x + (static_cast<float>(cell.x) + 0.5f) * layout_.cellSize,
            layout_.origin.y + (static_cast<float>(cell.y) + 0.5f) * layout_.cellSize, 0.f};
}

// The spread is square, diagonals included: with cells = 1 a lone blocked cell becomes a 3 by 3
// block.
PathGrid PathGrid::WithClearance(int cells) const {
    PathGrid result = *this;
    if (cells <= 0) return result;
    const int w = layout_.width;
    const int h = layout_.height;
    // Two passes of a sliding window: first the blocked cells spread along x, then along y.
    std::vector<std::uint8_t> rows(walkable_.size(), 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (walkable_[Index({x, y})] != 0) continue;
            // Written to rows, never to walkable_, so a cell blocked here does not spread again
            // along x. The grid's border itself does not count as an obstacle.
            for (int dx = std::max(0, x - cells); dx <= std::min(w - 1, x + cells); ++dx) rows[Index({dx, y})] = 0;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (rows[Index({x, y})] != 0) continue;
            for (int dy = std::max(0, y - cells); dy <= std::min(h - 1, y + cells); ++dy)
                result.walkable_[Index({x, dy})] = 0;
        }
    return result;
}

}  // namespace Host::Pathfinding
