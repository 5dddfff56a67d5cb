#pragma once
// The stage's path service: the grids by agent size, and a queue of path requests answered on a
// later frame, a few per frame, the shortest asked first (priority |dx| + |dy|, ties in the order
// they came). Requests are keyed by the requester's id: asking again while one is queued is
// accepted without a second entry.
// Stand-in of the stage subsystem's grid manager until that subsystem lands; names are its own.

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "game/battle/grid/AgentLayer.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/pathfinding/PathSearch.h"
#include "host/pathfinding/StablePriorityQueue.h"

namespace Framework::Stages {

class Blockable;
class GridContainer;

class GridManager : public Tallowpine::Singletons::SingletonScenelet<GridManager> {
public:
    // The cells from start to end, empty when there is none. The list is the manager's: copy what
    // is kept.
    using PathCallback = std::function<void(const std::vector<GridPos>& path)>;

    GridManager() = default;
    GridManager(const GridManager& other);

    // Settings.
    int maxRequestsPerFrame = 4;
    int maxQueuedRequests = 128;

    // The first grid (this object's and its children's GridContainers, in tree order) serving the
    // layer, or nullptr.
    GridContainer* GetGrid(AgentLayer layer) const;

    // True when queued (or already queued under the id); false when the queue is full.
    bool RequestPath(int requestId, AgentLayer layer, GridPos start, GridPos end, PathCallback callback);
    bool IsQueued(int requestId) const;
    // A requester that goes away takes its request back.
    void CancelRequest(int requestId);
    int queuedCount() const;

    // The stage's obstacles: each registers once. InitializeObstacles rebuilds every grid's
    // blocked and border cells from the obstacles standing now (GridObstacles.cpp).
    void AddObstacle(Blockable& obstacle);
    void RemoveObstacle(Blockable& obstacle);
    void InitializeObstacles();
    bool HasObstacle(const Blockable& obstacle) const;

protected:
    void Update() override;

private:
    struct Request {
        int id = 0;
        AgentLayer layer = AgentLayer::SMALL;
        GridPos start;
        GridPos end;
        PathCallback callback;
        std::int64_t frame = 0;
    };

    std::vector<Request> incoming_;  // asked this frame, in order: answered from the next
    Host::Pathfinding::StablePriorityQueue<Request, int> queue_;
    Host::Pathfinding::PathSearch search_;
    std::vector<GridPos> path_;
    mutable std::vector<GridContainer*> grids_;  // GetGrid's scratch
    Host::RuntimeOnly<std::vector<Host::Handle<Blockable>>> obstacles_;
};

}  // namespace Framework::Stages
