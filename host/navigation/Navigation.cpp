/*
 * Finds the nearest walkable point by scanning cells of one process-wide grid. SetWalkableGrid
 * installs the grid, SamplePosition reads it, and the registered service drops it on reset, after
 * which any point with finite x and y is accepted as it stands.
 */
#include "host/navigation/Navigation.h"

#include <cmath>

#include "host/core/Service.h"
#include "host/core/TypeRegistry.h"

namespace Host::Navigation {
namespace {

std::shared_ptr<const Pathfinding::PathGrid>& Grid() {
    static std::shared_ptr<const Pathfinding::PathGrid> grid;
    return grid;
}

ServiceSpec NavigationService() {
    return {.name = "navigation", .order = ServiceOrder::Services + 60, .reset = [] { NavMesh::Reset(); }};
}
HOST_INSTALL_SERVICE(NavigationService);

}  // namespace

void NavMesh::SetWalkableGrid(std::shared_ptr<const Pathfinding::PathGrid> grid) { Grid() = std::move(grid); }
// The pointer stays valid only while the grid is owned, which the next SetWalkableGrid or Reset
// may end.
const Pathfinding::PathGrid* NavMesh::WalkableGrid() { return Grid().get(); }
void NavMesh::Reset() { Grid().reset(); }

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    (void)areaMask;
    // Cleared first, so every false return leaves hit.hit false.
    hit = {};
    // The negated comparison rejects a NaN distance along with negative ones.
    if (!(maxDistance >= 0.f) || !std::isfinite(source.x) || !std::isfinite(source.y)) return false;
    const Pathfinding::PathGrid* grid = WalkableGrid();
    if (!grid) {
        hit = {source, 0.f, true};
        return true;
    }
    const Pathfinding::GridPos at = grid->WorldToCell(source);
    if (grid->IsWalkable(at)) {
        hit = {source, 0.f, true};
        return true;
    }
    // Cells whose centres can lie within maxDistance; the nearest centre wins, ties by scan order.
    const int reach = static_cast<int>(std::ceil(maxDistance / grid->cellSize())) + 1;
    float best = maxDistance;
    bool found = false;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const Pathfinding::GridPos cell{at.x + dx, at.y + dy};
            if (!grid->IsWalkable(cell)) continue;
            const Vector3 centre = grid->CellToWorld(cell);
            const float d = std::hypot(centre.x - source.x, centre.y - source.y);
            // best starts at maxDistance, so a first centre exactly at the limit counts. After
            // that only a strictly nearer one replaces it, which leaves ties to the lower row,
            // then the lower column.
            if (d <= best && (!found || d < best)) {
                best = d;
                hit = {{centre.x, centre.y, source.z}, d, true};
                found = true;
            }
        }
    }
    return found;
}

}  // namespace Host::Navigation

HOST_REGISTER_TYPE(Host::Navigation::NavMeshAgent, Host::Behaviour)
    .Field("stoppingDistance", &Host::Navigation::NavMeshAgent::stoppingDistance);
