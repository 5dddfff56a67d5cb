#pragma once
// Walking with detours: while the way ahead is walkable it steps straight like the free engine;
// when the next cell is blocked and a ray finds the obstacle, it asks the stage's grid manager for
// a path to the obstacle's far border (or to the goal when the goal is on that border) and, once
// the answer arrives on a later frame, walks the path cell by cell, then looks ahead again.

#include <array>
#include <optional>
#include <vector>

#include "game/battle/actors/movement/BaseGridMovementEngine.h"
#include "game/battle/grid/Blockable.h"

namespace Framework::Character {

class PathFinder : public BaseGridMovementEngine {
public:
    using BaseGridMovementEngine::MoveDirection;
    using BaseGridMovementEngine::MoveTo;

    void Initialize(Actor& actor) override;
    bool MoveTo(Host::Vector3 position, float speed) override;
    // Along the direction, normalized: its length does not matter. No zero-direction check.
    bool MoveDirection(Host::Vector3 direction, float speed) override;
    // Inside the last obstacle met, and not on a detour.
    bool IsStuck() const override;
    void Unstuck() override;

    // The grid manager's answer: the cells from start to end, empty when there is none.
    void OnFindingPathComplete(const std::vector<Stages::GridPos>& path);
    void ResetPath();

    const std::optional<std::vector<Stages::GridPos>>& Path() const { return _path; }
    bool AvoidingObstacle() const { return _avoidingObstacle; }
    bool WaitPath() const { return _waitPath; }
    Host::Vector3 Destination() const { return _destination; }
    Stages::Blockable* CurrentObstacle() const { return _currentObstacle.get(); }

protected:
    // Takes back a queued request and drops the detour.
    void OnDisable() override;

private:
    bool DirectStep(Host::Vector3 target, Host::Vector3 dir, float speed);
    bool FollowPath(float speed);
    void EndDetour();
    // Asks for a detour round what the ray hit; false when no detour starts.
    bool StartDetour(Host::Vector3 target, Host::Vector3 dir);
    bool PathRequestQueued() const;

    Host::Handle<Actor> _actor;
    Stages::GridPos _startCell;
    Stages::GridPos _endCell;
    Stages::GridPos _currentTargetCell;
    Host::Vector3 _destination{};
    Host::Vector3 _tmpDestination{};
    int _currentIndex = 0;
    std::optional<std::vector<Stages::GridPos>> _path;
    bool _avoidingObstacle = false;
    Host::Handle<Stages::Blockable> _currentObstacle;
    std::array<Host::Physics::RaycastHit2D, 1> _hits{};
    Host::Vector3 _lastGoodPosition{};
    bool _waitPath = false;
    std::int64_t _waitPathFrame = -1;  // the frame a refused request holds the walker in
};

}  // namespace Framework::Character
