/*
 * Keeps a stage's grids and obstacles and answers path requests through callbacks. RequestPath
 * takes a pooled request, puts it in the provider's queue and stores the callback under the
 * requester's id. Update runs the provider, whose completion event leads to OnPathComplete, which
 * finds the callback by that id, returns the request to the pool and calls back. The provider must
 * exist before anything is requested, and grids must be set up before obstacles mark them.
 */
#include "game/battle/grid/GridManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/log/Log.h"
#include "host/physics/Collider2D.h"

namespace Framework::Stages {

void GridManager::Awake() {
    Tallowpine::Singletons::SingletonScenelet<GridManager>::Awake();
    _provider = std::make_unique<PathProvider>(_maxPathPerFrame);
    // The floor of 1 keeps a negative setting from turning into a huge size in the cast; the
    // default of 5 reserves room for 20 callbacks.
    _callbacks.reserve(static_cast<std::size_t>(std::max(_maxPathPerFrame, 1)) * 4);
    for (int i = 0; i < _maxPathPerFrame; ++i) _pool.push_back(TakeRequest());
    _obstacles.reserve(5);
    CollectGrids();
    // OnEnable does nothing while there is no provider, so it is called here once the provider
    // exists.
    if (isActiveAndEnabled()) OnEnable();
}

// A grid given its cells already (tools, tests) keeps them.
void GridManager::CollectGrids() {
    _grids.clear();
    gameObject().GetComponentsInChildren(_grids);
    for (GridContainer* grid : _grids)
        if (grid->grid().cellCount() == 0) grid->Initialize();
}

// At scene start, so obstacles made after the manager in the same load are found too.
void GridManager::Start() {
    CollectGrids();  // grids added after the manager
    if (Host::Transform* root = _obstacleRoot.get()) {
        for (int i = 0; i < root->childCount(); ++i) {
            Host::GameObject& child = root->GetChild(i).gameObject();
            if (!child.activeInHierarchy()) continue;
            // Takes one Blockable from each active direct child. AddObstacle ignores those that
            // are registered already.
            if (Blockable* obstacle = child.GetComponentInChildren<Blockable>()) AddObstacle(*obstacle);
        }
    }
    // Comes after CollectGrids, because initializing a grid makes every cell walkable and would
    // wipe marks made earlier.
    InitializeObstacles();
}

void GridManager::OnEnable() {
    if (!_provider) return;
    _completion = _provider->OnFindingPathComplete.Subscribe(
        [this](PathRequest& request, GridPath& path) { OnPathComplete(request, path); });
}

// Only the subscription goes; queued requests and their callbacks stay, and OnEnable subscribes
// again.
void GridManager::OnDisable() { _completion = {}; }

void GridManager::SetPathProvider(std::unique_ptr<PathProvider> provider) {
    _provider = std::move(provider);
    // The new provider has its own completion event, so the subscription has to be made again on
    // it.
    if (isActiveAndEnabled()) OnEnable();
}

GridContainer* GridManager::GetGrid(AgentLayer agentLayer) const {
    for (GridContainer* grid : _grids)
        if (grid->ServesLayer(agentLayer)) return grid;
    return nullptr;
}

bool GridManager::IsCellAvailableAt(AgentLayer agentLayer, Host::Vector3 position) const {
    const GridContainer* grid = GetGrid(agentLayer);
    return grid && grid->IsWorldPositionAvailable(position);
}

bool GridManager::IsInsideObstacle(Host::Vector3 position) const {
    for (const Host::Handle<Blockable>& handle : _obstacles)
        if (const Blockable* obstacle = handle.get(); obstacle && obstacle->IsInside(position)) return true;
    return false;
}

// Registers the obstacle once at most. Its cells are not touched until InitializeObstacles runs.
void GridManager::AddObstacle(Blockable& obstacle) {
    if (std::find(_obstacles.begin(), _obstacles.end(), Host::Handle<Blockable>(&obstacle)) == _obstacles.end())
        _obstacles.emplace_back(&obstacle);
}

void GridManager::RemoveObstacle(Blockable& obstacle) {
    const auto it = std::find(_obstacles.begin(), _obstacles.end(), Host::Handle<Blockable>(&obstacle));
    if (it != _obstacles.end()) _obstacles.erase(it);
}

void GridManager::InitializeObstacles() {
    for (GridContainer* grid : _grids) grid->Clear();
    for (const Host::Handle<Blockable>& handle : _obstacles)
        if (Blockable* obstacle = handle.get()) obstacle->InitializeBlockedCells();
    // A second pass, since only walkable cells join a border and the border set never shrinks: in
    // a single pass, a ring cell of one obstacle could be blocked by a later one and still count
    // as border.
    for (const Host::Handle<Blockable>& handle : _obstacles)
        if (Blockable* obstacle = handle.get()) obstacle->InitializeBorderCells();
}

// _requests owns each record on the heap, so the bare pointers in the pool and the queue stay
// valid when the vector grows.
PathRequest* GridManager::TakeRequest() {
    if (!_pool.empty()) {
        PathRequest* request = _pool.back();
        _pool.pop_back();
        return request;
    }
    _requests.push_back(std::make_unique<PathRequest>());
    return _requests.back().get();
}

bool GridManager::RequestPath(int requestId, AgentLayer agentLayer, GridPos startCell, GridPos endCell,
                              PathCallback onComplete) {
    // The earlier request stands as it was: the new cells and the new callback are dropped.
    if (_provider->AlreadyInQueue(requestId)) return true;
    const GridContainer* grid = GetGrid(agentLayer);
    // Distance in steps along the axes, used as the queue order: from (2, 3) to (5, -1) it is 3 +
    // 4 = 7.
    const float priority = static_cast<float>(std::abs(startCell.x - endCell.x) + std::abs(startCell.y - endCell.y));
    PathRequest* request = TakeRequest();
    request->Set(requestId, grid ? &grid->grid() : nullptr, startCell, endCell, priority);
    // An overriding provider may refuse; the record then goes back to the pool and no callback is
    // stored.
    if (!_provider->RequestPath(*request)) {
        _pool.push_back(request);
        return false;
    }
    _callbacks.emplace_back(requestId, std::move(onComplete));
    return true;
}

void GridManager::OnPathComplete(PathRequest& request, GridPath& path) {
    const auto it = std::find_if(_callbacks.begin(), _callbacks.end(), [&](const auto& c) { return c.first == request.RequestId; });
    if (it == _callbacks.end()) return;
    // Moved out and erased before the call, because the callback may request another path and so
    // change _callbacks.
    PathCallback callback = std::move(it->second);
    _callbacks.erase(it);
    _pool.push_back(&request);
    if (!callback) return;
    // An exception escaping from here could end the provider's Run before it forgets the id, which
    // would then count as queued for good.
    try {
        callback(path);
    } catch (const std::exception& e) {
        Host::Log::Exception(e.what());
    }
}

bool GridManager::IsQueued(int requestId) const { return _provider && _provider->AlreadyInQueue(requestId); }

void GridManager::CancelRequest(int requestId) {
    if (!_provider) return;
    // Yields nullptr for a request being served, as it has left the queue already; its callback is
    // then left alone.
    PathRequest* request = _provider->Cancel(requestId);
    if (!request) return;
    _pool.push_back(request);
    const auto it = std::find_if(_callbacks.begin(), _callbacks.end(), [&](const auto& c) { return c.first == requestId; });
    if (it != _callbacks.end()) _callbacks.erase(it);
}

int GridManager::queuedCount() const { return _provider ? _provider->QueuedCount() : 0; }

void GridManager::Update() {
    if (_provider) _provider->Run();
}

void GridManager::RemapHandles(const Host::HandleRemap& remap) {
    Tallowpine::Singletons::SingletonScenelet<GridManager>::RemapHandles(remap);
    remap.Remap(_obstacleRoot);
}

void GridManager::DeclareFields(Host::TypeBuilder<GridManager>& t) {
    t.Field("_maxPathPerFrame", &GridManager::_maxPathPerFrame).Field("_obstacleRoot", &GridManager::_obstacleRoot);
}

}  // namespace Framework::Stages

HOST_REGISTER_TYPE(Framework::Stages::GridManager, Host::Behaviour);
