#pragma once
// An obstacle of a path-finding stage: its box blocks the grid cells under it (its corner cells
// in each grid, computed when it is created), and the ring one cell further out is the border
// walkers leave it by. Disabling it frees its cells at once; its border cells stay.

#include <vector>

#include "game/battle/grid/AgentLayer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"
#include "host/physics/Collider2D.h"

namespace Host {
template <class T> class TypeBuilder;
}

namespace Framework::Stages {

class GridContainer;

// The cells of one obstacle in one grid: its box's corners, and the ring corners one cell further
// out clamped into the grid.
struct BlockableBounds {
    Host::Handle<GridContainer> GridMap;
    GridPos TopRight;
    GridPos BottomLeft;
    GridPos TopRightSafe;
    GridPos BottomLeftSafe;
};

class Blockable : public Host::Behaviour {
public:
    bool _recalculateAtRuntime = true;

    bool IsInside(Host::Vector3 point) const;
    // The cell lies on this obstacle's ring in that grid.
    bool IsOnBorder(const GridContainer& grid, GridPos cell) const;
    const BlockableBounds* GetBoundsByGrid(const GridContainer& grid) const;
    // Walks at most 6 cells from `startCell` along `direction`: the last cell of this obstacle's
    // ring passed before a walkable cell off every border; the start when none was passed or the
    // walk leaves `movementBound` (edges count as inside).
    GridPos GetExitBorderCell(const GridContainer& grid, GridPos startCell, Host::Vector3 direction,
                              const Host::Bound2D* movementBound) const;
    GridPos GetExitBorderCell(const GridContainer& grid, GridPos startCell, Host::Vector3 direction,
                              const Host::Bound2D& movementBound) const {
        return GetExitBorderCell(grid, startCell, direction, &movementBound);
    }

    void InitializeBlockedCells();
    void InitializeBorderCells();
    // One entry per active grid of the scene's grid manager, in its order; none without a manager.
    void CalculateBlockableBounds();
    const std::vector<BlockableBounds>& Bounds() const { return _blockableBounds; }

    Host::Physics::BoxCollider2D* Collider() const;
    void SetCollider(Host::Physics::BoxCollider2D* collider) { _collider = collider; }

    static constexpr int kExitWalkSteps = 6;
    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<Blockable>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Host::Handle<Host::Physics::BoxCollider2D> _collider;
    Host::RuntimeOnly<std::vector<BlockableBounds>> _blockableBounds;
};

}  // namespace Framework::Stages
