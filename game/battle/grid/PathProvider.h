#pragma once
// Path requests of the stage's walkers: a queue served a few a frame, nearest first (ties in the
// order they came), a cache of long paths kept both ways, and the request records the grid manager
// pools. The search itself answers every request with an empty path: nothing is searched, so
// nothing reaches the cache and a walker that meets an obstacle waits at it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/battle/grid/AgentLayer.h"
#include "host/events/MulticastEvent.h"
#include "host/pathfinding/PathGrid.h"
#include "host/pathfinding/StablePriorityQueue.h"

namespace Framework::Stages {

using GridPath = std::vector<GridPos>;

// What a search is asked: its ends and grid, weight 1, no diagonal moves, Chebyshev heuristic.
struct PathSearchParam {
    GridPos Start;
    GridPos End;
    const Host::Pathfinding::PathGrid* Grid = nullptr;
    float Weight = 1.f;
    bool Diagonal = false;
};

struct PathRequest {
    int RequestId = 0;
    GridPos StartCell;
    GridPos EndCell;
    PathSearchParam Param;
    float Priority = 0.f;

    // Reuses a pooled request; `grid` may be absent (no grid serves the agent).
    void Set(int requestId, const Host::Pathfinding::PathGrid* grid, GridPos startCell, GridPos endCell, float priority);
};

// Paths of at least MinPathLength cells, by start and end cell, stored both ways. Stored paths
// are read-only: the provider hands requesters a copy, so none can change what the next one gets.
class PathCache {
public:
    static constexpr int MinPathLength = 5;

    void Cache(const GridPath& path);
    bool HasPath(GridPos start, GridPos end) const { return GetPath(start, end) != nullptr; }
    const GridPath* GetPath(GridPos start, GridPos end) const;
    int PathCount() const { return _count; }

private:
    static std::uint64_t Key(GridPos cell);
    std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, GridPath>> _cache;
    int _count = 0;
};

class PathProvider {
public:
    explicit PathProvider(int maxPathPerFrame = 5);
    virtual ~PathProvider() = default;

    int MaxPathPerFrame;
    // Raised for every served request; a request's id stays queued until the event is over. The
    // path is the provider's copy for this request, good until the event is over: a listener may
    // change it, and keeps a copy of its own to hold it longer.
    Host::MulticastEvent<PathRequest&, GridPath&> OnFindingPathComplete;

    // False when a request with that id is queued already.
    virtual bool RequestPath(PathRequest& request);
    bool AlreadyInQueue(int requestId) const;
    bool HasPendingRequest() const { return !_queue.Empty(); }
    int QueuedCount() const { return static_cast<int>(_queue.Size()); }
    // Serves up to MaxPathPerFrame requests; the grid manager calls it once a frame.
    void Run();
    // Takes a queued request back without serving it; the request, or nullptr.
    PathRequest* Cancel(int requestId);
    const PathCache& Cache() const { return _cache; }
    PathCache& Cache() { return _cache; }
    const PathRequest* CurrentRequest() const { return _current; }

protected:
    // The search step, into an empty path: here it leaves the path empty for every request.
    virtual void Search(const PathRequest& request, GridPath& path);

private:
    void Forget(int requestId);

    Host::Pathfinding::StablePriorityQueue<PathRequest*, float> _queue;
    std::vector<int> _queuedIds;
    PathCache _cache;
    PathRequest* _current = nullptr;
    // The path handed out, reused from request to request so serving does not allocate once its
    // capacity has grown.
    GridPath _served;
};

}  // namespace Framework::Stages
