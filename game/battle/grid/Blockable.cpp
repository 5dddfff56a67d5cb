/*
 * Turns an obstacle's box into cell rectangles, one per active grid, and uses them to block cells,
 * mark the surrounding ring and find where a walker leaves it. CalculateBlockableBounds must run
 * first, since blocking, ring marking and ring queries all read the list it fills and do nothing
 * useful while it is empty. IsInside is the exception: it tests the box in world space. The
 * walkable and border flags themselves live in the grids.
 */
#include "game/battle/grid/Blockable.h"

#include <algorithm>
#include <cmath>

#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"

namespace Framework::Stages {

// The assigned collider wins; without one, the component on the same object is looked up again at
// each call.
Host::Physics::BoxCollider2D* Blockable::Collider() const {
    if (auto* collider = _collider.get()) return collider;
    return GetComponent<Host::Physics::BoxCollider2D>();
}

void Blockable::Awake() {
    if (_recalculateAtRuntime) CalculateBlockableBounds();
}

void Blockable::CalculateBlockableBounds() {
    // Clearing first lets the method run again without doubling entries. If the manager or the box
    // is absent, the list stays empty.
    _blockableBounds.clear();
    const GridManager* manager = GridManager::DoesInstanceExist();
    const Host::Physics::BoxCollider2D* box = Collider();
    if (!manager || !box) return;
    // The box's rotation and scale are not applied.
    const Host::Vector3 position = transform().position();
    const Host::Vector3 centre{position.x + box->offset().x, position.y + box->offset().y, 0.f};
    const Host::Vector3 half{box->size().x * 0.5f, box->size().y * 0.5f, 0.f};
    for (GridContainer* grid : manager->GridContainers()) {
        if (!grid->isActiveAndEnabled()) continue;
        BlockableBounds bounds;
        bounds.GridMap = Host::Handle<GridContainer>(grid);
        bounds.TopRight = grid->WorldToCell(centre + half);
        bounds.BottomLeft = grid->WorldToCell(centre - half);
        const int maxX = grid->WithCellNumber() - 1, maxY = grid->HeightCellNumber() - 1;
        // The plain corners may lie outside the grid, but the ring corners are clamped into it. A
        // box over cells (3, 4) to (5, 6) gets the ring (2, 3) to (6, 7). A box starting at column
        // 0 would have its ring at -1, which becomes 0, so there the ring runs over the box's own
        // cells.
        bounds.TopRightSafe = {std::clamp(bounds.TopRight.x + 1, 0, maxX), std::clamp(bounds.TopRight.y + 1, 0, maxY)};
        bounds.BottomLeftSafe = {std::clamp(bounds.BottomLeft.x - 1, 0, maxX), std::clamp(bounds.BottomLeft.y - 1, 0, maxY)};
        _blockableBounds.push_back(bounds);
    }
}

void Blockable::InitializeBlockedCells() {
    for (const BlockableBounds& b : _blockableBounds)
        if (GridContainer* grid = b.GridMap.get()) grid->SetMovableGroup(b.TopRight, b.BottomLeft, false);
}

void Blockable::InitializeBorderCells() {
    for (const BlockableBounds& b : _blockableBounds) {
        GridContainer* grid = b.GridMap.get();
        if (!grid) continue;
        // Both loops include the ring's corners, so these are marked twice, which changes nothing
        // because marking only sets a flag.
        for (int x = b.BottomLeftSafe.x; x <= b.TopRightSafe.x; ++x) {
            grid->AddObstacleBorderCell({x, b.BottomLeftSafe.y});
            grid->AddObstacleBorderCell({x, b.TopRightSafe.y});
        }
        for (int y = b.BottomLeftSafe.y; y <= b.TopRightSafe.y; ++y) {
            grid->AddObstacleBorderCell({b.BottomLeftSafe.x, y});
            grid->AddObstacleBorderCell({b.TopRightSafe.x, y});
        }
    }
}

// The stored corners are used, not the box's present position, so an obstacle that has moved since
// still frees the cells it blocked.
void Blockable::OnDisable() {
    for (const BlockableBounds& b : _blockableBounds)
        if (GridContainer* grid = b.GridMap.get()) grid->SetMovableGroup(b.TopRight, b.BottomLeft, true);
}

// The pointer leads into the stored list and is good only until the bounds are calculated again.
const BlockableBounds* Blockable::GetBoundsByGrid(const GridContainer& grid) const {
    for (const BlockableBounds& b : _blockableBounds)
        if (b.GridMap.get() == &grid) return &b;
    return nullptr;
}

bool Blockable::IsOnBorder(const GridContainer& grid, GridPos cell) const {
    const BlockableBounds* b = GetBoundsByGrid(grid);
    if (!b) return false;
    const GridPos lo = b->BottomLeftSafe, hi = b->TopRightSafe;
    if (cell.x < lo.x || cell.x > hi.x || cell.y < lo.y || cell.y > hi.y) return false;
    return cell.x == lo.x || cell.x == hi.x || cell.y == lo.y || cell.y == hi.y;
}

// With the ring (2, 3) to (6, 7), a start at (4, 5) and a direction to the right, the walk passes
// (5, 5), records (6, 5) and stops at a free (7, 5), returning (6, 5).
GridPos Blockable::GetExitBorderCell(const GridContainer& grid, GridPos startCell, Host::Vector3 direction,
                                     const Host::Bound2D* movementBound) const {
    GridPos result = startCell, current = startCell;
    for (int step = 0; step < kExitWalkSteps; ++step) {
        current = GridContainer::GetNeighbourDirection(current, direction);
        // The bound is tested before the cell is recorded, and leaving it throws away a ring cell
        // already found.
        if (movementBound && !movementBound->Contains(grid.CellToWorld(current))) return startCell;
        if (!(current == startCell) && IsOnBorder(grid, current)) result = current;
        // Here `grid.IsOnBorder` asks about the rings of all obstacles, while the line above asks
        // about this one. Where rings touch, the walk therefore goes on through the neighbour's
        // ring.
        if (grid.IsCellAvailable(current) && !grid.IsOnBorder(current)) break;
    }
    return result;
}

// Uses the collider's current place and counts the edges as inside. As with the bounds, rotation
// and scale are left out.
bool Blockable::IsInside(Host::Vector3 point) const {
    const Host::Physics::BoxCollider2D* box = Collider();
    if (!box) return false;
    const Host::Vector3 position = transform().position();
    const float cx = position.x + box->offset().x, cy = position.y + box->offset().y;
    return std::abs(point.x - cx) <= box->size().x * 0.5f && std::abs(point.y - cy) <= box->size().y * 0.5f;
}

void Blockable::RemapHandles(const Host::HandleRemap& remap) {
    Host::Behaviour::RemapHandles(remap);
    remap.Remap(_collider);
}

void Blockable::DeclareFields(Host::TypeBuilder<Blockable>& t) {
    t.Field("_recalculateAtRuntime", &Blockable::_recalculateAtRuntime).Field("_collider", &Blockable::_collider);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::Blockable, Host::Behaviour);
