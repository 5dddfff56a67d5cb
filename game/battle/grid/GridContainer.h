#pragma once
// One path-finding grid of a stage, for the agent sizes it serves. Its cells are baked from the
// colliders on the obstacle layers (a cell is blocked when a collider overlaps it), grown by the
// clearance its agents need; each blocked cell remembers which Blockable blocked it, so an obstacle
// can tell its border and its way out.
// Stand-in of the stage subsystem's grid until that subsystem lands; the names are its own.

#include <cstdint>
#include <vector>

#include "game/battle/grid/AgentLayer.h"
#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/math/Vector.h"
#include "host/pathfinding/PathGrid.h"
#include "host/physics/Physics2D.h"

namespace Framework::Stages {

class Blockable;

class GridContainer : public Host::Behaviour {
public:
    // Settings (kept with the stage's template).
    Host::Pathfinding::GridLayout layout{{0.f, 0.f}, 0.5f, 0, 0};
    std::vector<AgentLayer> agentLayers{AgentLayer::SMALL};
    int clearanceCells = 0;
    Host::Physics::LayerMask obstacleMask = Host::Physics::kAllLayers;

    bool ServesLayer(AgentLayer layer) const;

    // Reads the obstacles from the physics world (colliders enabled so far count). Start bakes a
    // grid that was neither baked nor given.
    void Bake();
    // A grid given as it is (tools and tests); no cell has an owner.
    void SetGrid(Host::Pathfinding::PathGrid grid);
    bool baked() const { return baked_; }

    const Host::Pathfinding::PathGrid& grid() const { return grid_; }
    float cellSize() const { return grid_.cellSize(); }
    GridPos WorldToCell(Host::Vector3 position) const { return grid_.WorldToCell(position); }
    Host::Vector3 CellToWorld(GridPos cell) const { return grid_.CellToWorld(cell); }
    // Walkable (cells outside the grid are not).
    bool IsCellAvailable(GridPos cell) const { return grid_.IsWalkable(cell); }
    // Whether the neighbour of `cell` in `direction` is walkable.
    bool IsWalkableCellDirection(GridPos cell, Host::Vector3 direction) const;
    // The neighbour a direction points at: each axis rounds the unit direction, so 30 to 60
    // degrees off an axis is the diagonal. A zero direction is the cell itself.
    static GridPos NeighbourInDirection(GridPos cell, Host::Vector3 direction);

    // The obstacle that blocked the cell, or nullptr (walkable, another collider, or gone).
    Blockable* ObstacleAt(GridPos cell) const;

protected:
    void Start() override;

private:
    Host::Pathfinding::PathGrid grid_;
    std::vector<Host::Handle<Blockable>> obstacles_;
    std::vector<std::int32_t> owners_;  // per cell: index in obstacles_, or -1
    bool baked_ = false;
};

}  // namespace Framework::Stages
