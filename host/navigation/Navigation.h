#pragma once
// The walkable surface and the walking agent, asked on the battle plane: a side-view game has no
// navigation mesh, so "the nearest walkable point" is the nearest walkable cell of the grid the
// stage registered (open ground when none is registered).

#include <memory>

#include "host/core/Component.h"
#include "host/math/Vector.h"
#include "host/pathfinding/PathGrid.h"

namespace Host::Navigation {

struct NavMeshHit {
    Vector3 position;
    float distance = 0.f;
    bool hit = false;
};

inline constexpr int kAllAreas = -1;

class NavMesh {
public:
    // The stage's walkable grid; none means open ground everywhere.
    static void SetWalkableGrid(std::shared_ptr<const Pathfinding::PathGrid> grid);
    static const Pathfinding::PathGrid* WalkableGrid();

    // The nearest walkable point within maxDistance of source (its z kept): the point itself when
    // it stands on a walkable cell, else the nearest walkable cell's centre. False (and hit.hit
    // false) when none lies that close. Areas are one: areaMask is accepted for the callers' sake.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = kAllAreas);

    static void Reset();
};

struct OffMeshLinkData {
    Vector3 startPos;
    Vector3 endPos;
};

// What an agent walking the plane reports; the movement code that drives it sets these.
class NavMeshAgent : public Behaviour {
public:
    Vector3 destination;
    float stoppingDistance = 0.f;
    float remainingDistance = 0.f;
    bool pathPending = false;
    bool isOnNavMesh = true;
    bool isOnOffMeshLink = false;
    OffMeshLinkData currentOffMeshLinkData;
};

}  // namespace Host::Navigation
