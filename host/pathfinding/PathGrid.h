#pragma once
// A grid of walkable and blocked cells laid over the battle plane. Each agent size walks its own
// grid: WithClearance blocks every cell a larger body could not stand on, so a search stays a
// plain cell search whatever the size of the one who walks it.

#include <cstdint>
#include <vector>

#include "host/math/Vector.h"
#include "host/pathfinding/GridPos.h"

namespace Host::Pathfinding {

// Where the grid lies: cell (0, 0) has its lower-left corner at `origin`; x grows to the right,
// y upwards, each cell `cellSize` world units square.
struct GridLayout {
    Vector2 origin;
    float cellSize = 1.f;
    int width = 0;
    int height = 0;
};

class PathGrid {
public:
    PathGrid() = default;
    // Every cell walkable. A cell size that is not positive and finite, or a negative width or
    // height, is a std::invalid_argument: such a grid cannot answer WorldToCell.
    explicit PathGrid(const GridLayout& layout);

    const GridLayout& layout() const { return layout_; }
    int width() const { return layout_.width; }
    int height() const { return layout_.height; }
    int cellCount() const { return layout_.width * layout_.height; }
    float cellSize() const { return layout_.cellSize; }

    bool Contains(GridPos cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < layout_.width && cell.y < layout_.height;
    }
    // Cells outside the grid are not walkable.
    bool IsWalkable(GridPos cell) const { return Contains(cell) && walkable_[Index(cell)] != 0; }
    // Outside the grid: ignored.
    void SetWalkable(GridPos cell, bool walkable);
    // Blocks every cell the rectangle covers (corners in any order; a rectangle of no area blocks
    // the cell it lies in). Parts outside the grid are ignored.
    void BlockArea(Vector2 cornerA, Vector2 cornerB);
    int BlockedCount() const;

    // The cell holding the point (z ignored); may lie outside the grid. A point on a cell edge
    // belongs to the cell above or to the right. NaN gives a cell outside every grid.
    GridPos WorldToCell(Vector3 position) const;
    // The centre of the cell, z 0.
    Vector3 CellToWorld(GridPos cell) const;

    // The grid of an agent `cells` cells larger on every side: a cell stays walkable only when
    // every cell within that many steps (in x and y) is walkable here. Beyond the grid's edge
    // nothing blocks: the edge is the movement bound's business.
    PathGrid WithClearance(int cells) const;

    int Index(GridPos cell) const { return cell.y * layout_.width + cell.x; }
    GridPos CellAt(int index) const { return {index % layout_.width, index / layout_.width}; }

private:
    GridLayout layout_;
    std::vector<std::uint8_t> walkable_;
};

}  // namespace Host::Pathfinding
