#include "game/battle/grid/Blockable.h"

#include <cmath>

#include "game/battle/grid/GridContainer.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"

namespace Framework::Stages {

bool Blockable::IsOnBorder(const GridContainer& grid, GridPos cell) const {
    if (!grid.IsCellAvailable(cell)) return false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((dx != 0 || dy != 0) && grid.ObstacleAt({cell.x + dx, cell.y + dy}) == this) return true;
    return false;
}

GridPos Blockable::GetExitBorderCell(const GridContainer& grid, GridPos startCell, Host::Vector3 direction,
                                     const Host::Bound2D& bound) const {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 1e-6f)) return startCell;
    // March in quarter cells so no cell the line crosses is skipped at any angle.
    const float step = grid.cellSize() * 0.25f;
    const Host::Vector3 unit{direction.x / length * step, direction.y / length * step, 0.f};
    Host::Vector3 point = grid.CellToWorld(startCell);
    bool crossed = grid.ObstacleAt(startCell) == this;
    GridPos last = startCell;
    const int maxSteps = 4 * (grid.grid().width() + grid.grid().height()) + 8;
    for (int i = 0; i < maxSteps; ++i) {
        point += unit;
        const GridPos cell = grid.WorldToCell(point);
        if (cell == last) continue;
        last = cell;
        if (!grid.grid().Contains(cell) || !bound.Contains(point)) return startCell;
        if (grid.ObstacleAt(cell) == this) {
            crossed = true;
        } else if (crossed && grid.IsCellAvailable(cell)) {
            return cell;
        }
    }
    return startCell;
}

bool Blockable::IsInside(Host::Vector3 point) const {
    for (Host::Physics::Collider2D* collider : gameObject().GetComponents<Host::Physics::Collider2D>())
        if (collider->isActiveAndEnabled() && collider->OverlapPoint(point.xy())) return true;
    return false;
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::Blockable, Host::Behaviour);
