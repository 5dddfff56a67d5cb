#pragma once
// The stage's path service: its grids (one per set of agent sizes), the obstacles that block
// their cells, and the path requests of the grid walkers, queued and served a few a frame (nearest
// first), each answered through the callback given with it. Requests are keyed by the
// requester's id: asking again while one is queued is accepted and changes nothing.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/singletons/SingletonScenelet.h"
#include "game/battle/grid/AgentLayer.h"
#include "game/battle/grid/PathProvider.h"
#include "host/core/Handle.h"
#include "host/core/RuntimeOnly.h"
#include "host/math/Vector.h"

namespace Host {
class Transform;
}

namespace Framework::Stages {

class Blockable;
class GridContainer;

class GridManager : public Tallowpine::Singletons::SingletonScenelet<GridManager> {
public:
    // The cells from start to end (here always empty). A cached path is the cache's own list.
    using PathCallback = std::function<void(GridPath& path)>;

    int _maxPathPerFrame = 5;
    Host::Handle<Host::Transform> _obstacleRoot;

    // The first grid, in order, serving the layer; nullptr when none does.
    GridContainer* GetGrid(AgentLayer agentLayer) const;
    bool IsCellAvailableAt(AgentLayer agentLayer, Host::Vector3 position) const;
    bool IsInsideObstacle(Host::Vector3 position) const;
    void AddObstacle(Blockable& obstacle);
    void RemoveObstacle(Blockable& obstacle);
    // Marks every registered obstacle's cells, then their border rings. Walkability is not reset
    // first: an obstacle frees its cells when it is disabled.
    void InitializeObstacles();
    // This object's and its children's grids, in tree order.
    const std::vector<GridContainer*>& GridContainers() const { return _grids; }
    int ObstacleCount() const { return static_cast<int>(_obstacles.size()); }

    // True when queued or already queued under the id; false when the provider refuses. A
    // layer no grid serves is answered with an empty path on the next serve.
    bool RequestPath(int requestId, AgentLayer agentLayer, GridPos startCell, GridPos endCell, PathCallback onComplete);
    bool IsQueued(int requestId) const;
    // A requester that goes away takes its request back.
    void CancelRequest(int requestId);
    int queuedCount() const;

    PathProvider& Provider() const { return *_provider; }
    // Tools and tests: a provider with another search.
    void SetPathProvider(std::unique_ptr<PathProvider> provider);
    int PooledRequestCount() const { return static_cast<int>(_pool.size()); }

    void RemapHandles(const Host::HandleRemap& remap) override;
    static void DeclareFields(Host::TypeBuilder<GridManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPathComplete(PathRequest& request, GridPath& path);
    PathRequest* TakeRequest();
    void CollectGrids();

    Host::RuntimeOnly<std::unique_ptr<PathProvider>> _provider;
    Host::RuntimeOnly<Host::EventSubscription> _completion;
    Host::RuntimeOnly<std::vector<GridContainer*>> _grids;
    Host::RuntimeOnly<std::vector<Host::Handle<Blockable>>> _obstacles;
    Host::RuntimeOnly<std::vector<std::pair<int, PathCallback>>> _callbacks;
    Host::RuntimeOnly<std::vector<std::unique_ptr<PathRequest>>> _requests;  // every request made
    Host::RuntimeOnly<std::vector<PathRequest*>> _pool;
};

}  // namespace Framework::Stages
