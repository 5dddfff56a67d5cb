#pragma once
// One path-finding grid of a stage, for the agent sizes it serves: a walkability map of square
// cells laid out from the grid object's origin, the cells under each obstacle's box blocked, and
// the set of border cells (the ring one cell round each obstacle) that walkers leave an obstacle
// by. The border set only grows; walkability changes when obstacles mark and free their cells.

#include <cstdint>
#include <vector>

#include "game/battle/grid/AgentLayer.h"
#include "host/core/Component.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"
#include "host/pathfinding/PathGrid.h"

namespace Framework::Stages {

class GridContainer : public Host::Behaviour {
public:
    // Settings (kept with the stage's template): the layout's origin is the grid's offset.
    Host::Pathfinding::GridLayout layout{{0.f, 0.f}, 0.5f, 0, 0};
    std::vector<AgentLayer> agentLayers{AgentLayer::SMALL};

    bool ServesLayer(AgentLayer layer) const;
    const std::vector<AgentLayer>& AgentLayers() const { return agentLayers; }

    // Every cell walkable, no border cell. The grid manager does it when it is created.
    void Initialize();
    // A grid given as it is (tools and tests); the border set starts empty.
    void SetGrid(Host::Pathfinding::PathGrid grid);

    const Host::Pathfinding::PathGrid& grid() const { return grid_; }
    const Host::Pathfinding::PathGrid& Grid() const { return grid_; }
    float cellSize() const { return grid_.cellSize(); }
    float CellSize() const { return grid_.cellSize(); }
    int WithCellNumber() const { return grid_.width(); }
    int HeightCellNumber() const { return grid_.height(); }
    Host::Vector2 Offset() const { return layout.origin; }

    GridPos WorldToCell(Host::Vector3 position) const { return grid_.WorldToCell(position); }
    Host::Vector3 CellToWorld(GridPos cell) const { return grid_.CellToWorld(cell); }
    // Walkable; a cell outside the grid is not.
    bool IsCellAvailable(GridPos cell) const { return grid_.IsWalkable(cell); }
    bool IsCellLocationAvailable(GridPos cell) const { return grid_.IsWalkable(cell); }
    bool IsWorldPositionAvailable(Host::Vector3 position) const { return grid_.IsWalkable(WorldToCell(position)); }
    bool IsOnBorder(GridPos cell) const;

    // The neighbour a direction points at, by the nearest multiple of 45 degrees turning
    // counter-clockwise from up (a half goes to the even one); a vanishing direction is up.
    static GridPos GetNeighbourDirection(GridPos cell, Host::Vector3 direction);
    bool IsWalkableCellDirection(GridPos cell, Host::Vector3 direction) const {
        return IsCellAvailable(GetNeighbourDirection(cell, direction));
    }
    static bool IsNeighbour(GridPos a, GridPos b);
    // Walks at most `maxPathLength` cells along the direction: the last border cell passed before
    // a walkable cell off every border, or the start when none was passed.
    GridPos GetFirstWalkableCellDirection(GridPos startCell, Host::Vector3 direction, int maxPathLength) const;

    // Cells from bottomLeft to topRight, both inclusive; cells outside the grid are left alone.
    void SetMovableGroup(GridPos topRight, GridPos bottomLeft, bool walkable);
    // Added when walkable and not there yet.
    void AddObstacleBorderCell(GridPos cell);
    // The search keeps its own state (the host's search), so there is nothing per cell to reset.
    void Clear() {}

private:
    Host::Pathfinding::PathGrid grid_;
    Host::RuntimeOnly<std::vector<std::uint8_t>> border_;  // per cell: in the border set
};

}  // namespace Framework::Stages
