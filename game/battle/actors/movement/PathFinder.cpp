/*
 * Moves an actor towards a goal one frame at a time and switches between straight steps and a
 * detour along grid cells. MoveTo is the per-frame entry. Off a detour, it lets StartDetour look
 * ahead, and that either declines, which leads to a straight step, or queues a path request under
 * the instance id. The grid manager answers through OnFindingPathComplete, and FollowPath then
 * consumes the cells over the following calls. The flag _avoidingObstacle decides which branch
 * runs, while _path tells a pending answer from one that has arrived.
 */
#include "game/battle/actors/movement/PathFinder.h"

#include <algorithm>
#include <cmath>

#include "game/battle/actors/Actor.h"
#include "game/battle/grid/Blockable.h"
#include "game/battle/grid/GridContainer.h"
#include "game/battle/grid/GridManager.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/TypeRegistry.h"
#include "host/physics/Collider2D.h"
#include "host/time/Time.h"

namespace Framework::Character {

namespace {

// `from` moved towards `to` by at most `step`, never past it.
Host::Vector3 MoveTowards(Host::Vector3 from, Host::Vector3 to, float step) {
    // From (0,0) to (3,4) with step 1, the distance is 5 and the result is (0.6,0.8); with step 6
    // the target itself is returned, so a walker lands on it exactly.
    const Host::Vector3 delta = to - from;
    const float distance = delta.magnitude();
    if (distance <= step || distance == 0.f) return to;
    return from + delta / distance * step;
}
}  // namespace

void PathFinder::Initialize(Actor& actor) {
    BaseGridMovementEngine::Initialize(actor);
    _actor = &actor;
    _startCell = {0, 0};
    _endCell = {0, 0};
    _hits = {};
}

bool PathFinder::MoveTo(Host::Vector3 position, float speed) {
    // A refusal in frame 100 makes further calls in frame 100 return false; the first call in
    // frame 101 clears the flag and may ask again.
    if (_waitPath && Host::Time::frameCount() != _waitPathFrame) _waitPath = false;  // ask again
    if (_lockMovement || _waitPath) return false;
    const Host::Vector3 target = Bound(position);
    _isMoving = true;
    const Host::Vector3 current = CurrentPosition();
    // The z part points back to the plane z = 0, where the targets of a walk lie.
    const Host::Vector3 dir = Host::Vector3{target.x - current.x, target.y - current.y, -current.z}.normalized();
    // A refused request is no detour: this call steps straight, the later ones of the frame wait.
    if (!_avoidingObstacle && !StartDetour(target, dir)) return DirectStep(target, dir, speed);
    // A running detour ignores the position passed in: the cells were fixed when the request was
    // made, and a new goal counts only after the detour ends.
    return FollowPath(speed);
}

bool PathFinder::StartDetour(Host::Vector3 target, Host::Vector3 dir) {
    Stages::GridContainer* grid = Grid();
    if (!grid) return false;
    const Stages::GridPos cell = CurrentCell();
    // Both must hold to skip the detour, so an actor standing on an unavailable cell casts the ray
    // even when the way ahead is walkable.
    if (grid->IsWalkableCellDirection(cell, dir) && grid->IsCellAvailable(cell)) return false;
    const Host::Vector3 current = CurrentPosition();
    const Actor* actor = _actor.get();
    // The ray grows with the actor: width 1 and cells of 0.5 give a length of 2.
    const float length = (actor ? actor->Width() : 0.f) + 2.f * grid->cellSize();
    if (Host::Physics::Physics2D::Raycast(current.xy(), {dir.x, dir.y}, _hits, length, _obstacleMask) == 0) return false;
    Stages::Blockable* obstacle = _hits[0].collider->gameObject().GetComponentInParent<Stages::Blockable>();
    _hits = {};  // the hit's collider pointer is good for this frame only
    // Stored before the null test, so hitting a collider without a Blockable also forgets the
    // previous obstacle, and IsStuck then reports false.
    _currentObstacle = obstacle;
    if (!obstacle) return false;  // a collider that is no grid obstacle: walk on
    _startCell = cell;
    _endCell = grid->WorldToCell({target.x, target.y, 0.f});
    // A goal on the obstacle's own border is walked to directly; otherwise the path ends at the
    // exit cell and straight steps cover the rest.
    if (!obstacle->IsOnBorder(*grid, _endCell)) _endCell = obstacle->GetExitBorderCell(*grid, _startCell, dir, MovementBound());
    Stages::GridManager* manager = Stages::GridManager::DoesInstanceExist();
    // The callback runs on a later frame, when this component may be gone, so it holds a handle
    // and tests it instead of capturing the raw pointer.
    const Host::Handle<PathFinder> self(this);
    const bool accepted = manager && manager->RequestPath(GetInstanceID(), _agentLayer, _startCell, _endCell,
                                                          [self](const std::vector<Stages::GridPos>& path) {
                                                              if (PathFinder* finder = self.get()) finder->OnFindingPathComplete(path);
                                                          });
    if (!accepted) {
        _waitPath = true;
        _waitPathFrame = Host::Time::frameCount();
        return false;
    }
    _destination = {target.x, target.y, 0.f};
    _avoidingObstacle = true;
    return true;
}

bool PathFinder::DirectStep(Host::Vector3 target, Host::Vector3 dir, float speed) {
    _destination = {target.x, target.y, 0.f};
    if (_horizontalBound) Bound();
    _currentDirection = {dir.x, dir.y, 0.f};
    SyncGraphicRotation(_currentDirection);
    const Host::Vector3 current = CurrentPosition();
    // Recorded before the step and only off blocked cells, so it keeps the last place known to be
    // free.
    if (!IsOnBlockedCell()) _lastGoodPosition = current;
    SetPosition(MoveTowards(current, _destination, Host::Time::deltaTime() * speed));
    Bound();
    return true;
}

bool PathFinder::PathRequestQueued() const {
    const Stages::GridManager* manager = Stages::GridManager::DoesInstanceExist();
    return manager && manager->IsQueued(GetInstanceID());
}

bool PathFinder::FollowPath(float speed) {
    // With three cells the index goes 0, 1, 2, and each arrival before the last spends one call
    // without a step. Reaching the last cell falls through to EndDetour, after which the next
    // MoveTo looks ahead again.
    if (_path && _currentIndex < static_cast<int>(_path->size())) {
        const Host::Vector3 current = CurrentPosition();
        if ((current - _tmpDestination).sqrMagnitude() > kArrivedSqrDistance) {
            _lastGoodPosition = current;
            const Host::Vector3 next = MoveTowards(current, _tmpDestination, Host::Time::deltaTime() * speed);
            SetPosition(next);
            _currentDirection = (next - current).normalized();
            SyncGraphicRotation(_currentDirection);
            Bound();
            return true;
        }
        if (_currentIndex + 1 < static_cast<int>(_path->size())) {
            ++_currentIndex;
            _currentTargetCell = (*_path)[static_cast<std::size_t>(_currentIndex)];
            if (const Stages::GridContainer* grid = Grid()) _tmpDestination = grid->CellToWorld(_currentTargetCell);
            Bound();
            return true;  // no step this frame
        }
    } else if (!_path && PathRequestQueued()) {
        Bound();  // the answer comes on a later frame: hold until it does
        return true;
    }
    EndDetour();
    Bound();
    return true;
}

void PathFinder::EndDetour() {
    _avoidingObstacle = false;
    _path.reset();
    _currentIndex = 0;
}

// Replaces any earlier path and starts at its first cell. An empty result, whether it came empty,
// lost its grid or had all its cells filtered out, ends the detour so that MoveTo can step
// straight again.
void PathFinder::OnFindingPathComplete(const std::vector<Stages::GridPos>& path) {
    _path = path;
    _currentIndex = 0;
    _tmpDestination = CurrentPosition();
    _waitPath = false;
    const Stages::GridContainer* grid = Grid();
    if (!grid) _path->clear();
    if (grid && _horizontalBound) {
        std::vector<Stages::GridPos>& cells = *_path;
        // Runs from the back because erasing cell 3 leaves the indices of cells 0 to 2 unchanged.
        for (std::size_t i = cells.size(); i-- > 0;)
            if (!CheckingPositionAvailable(grid->CellToWorld(cells[i]))) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_path->empty()) {
        _avoidingObstacle = false;
        return;
    }
    _currentTargetCell = _path->front();
    // The grid is non-null here: without one the path was cleared and the function has already
    // returned.
    _tmpDestination = grid->CellToWorld(_currentTargetCell);
}

// Drops the local path only; a queued request stays with the grid manager, and OnDisable is what
// withdraws it.
void PathFinder::ResetPath() {
    _path.reset();
    _avoidingObstacle = false;
    _currentIndex = 0;
}

void PathFinder::OnDisable() {
    ResetPath();
    // Clearing the hold lets a walker that is enabled again ask at once, even within the same
    // frame.
    _waitPath = false;
    if (Stages::GridManager* manager = Stages::GridManager::DoesInstanceExist()) manager->CancelRequest(GetInstanceID());
}

bool PathFinder::MoveDirection(Host::Vector3 direction, float speed) {
    if (_lockMovement) return false;
    _isMoving = true;
    // Direction (3,4) becomes (0.6,0.8), so at speed 5 and a frame of 0.02 s the step is 0.1 long.
    // No look-ahead or path is involved.
    _currentDirection = Host::Vector3{direction.x, direction.y, 0.f}.normalized();
    SyncGraphicRotation(_currentDirection);
    if (!IsOnBlockedCell()) _lastGoodPosition = CurrentPosition();
    transform().Translate(_currentDirection * (Host::Time::deltaTime() * speed));
    Bound();
    return true;
}

// The obstacle is remembered after its detour ends, which is what lets this test work later.
// During a detour the answer is false even inside the obstacle.
bool PathFinder::IsStuck() const {
    const Stages::Blockable* obstacle = _currentObstacle.get();
    if (!obstacle || _avoidingObstacle) return false;
    return obstacle->IsInside(CurrentPosition());
}

void PathFinder::Unstuck() {
    _destination = UnstuckPosition();
    Teleport(_destination);
}

}  // namespace Framework::Character

HOST_REGISTER_TYPE(Framework::Character::PathFinder, Framework::Character::BaseGridMovementEngine);
