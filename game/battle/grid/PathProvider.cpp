/*
 * Queues path requests and serves a limited number per Run, from the cache or by Search, raising
 * an event with each result. _queuedIds mirrors the queue so an id can be checked without
 * searching it, and holds an id a little longer, until its event is over. The queue keeps bare
 * pointers, so a request must stay alive until it is served or cancelled.
 */
#include "game/battle/grid/PathProvider.h"

#include <algorithm>

namespace Framework::Stages {

void PathRequest::Set(int requestId, const Host::Pathfinding::PathGrid* grid, GridPos startCell, GridPos endCell,
                      float priority) {
    RequestId = requestId;
    StartCell = startCell;
    EndCell = endCell;
    Priority = priority;
    Param = PathSearchParam{startCell, endCell, grid};
}

std::uint64_t PathCache::Key(GridPos cell) {
    // Packs x into the high half and y into the low half. Going through 32 bits first stops a
    // negative y from spreading ones over x: (1, -1) gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) | static_cast<std::uint32_t>(cell.y);
}

const GridPath* PathCache::GetPath(GridPos start, GridPos end) const {
    const auto outer = _cache.find(Key(start));
    if (outer == _cache.end()) return nullptr;
    const auto inner = outer->second.find(Key(end));
    return inner == outer->second.end() ? nullptr : &inner->second;
}

void PathCache::Cache(const GridPath& path) {
    // Also keeps front and back below from being called on an empty path.
    if (static_cast<int>(path.size()) < MinPathLength) return;
    const GridPos a = path.front(), b = path.back();
    // Both directions are stored together, so checking one is enough.
    if (HasPath(a, b)) return;
    _cache[Key(a)][Key(b)] = path;
    _cache[Key(b)][Key(a)] = GridPath(path.rbegin(), path.rend());
    _count += 2;
}

PathProvider::PathProvider(int maxPathPerFrame) : MaxPathPerFrame(maxPathPerFrame) {
    _queue.Reserve(static_cast<std::size_t>(std::max(maxPathPerFrame, 1)) * 4);
    _queuedIds.reserve(static_cast<std::size_t>(std::max(maxPathPerFrame, 1)) * 4);
}

bool PathProvider::AlreadyInQueue(int requestId) const {
    return std::find(_queuedIds.begin(), _queuedIds.end(), requestId) != _queuedIds.end();
}

bool PathProvider::RequestPath(PathRequest& request) {
    if (AlreadyInQueue(request.RequestId)) return false;
    _queuedIds.push_back(request.RequestId);
    _queue.Push(&request, request.Priority);
    return true;
}

void PathProvider::Forget(int requestId) {
    const auto it = std::find(_queuedIds.begin(), _queuedIds.end(), requestId);
    if (it != _queuedIds.end()) _queuedIds.erase(it);
}

void PathProvider::Search(const PathRequest&, GridPath& path) { path.clear(); }

void PathProvider::Run() {
    if (_queue.Empty()) return;
    for (int served = 0; served < MaxPathPerFrame; ++served) {
        PathRequest* request = _queue.Pop();
        _current = request;
        // A copy of the cached path, never the cached list itself: a requester that walks or trims
        // its path leaves the next requester of the pair the path as found.
        if (const GridPath* cached = _cache.GetPath(request->StartCell, request->EndCell)) {
            _served.assign(cached->begin(), cached->end());
        } else {
            // The buffer still holds the path of the request served before.
            _served.clear();
            Search(*request, _served);
            _cache.Cache(_served);
        }
        // Read before the event: the listener returns the record to the pool, and a callback may
        // reuse it at once under another id.
        const int id = request->RequestId;
        OnFindingPathComplete.Invoke(*request, _served);
        Forget(id);
        // Pop needs a non-empty queue, so this is checked after each request, and after the event,
        // which may have queued more.
        if (_queue.Empty()) {
            _current = nullptr;
            return;
        }
    }
}

PathRequest* PathProvider::Cancel(int requestId) {
    PathRequest* cancelled = nullptr;
    // Ids are unique within the queue, so at most one request matches.
    _queue.RemoveIf([&](PathRequest* r) {
        if (r->RequestId != requestId) return false;
        cancelled = r;
        return true;
    });
    if (cancelled) Forget(requestId);
    return cancelled;
}

}  // namespace Framework::Stages
