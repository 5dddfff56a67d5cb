#include "game/battle/grid/GridManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/battle/grid/GridContainer.h"
#include "host/core/GameObject.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/time/Time.h"

namespace Framework::Stages {

GridManager::GridManager(const GridManager& other)
    : Tallowpine::Singletons::SingletonScenelet<GridManager>(other),
      maxRequestsPerFrame(other.maxRequestsPerFrame),
      maxQueuedRequests(other.maxQueuedRequests),
      search_(other.search_.connectivity()) {}

GridContainer* GridManager::GetGrid(AgentLayer layer) const {
    grids_.clear();
    gameObject().GetComponentsInChildren(grids_);
    for (GridContainer* grid : grids_)
        if (grid->ServesLayer(layer)) return grid;
    return nullptr;
}

int GridManager::queuedCount() const {
    return static_cast<int>(incoming_.size() + queue_.Size());
}

bool GridManager::IsQueued(int requestId) const {
    const auto sameId = [requestId](const Request& r) { return r.id == requestId; };
    return std::any_of(incoming_.begin(), incoming_.end(), sameId) || queue_.Contains(sameId);
}

bool GridManager::RequestPath(int requestId, AgentLayer layer, GridPos start, GridPos end, PathCallback callback) {
    if (IsQueued(requestId)) return true;
    if (queuedCount() >= maxQueuedRequests) return false;
    if (incoming_.capacity() == 0) incoming_.reserve(static_cast<std::size_t>(std::max(maxQueuedRequests, 1)));
    incoming_.push_back(Request{requestId, layer, start, end, std::move(callback), Host::Time::frameCount()});
    return true;
}

void GridManager::CancelRequest(int requestId) {
    const auto sameId = [requestId](const Request& r) { return r.id == requestId; };
    incoming_.erase(std::remove_if(incoming_.begin(), incoming_.end(), sameId), incoming_.end());
    queue_.RemoveIf(sameId);
}

void GridManager::Update() {
    // Requests of earlier frames join the queue in the order they came; this frame's wait, so an
    // answer never arrives in the frame that asked, whoever updates first.
    const std::int64_t frame = Host::Time::frameCount();
    std::size_t moved = 0;
    while (moved < incoming_.size() && incoming_[moved].frame < frame) {
        Request& r = incoming_[moved++];
        const int priority = Host::Pathfinding::ManhattanDistance(r.start, r.end);
        queue_.Push(std::move(r), priority);
    }
    incoming_.erase(incoming_.begin(), incoming_.begin() + static_cast<std::ptrdiff_t>(moved));

    for (int answered = 0; answered < maxRequestsPerFrame && !queue_.Empty(); ++answered) {
        Request request = queue_.Pop();
        if (GridContainer* grid = GetGrid(request.layer)) {
            search_.FindPath(grid->grid(), request.start, request.end, path_);
        } else {
            path_.clear();
        }
        if (!request.callback) continue;
        try {
            request.callback(path_);
        } catch (const std::exception& e) {
            Host::Log::Exception(e.what());
        }
    }
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::GridManager, Host::Behaviour)
    .Field("maxRequestsPerFrame", &Framework::Stages::GridManager::maxRequestsPerFrame)
    .Field("maxQueuedRequests", &Framework::Stages::GridManager::maxQueuedRequests);
