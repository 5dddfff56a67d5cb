#pragma once
// An obstacle of a path-finding stage: a collider on an obstacle layer that blocks grid cells and
// tells a walker where its border is and which border cell leads out of it.
// Stand-in of the stage subsystem's obstacle until that subsystem lands; the names are its own.

#include "game/battle/grid/AgentLayer.h"
#include "host/core/Component.h"
#include "host/math/Bound2D.h"
#include "host/math/Vector.h"

namespace Framework::Stages {

class GridContainer;

class Blockable : public Host::Behaviour {
public:
    // A walkable cell next to (eight neighbours) a cell this obstacle blocks in that grid.
    bool IsOnBorder(const GridContainer& grid, GridPos cell) const;
    // Walking from `startCell` along `direction`: the first walkable cell past this obstacle's
    // cells, or, if the walk leaves the grid or `bound` first, `startCell` (no way out that way).
    GridPos GetExitBorderCell(const GridContainer& grid, GridPos startCell, Host::Vector3 direction,
                              const Host::Bound2D& bound) const;
    // Whether the point lies inside one of the colliders of this object.
    bool IsInside(Host::Vector3 point) const;
};

}  // namespace Framework::Stages
