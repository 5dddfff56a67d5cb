/*
 * Holds one path-finding grid together with a flag per cell that marks the rings around obstacles.
 * Initialize or SetGrid builds the grid and clears the flags, so obstacles have to block cells and
 * add their rings afterwards. The walking helpers then step cell by cell in one of eight
 * directions and use the flags to find where an obstacle's edge lies.
 */
#include "game/battle/grid/GridContainer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/GameObject.h"
#include "host/core/Serialization.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"

namespace Framework::Stages {

// An empty layer list serves no agent size.
bool GridContainer::ServesLayer(AgentLayer layer) const {
    return std::find(agentLayers.begin(), agentLayers.end(), layer) != agentLayers.end();
}

void GridContainer::Initialize() {
    try {
        grid_ = Host::Pathfinding::PathGrid(layout);
    } catch (const std::invalid_argument& e) {
        Host::Log::Error(std::string("Grid \"") + gameObject().name() + "\": " + e.what());
        // A rejected layout is replaced by a grid of 0 by 0 cells, so later calls have a valid
        // grid to ask. `layout` itself keeps the rejected values.
        grid_ = Host::Pathfinding::PathGrid(Host::Pathfinding::GridLayout{layout.origin, 1.f, 0, 0});
    }
    border_.assign(static_cast<std::size_t>(grid_.cellCount()), 0);
}

void GridContainer::SetGrid(Host::Pathfinding::PathGrid grid) {
    grid_ = std::move(grid);
    // The layout is read back from the stored grid, since the parameter has been moved from, and
    // this keeps the two in agreement.
    layout = grid_.layout();
    border_.assign(static_cast<std::size_t>(grid_.cellCount()), 0);
}

bool GridContainer::IsOnBorder(GridPos cell) const {
    if (!grid_.Contains(cell)) return false;
    const auto index = static_cast<std::size_t>(grid_.Index(cell));
    // The size test covers a flag list that is still empty or shorter than the grid; such cells
    // count as off the border.
    return index < border_.size() && border_[index] != 0;
}

GridPos GridContainer::GetNeighbourDirection(GridPos cell, Host::Vector3 direction) {
    const double x = direction.x, y = direction.y;
    const double length = std::sqrt(x * x + y * y);
    double angle = 0.0;
    if (length >= 1e-15) {
        // The angle runs counterclockwise from straight up. acos covers only 0 to 180, so
        // directions to the right are mirrored: (1, 0) gives 90, then 270, index 6, the step {1,
        // 0}. The clamp stops a rounding excess over 1 from making acos return NaN. A zero
        // direction keeps angle 0 and steps up.
        angle = std::acos(std::clamp(y / length, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
        if (x > 0.0) angle = 360.0 - angle;
    }
    // The remainder folds 8 back to 0: 354 degrees rounds to 8 and means up. On ties, 22.5 degrees
    // goes to index 0 and 67.5 to index 2.
    int index = static_cast<int>(std::nearbyint(angle / 45.0)) % 8;  // ties to even under the default rounding
    static constexpr GridPos kSteps[8] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};
    return cell + kSteps[index];
}

// Diagonal cells count, so (2, 2) and (3, 3) are neighbours; a cell is not its own neighbour.
bool GridContainer::IsNeighbour(GridPos a, GridPos b) {
    return !(a == b) && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

// Returns the last border cell passed, not the walkable cell that ends the walk. It accepts the
// ring of any obstacle, and gives back the start when it meets none or `maxPathLength` is 0.
GridPos GridContainer::GetFirstWalkableCellDirection(GridPos startCell, Host::Vector3 direction, int maxPathLength) const {
    GridPos result = startCell, current = startCell;
    for (int step = 0; step < maxPathLength; ++step) {
        current = GetNeighbourDirection(current, direction);
        const bool onBorder = IsOnBorder(current);
        if (!(current == startCell) && onBorder) result = current;
        if (IsCellAvailable(current) && !onBorder) break;
    }
    return result;
}

// Both corners are included. Blockable passes corners that may lie outside the grid, so each cell
// is checked before it is written. Border flags are not touched.
void GridContainer::SetMovableGroup(GridPos topRight, GridPos bottomLeft, bool walkable) {
    for (int x = bottomLeft.x; x <= topRight.x; ++x)
        for (int y = bottomLeft.y; y <= topRight.y; ++y)
            if (grid_.Contains({x, y})) grid_.SetWalkable({x, y}, walkable);
}

void GridContainer::AddObstacleBorderCell(GridPos cell) {
    // A cell that is unavailable now gets no flag, and nothing adds it later if it becomes free,
    // so the result depends on what was blocked before this call.
    if (!IsCellAvailable(cell)) return;
    // A copy of a grid given its cells starts without a border set.
    if (border_.size() != static_cast<std::size_t>(grid_.cellCount())) border_.assign(static_cast<std::size_t>(grid_.cellCount()), 0);
    border_[static_cast<std::size_t>(grid_.Index(cell))] = 1;
}

}  // namespace Framework::Stages

namespace {
using Framework::Stages::GridContainer;
using nlohmann::json;
}  // namespace

// These fields write only to `layout`; the grid follows when Initialize next runs.
HOST_REGISTER_TYPE(Framework::Stages::GridContainer, Host::Behaviour)
    .Field(
        "origin", [](GridContainer& g, const json& j) { g.layout.origin = j.get<Host::Vector2>(); },
        [](const GridContainer& g) { return json(g.layout.origin); })
    .Field(
        "cellSize", [](GridContainer& g, const json& j) { g.layout.cellSize = j.get<float>(); },
        [](const GridContainer& g) { return json(g.layout.cellSize); })
    .Field(
        "width", [](GridContainer& g, const json& j) { g.layout.width = j.get<int>(); },
        [](const GridContainer& g) { return json(g.layout.width); })
    .Field(
        "height", [](GridContainer& g, const json& j) { g.layout.height = j.get<int>(); },
        [](const GridContainer& g) { return json(g.layout.height); });
