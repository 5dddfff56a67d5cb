#include "game/battle/grid/GridContainer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/battle/grid/Blockable.h"
#include "host/core/GameObject.h"
#include "host/core/Serialization.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"

namespace Framework::Stages {

bool GridContainer::ServesLayer(AgentLayer layer) const {
    return std::find(agentLayers.begin(), agentLayers.end(), layer) != agentLayers.end();
}

void GridContainer::Start() {
    if (!baked_) Bake();
}

void GridContainer::SetGrid(Host::Pathfinding::PathGrid grid) {
    grid_ = std::move(grid);
    layout = grid_.layout();
    owners_.assign(static_cast<std::size_t>(grid_.cellCount()), -1);
    obstacles_.clear();
    baked_ = true;
}

void GridContainer::Bake() {
    Host::Pathfinding::PathGrid base;
    try {
        base = Host::Pathfinding::PathGrid(layout);
    } catch (const std::invalid_argument& e) {
        Host::Log::Error(std::string("Grid \"") + gameObject().name() + "\": " + e.what());
        base = Host::Pathfinding::PathGrid(Host::Pathfinding::GridLayout{layout.origin, 1.f, 0, 0});
    }
    obstacles_.clear();
    std::vector<std::int32_t> baseOwners(static_cast<std::size_t>(base.cellCount()), -1);
    std::array<Host::Physics::Collider2D*, 16> hits{};
    // A cell is blocked by what overlaps its inside; a collider only touching its edge does not
    // (the inset is larger than the physics shapes' skin).
    const float inset = std::min(base.cellSize() * 0.25f, std::max(base.cellSize() * 0.05f, 0.02f));
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            const Host::Vector3 centre = base.CellToWorld({x, y});
            const float half = base.cellSize() * 0.5f - inset;
            const int count = Host::Physics::Physics2D::OverlapArea({centre.x - half, centre.y - half},
                                                                    {centre.x + half, centre.y + half},
                                                                    std::span(hits), obstacleMask);
            if (count == 0) continue;
            base.SetWalkable({x, y}, false);
            for (int i = 0; i < count && baseOwners[base.Index({x, y})] < 0; ++i) {
                Blockable* obstacle = hits[i]->gameObject().GetComponentInParent<Blockable>();
                if (!obstacle) continue;
                auto it = std::find(obstacles_.begin(), obstacles_.end(), Host::Handle<Blockable>(obstacle));
                if (it == obstacles_.end()) it = obstacles_.insert(obstacles_.end(), Host::Handle<Blockable>(obstacle));
                baseOwners[base.Index({x, y})] = static_cast<std::int32_t>(it - obstacles_.begin());
            }
        }
    grid_ = base.WithClearance(clearanceCells);
    owners_ = baseOwners;
    // The cells a larger agent loses round an obstacle belong to that obstacle (the first in
    // cell order where two meet), so its border moves out with them.
    const int reach = std::max(clearanceCells, 0);
    for (int y = 0; y < base.height(); ++y)
        for (int x = 0; x < base.width(); ++x) {
            const std::int32_t owner = baseOwners[base.Index({x, y})];
            if (owner < 0) continue;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const GridPos cell{x + dx, y + dy};
                    if (base.Contains(cell) && owners_[base.Index(cell)] < 0) owners_[base.Index(cell)] = owner;
                }
        }
    baked_ = true;
}

GridPos GridContainer::NeighbourInDirection(GridPos cell, Host::Vector3 direction) {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 1e-6f)) return cell;
    return {cell.x + static_cast<int>(std::lround(direction.x / length)),
            cell.y + static_cast<int>(std::lround(direction.y / length))};
}

bool GridContainer::IsWalkableCellDirection(GridPos cell, Host::Vector3 direction) const {
    return grid_.IsWalkable(NeighbourInDirection(cell, direction));
}

Blockable* GridContainer::ObstacleAt(GridPos cell) const {
    if (!grid_.Contains(cell) || grid_.IsWalkable(cell)) return nullptr;
    const std::int32_t owner = owners_[grid_.Index(cell)];
    return owner >= 0 ? obstacles_[owner].get() : nullptr;
}

}  // namespace Framework::Stages

namespace {
using Framework::Stages::GridContainer;
using nlohmann::json;
}  // namespace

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
        [](const GridContainer& g) { return json(g.layout.height); })
    .Field("clearanceCells", &GridContainer::clearanceCells)
    .Field("obstacleMask", &GridContainer::obstacleMask);
