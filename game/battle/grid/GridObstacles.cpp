// The grid manager's register of obstacles and the rebuild of its grids from them.
#include <algorithm>

#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/GameObject.h"
#include "host/physics/Physics2D.h"

namespace Framework::Stages {

bool GridManager::HasObstacle(const Blockable& obstacle) const {
    return std::any_of(obstacles_.begin(), obstacles_.end(), [&](const Host::Handle<Blockable>& h) { return h.get() == &obstacle; });
}

void GridManager::AddObstacle(Blockable& obstacle) {
    if (!HasObstacle(obstacle)) obstacles_.emplace_back(&obstacle);
}

void GridManager::RemoveObstacle(Blockable& obstacle) {
    std::erase_if(obstacles_, [&](const Host::Handle<Blockable>& h) { return !h || h.get() == &obstacle; });
}

void GridManager::InitializeObstacles() {
    // The cells are read from the colliders standing now: a switched-off obstacle has none.
    Host::Physics::Physics2D::SyncTransforms();
    grids_.clear();
    gameObject().GetComponentsInChildren(grids_);
    for (GridContainer* grid : grids_) grid->Bake();
}

}  // namespace Framework::Stages
